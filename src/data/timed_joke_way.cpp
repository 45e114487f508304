/*
 * Decides whether the timer's joke is held back, sent as a notification or shown in the window,
 * and shortens text for a notification. timedJokeSettings turns the stored times into minutes
 * through minuteOfDay, and timedJokeWay weighs them against the current minute with isQuietTime.
 * No state is kept between calls.
 */
#include "data/timed_joke_way.h"

#include "platform/code_page.h"
#include "platform/profile.h"

namespace data {

namespace {

constexpr std::size_t kBodyCharacters = 200;

}  // namespace

std::optional<int> minuteOfDay(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Exactly two characters must follow the colon, so the reads of tens and ones stay inside the
    // text. "7:05" has its colon at 1 and length 4, and gives 7 * 60 + 5 = 425.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) {
        return std::nullopt;
    }
    int hours = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        hours = hours * 10 + (text[i] - '0');
    }
    const char tens = text[colon + 1];
    const char ones = text[colon + 2];
    if (tens < '0' || tens > '5' || ones < '0' || ones > '9' || hours > 23) return std::nullopt;
    return hours * 60 + (tens - '0') * 10 + (ones - '0');
}

bool isQuietTime(int from, int to, int minute) {
    if (from == to) return false;
    if (from < to) return minute >= from && minute < to;
    // From 1320 (22:00) to 420 (07:00), minute 1380 passes the first test and 419 the second; 420
    // passes neither.
    return minute >= from || minute < to;
}

TimedJokeSettings timedJokeSettings(const platform::Profile& profile) {
    TimedJokeSettings settings;
    settings.notify = profile.getString(kNotifyKey, "1", 10) != "0";
    settings.quietFrom = minuteOfDay(profile.getString(kQuietFromKey, "", 10));
    settings.quietTo = minuteOfDay(profile.getString(kQuietToKey, "", 10));
    return settings;
}

TimedJokeWay timedJokeWay(const TimedJokeSettings& settings, bool notificationServiceRuns,
                          int minute) {
    if (settings.quietFrom && settings.quietTo &&
        isQuietTime(*settings.quietFrom, *settings.quietTo, minute)) {
        return TimedJokeWay::Quiet;
    }
    return settings.notify && notificationServiceRuns ? TimedJokeWay::Notification
                                                      : TimedJokeWay::DisplayWindow;
}

std::string notificationBody(std::string_view text) {
    std::string body;
    for (char c : text) {
        if (c != '\r') body += c;
    }
    while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.pop_back();
    const std::string cut = platform::firstCharacters(body, kBodyCharacters);
    if (cut.size() == body.size()) return body;
    const std::size_t blank = cut.find_last_of(" \n");
    // A blank in the first half is passed over, as cutting there would lose too much: in a cut of
    // 200 bytes a blank at 195 ends the text, one at 90 leaves all 200.
    return (blank != std::string::npos && blank > cut.size() / 2 ? cut.substr(0, blank) : cut) +
           "\u2026";
}

}  // namespace data
