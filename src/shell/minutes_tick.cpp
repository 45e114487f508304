/*
 * Decides on each minute's tick whether to tell a joke, wait or stop the timer, and reads the
 * settings behind that. The caller owns the minute count and passes it in each time.
 */
#include "shell/minutes_tick.h"

#include <climits>

#include "platform/number_settings.h"

namespace shell {

int leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Testing after each digit keeps value far below the limit of long long, however long the
        // text.
        if (value > INT_MAX) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

TickAction minutesTimerTick(int& minuteCount, std::string_view autoRandSetting) {
    if (minuteCount < INT_MAX) {
        ++minuteCount;
    }
    const std::optional<int> minutes = platform::tellMinutes(autoRandSetting);
    if (!minutes) {
        return TickAction::StopTimer;
    }
    // With >= a limit lowered from 10 to 5 at count 7 tells a joke on the next tick.
    if (minuteCount >= *minutes) {
        minuteCount = 0;
        return TickAction::TellJoke;
    }
    return TickAction::Wait;
}

bool autoRandStartsTimer(std::string_view autoRandSetting) {
    return platform::tellMinutes(autoRandSetting).has_value();
}

bool genRandTellsAtStart(std::string_view genRandSetting) {
    return genRandSetting == "1";
}

}  // namespace shell
