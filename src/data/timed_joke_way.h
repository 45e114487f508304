// How the minutes timer tells its joke: as a desktop notification where a
// notification service runs and the user wants one (OptNotify, "1" unless
// set otherwise), else in the display window as always; and not at all
// during the quiet hours (OptQuietFrom to OptQuietTo, "HH:MM", both set).
// Plain logic, so that a test decides without a display or a bus.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Profile;
}

namespace data {

inline constexpr const char* kNotifyKey = "OptNotify";
inline constexpr const char* kQuietFromKey = "OptQuietFrom";
inline constexpr const char* kQuietToKey = "OptQuietTo";

// Minutes since midnight of "HH:MM" (or "H:MM"); none for anything else.
std::optional<int> minuteOfDay(std::string_view text);

// Whether minute (of the day) lies in the quiet hours from..to: from is in
// them, to is not; from after to runs over midnight; equal ends are none.
bool isQuietTime(int from, int to, int minute);

struct TimedJokeSettings {
    bool notify = true;
    std::optional<int> quietFrom;
    std::optional<int> quietTo;
};
TimedJokeSettings timedJokeSettings(const platform::Profile& profile);

enum class TimedJokeWay { Quiet, Notification, DisplayWindow };

TimedJokeWay timedJokeWay(const TimedJokeSettings& settings, bool notificationServiceRuns,
                          int minute);

// The start of a joke's text for a notification's body: its first lines, up
// to about 200 characters, cut between words with an ellipsis.
std::string notificationBody(std::string_view text);

}  // namespace data
