/*
 * Converts between the padded text of table fields and C++ numbers. Reading drops the padding and
 * goes through std::from_chars, and text that yields no number becomes 0 instead of an error.
 * Writing builds the text in a local buffer and hands it to one helper that right-aligns it or
 * fills the field with asterisks. Nothing here keeps state or allocates for the caller: output
 * goes straight into the caller's buffer, exactly width bytes with no terminating null, so width
 * must not be negative.
 */
#include "xbase/field_codec.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace xbase::detail {

namespace {

// Returns a view into the caller's bytes, empty when the field is all padding. NUL bytes count as
// padding like spaces; tabs do not.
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
    // Too long a text is never cut, since a shortened number would read as a different value.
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

long fieldLong(FieldType type, std::string_view raw) {
    switch (type) {
        case FieldType::Memo:
            return 0;
        case FieldType::Logical: {
            // Only the first byte decides; an empty field counts as blank and so as false.
            const char c = raw.empty() ? ' ' : raw[0];
            return (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 1 : 0;
        }
        default:
            break;
    }
    const std::int64_t value = parseInteger(raw);
    // These limits matter where long has 32 bits: 3000000000 then becomes LONG_MAX instead of
    // wrapping in the cast.
    if (value > LONG_MAX) {
        return LONG_MAX;
    }
    if (value < LONG_MIN) {
        return LONG_MIN;
    }
    return static_cast<long>(value);
}

int clampedInt(long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool isBlank(std::string_view raw) {
    for (char c : raw) {
        if (c != ' ' && c != '\0') {
            return false;
        }
    }
    return true;
}

namespace {

// Whole numbers of up to 15 digits, the usual content of a numeric field,
// read exactly without the general parse (a look-up index reads a million).
bool parseWholeNumber(std::string_view text, double& value) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    // Fifteen digits stay below 2^53, so the conversion to double is exact. A lone sign or an
    // empty text is left to the caller's general parse.
    if (text.empty() || text.size() > 15) return false;
    std::int64_t whole = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        whole = whole * 10 + (c - '0');
    }
    value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    return true;
}

}  // namespace

double parseNumber(std::string_view raw) {
    std::string_view text = trimmed(raw);
    if (double whole = 0; parseWholeNumber(text, whole)) return whole;
    // std::from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also accepts "inf" and "nan"; the finite check turns those into 0, as blank
    // or out-of-range text already is.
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
    // A parse that stops at any other character is not trusted: "1e3" stops after the 1 and goes
    // on to the double path, which gives 1000, and ".5" has no integer digits and ends as 0.
    if (result.ec == std::errc() &&
        (result.ptr == text.data() + text.size() || *result.ptr == '.')) {
        return value;  // digits after the point are cut off, as the integer part of the value
    }
    if (result.ec == std::errc::result_out_of_range) {
        return text.front() == '-' ? INT64_MIN : INT64_MAX;
    }
    // Exponents and other forms: through the double value.
    const double number = parseNumber(raw);
    // Casting a double beyond the 64-bit range is undefined, so the limit sits a little below
    // INT64_MAX, about 9.22e18. Plain digit strings have returned by now and are not affected.
    if (number >= 9.2e18) {
        return INT64_MAX;
    }
    if (number <= -9.2e18) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(number);
}

bool formatNumber(double value, int width, int decimals, char* out) {
    if (!std::isfinite(value) || decimals < 0) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        return false;
    }
    // Below 1e15 the cast to int64 is exact and the text takes at most 16 characters. With a point
    // and up to 18 zeros it still fits the 40 bytes; more decimals take the general path.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        // Whole numbers, the usual case (STR(NUMB, 10, 0) for every row of a sort).
        char text[40];
        auto end = std::to_chars(text, text + 20, static_cast<std::int64_t>(value)).ptr;
        if (decimals > 0 && decimals <= 18) {
            *end++ = '.';
            end = std::fill_n(end, decimals, '0');
        }
        if (decimals <= 18) {
            return placeRight(text, static_cast<std::size_t>(end - text), width, out);
        }
    }
    // The shortest decimal text that reads back as the value ("2.345", not
    // 2.34499999...), rounded half away from zero as dBASE does.
    char shortest[400];
    const auto result =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (result.ec != std::errc()) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        return false;
    }
    std::string_view text(shortest, static_cast<std::size_t>(result.ptr - shortest));
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string digits(text.substr(0, point));  // integer digits, then the decimals
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // From here digits holds the number without its point, its last `places` characters being the
    // decimals: 2.5 with three places gives "2500".
    const auto places = static_cast<std::size_t>(decimals);
    digits.append(fraction.substr(0, places));
    digits.append(places - std::min(places, fraction.size()), '0');
    // Rounds on the decimal text by the first dropped digit: 2.345 to two places turns "234" into
    // "235". Nines carry leftwards, and when all are nines a 1 goes in front: 9.995 turns "999"
    // into "1000", written as 10.00.
    if (fraction.size() > places && fraction[places] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    std::string formatted;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero) {
        formatted.push_back('-');  // "-0.00" is written without its sign
    }
    // The split counts from the end, so it stays right when a carry has added a leading digit.
    formatted.append(digits, 0, digits.size() - places);
    if (places > 0) {
        formatted.push_back('.');
        formatted.append(digits, digits.size() - places, places);
    }
    return placeRight(formatted.data(), formatted.size(), width, out);
}

bool formatInteger(std::int64_t value, int width, char* out) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return placeRight(text, static_cast<std::size_t>(result.ptr - text), width, out);
}

// Accepts padding, digits, then padding only: "12 3" gives 0.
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
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // 4294967296 already gives 0.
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
    // Block 0 stands for no memo and is written as blanks, which parseBlockNumber reads back as 0.
    if (block == 0) {
        std::memset(out, ' ', static_cast<std::size_t>(width));
        return;
    }
    formatInteger(block, width, out);
}

}  // namespace xbase::detail
