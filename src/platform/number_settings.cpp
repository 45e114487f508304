/*
 * Turns typed or stored text into a number only when the whole text is a decimal number within the
 * given range; storedFoldWidth and tellMinutes are thin callers that differ in what a refusal
 * becomes.
 */
#include "platform/number_settings.h"

#include <string>

#include "platform/profile.h"

namespace platform {

std::optional<int> numberInRange(std::string_view text, const NumberRange& range) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping here keeps the product from overflowing however long the text is: for a maximum
        // of 250, "9999" ends at 999. The LL matters when the maximum is INT_MAX.
        if (value > range.maximum + 1LL) return std::nullopt;  // far out already
    }
    if (negative) value = -value;
    if (value < range.minimum || value > range.maximum) return std::nullopt;
    return static_cast<int>(value);
}

int storedFoldWidth(const Profile& profile) {
    const std::string text = profile.getString("LineLen", "", 32);
    // A missing key reads as "", which is no number, so it too ends at the fallback 60.
    return numberInRange(text, kFoldWidthRange).value_or(kFoldWidthRange.fallback);
}

std::optional<int> tellMinutes(std::string_view autoRandSetting) {
    return numberInRange(autoRandSetting, kTellMinutesRange);
}

}  // namespace platform
