// The minutes timer's decision on each tick, apart from the timer itself so
// that a test drives it without waiting minutes.
#pragma once

#include <string_view>

namespace shell {

inline constexpr int kMinutesTimerId = 2;
inline constexpr int kMinutesTimerPeriodMs = 60000;

enum class TickAction {
    StopTimer,  // OptAutoRand is off: kill the timer, keep the count
    Wait,       // not enough minutes yet
    TellJoke,   // the count has been reset; tell a joke now
};

// One tick: counts the minute, then decides from the OptAutoRand text. A
// number of minutes in range keeps the timer; "0", and anything out of range
// or no number ("-5", "00x"), reads as off and stops it.
TickAction minutesTimerTick(int& minuteCount, std::string_view autoRandSetting);

// atoi's reading of a setting: leading blanks, an optional sign, the leading
// digits; 0 when there are none. Saturates instead of overflowing.
int leadingInteger(std::string_view text);

// Whether start-up starts the timer (a number of minutes in range) and tells
// the first joke (exactly "1").
bool autoRandStartsTimer(std::string_view autoRandSetting);
bool genRandTellsAtStart(std::string_view genRandSetting);

}  // namespace shell
