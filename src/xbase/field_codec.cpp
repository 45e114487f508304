#include "xbase/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace xbase::detail {

namespace {

std::string_view trimmed(std::string_view raw) {
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\0')) {
        raw.remove_prefix(1);
    }
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) {
        raw.remove_suffix(1);
    }
    return raw;
}

bool placeRight(const char* text, std::size_t length, int width, char* out) {
    if (length > static_cast<std::size_t>(width)) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        return false;
    }
    const std::size_t pad = static_cast<std::size_t>(width) - length;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, text, length);
    return true;
}

}  // namespace

bool isBlank(std::string_view raw) {
    for (char c : raw) {
        if (c != ' ' && c != '\0') {
            return false;
        }
    }
    return true;
}

double parseNumber(std::string_view raw) {
    std::string_view text = trimmed(raw);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

std::int64_t parseInteger(std::string_view raw) {
    std::string_view text = trimmed(raw);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() &&
        (result.ptr == text.data() + text.size() || *result.ptr == '.')) {
        return value;  // digits after the point are cut off, as the integer part of the value
    }
    if (result.ec == std::errc::result_out_of_range) {
        return text.front() == '-' ? INT64_MIN : INT64_MAX;
    }
    // Exponents and other forms: through the double value.
    const double number = parseNumber(raw);
    if (number >= 9.2e18) {
        return INT64_MAX;
    }
    if (number <= -9.2e18) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(number);
}

bool formatNumber(double value, int width, int decimals, char* out) {
    if (!std::isfinite(value)) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        return false;
    }
    char text[400];
    auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        return false;
    }
    std::size_t length = static_cast<std::size_t>(result.ptr - text);
    // "-0" and "-0.00" are written without the sign.
    bool allZero = true;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] >= '1' && text[i] <= '9') {
            allZero = false;
        }
    }
    const char* start = text;
    if (allZero && length > 0 && text[0] == '-') {
        ++start;
        --length;
    }
    return placeRight(start, length, width, out);
}

bool formatInteger(std::int64_t value, int width, char* out) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return placeRight(text, static_cast<std::size_t>(result.ptr - text), width, out);
}

std::uint32_t parseBlockNumber(std::string_view raw) {
    // Read for every record of a scan: one pass, no trimming copies.
    std::size_t i = 0;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\0')) {
        ++i;
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '9'; ++i, ++digits) {
        value = value * 10 + static_cast<std::uint64_t>(raw[i] - '0');
        if (value > UINT32_MAX) {
            return 0;
        }
    }
    for (; i < raw.size(); ++i) {
        if (raw[i] != ' ' && raw[i] != '\0') {
            return 0;  // junk: a damaged reference reads as no memo
        }
    }
    return digits == 0 ? 0 : static_cast<std::uint32_t>(value);
}

void formatBlockNumber(std::uint32_t block, int width, char* out) {
    if (block == 0) {
        std::memset(out, ' ', static_cast<std::size_t>(width));
        return;
    }
    formatInteger(block, width, out);
}

}  // namespace xbase::detail
