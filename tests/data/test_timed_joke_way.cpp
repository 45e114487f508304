// The decisions of the minutes timer's joke: quiet hours, a notification
// or the display window, and the notification's text.
#include <gtest/gtest.h>

#include "data/timed_joke_way.h"
#include "platform/profile.h"
#include "scratch_folder.h"

namespace data {
namespace {

TEST(TimedJokeWay, QuietHoursAndTheNotificationService) {
    // Times are minutes since midnight, so "22:30" is 1350 and "7:05" is 425. The hour may have
    // one digit.
    EXPECT_EQ(minuteOfDay("22:30"), 22 * 60 + 30);
    EXPECT_EQ(minuteOfDay("7:05"), 7 * 60 + 5);
    // Minutes need two digits and the hour at most two, within 23:59, with a colon and no blank
    // before them. Anything else gives no value and not a guess.
    for (const char* bad : {"", "24:00", "7:5", "07:60", "x7:00", "07-00", "007:00", " 7:00"}) {
        EXPECT_EQ(minuteOfDay(bad), std::nullopt) << bad;
    }
    // The start belongs to the quiet hours and the end does not. A start later than the end runs
    // over midnight: 1320 to 420 covers minutes 1380 and 0 but not 420.
    struct Case {
        int from, to, minute;
        bool quiet;
    } cases[] = {
        {9 * 60, 17 * 60, 9 * 60, true},
        {9 * 60, 17 * 60, 17 * 60, false},
        {9 * 60, 17 * 60, 8 * 60 + 59, false},
        {22 * 60, 7 * 60, 23 * 60, true},
        {22 * 60, 7 * 60, 0, true},
        {22 * 60, 7 * 60, 6 * 60 + 59, true},
        {22 * 60, 7 * 60, 7 * 60, false},
        {22 * 60, 7 * 60, 12 * 60, false},
        {8 * 60, 8 * 60, 8 * 60, false},  // equal ends: no quiet hours
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isQuietTime(c.from, c.to, c.minute), c.quiet)
            << c.from << "-" << c.to << " " << c.minute;
    }

    // Quiet hours are decided first and win with or without a notification service, the second
    // argument. Outside them the service decides between notification and window.
    const TimedJokeSettings quietNight{true, 22 * 60, 7 * 60};
    EXPECT_EQ(timedJokeWay(quietNight, true, 23 * 60), TimedJokeWay::Quiet);
    EXPECT_EQ(timedJokeWay(quietNight, false, 23 * 60), TimedJokeWay::Quiet);
    EXPECT_EQ(timedJokeWay(quietNight, true, 12 * 60), TimedJokeWay::Notification);
    EXPECT_EQ(timedJokeWay(quietNight, false, 12 * 60), TimedJokeWay::DisplayWindow);
    // The user's setting also counts: with notify off the window is used although a service is
    // there.
    const TimedJokeSettings windowOnly{false, std::nullopt, 7 * 60};  // one end: none
    EXPECT_EQ(timedJokeWay(windowOnly, true, 3 * 60), TimedJokeWay::DisplayWindow);
}

TEST(TimedJokeWay, SettingsAndTheNotificationsText) {
    test_support::ScratchFolder folder;
    // The file does not exist yet, so the first read shows the defaults.
    platform::Profile profile(folder.file("vireve.ini"));
    TimedJokeSettings settings = timedJokeSettings(profile);
    EXPECT_TRUE(settings.notify);  // where a service runs, unless the user says otherwise
    EXPECT_EQ(settings.quietFrom, std::nullopt);
    profile.writeString("OptNotify", "0");
    profile.writeString("OptQuietFrom", "22:00");
    profile.writeString("OptQuietTo", "07:30");
    settings = timedJokeSettings(profile);
    EXPECT_FALSE(settings.notify);
    EXPECT_EQ(settings.quietFrom, 22 * 60);
    EXPECT_EQ(settings.quietTo, 7 * 60 + 30);

    // CR LF becomes LF, and the line end after the last line is dropped.
    EXPECT_EQ(notificationBody("Knock, knock.\r\nWho's there?\r\n"), "Knock, knock.\nWho's there?");
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word ";
    const std::string body = notificationBody(longText);
    // The input has 300 characters. The cut keeps at most 200 bytes, and the ellipsis adds three
    // in UTF-8.
    EXPECT_LE(body.size(), 200u + 3);
    EXPECT_EQ(body.substr(body.size() - 7), "word\u2026");  // cut between words
}

}  // namespace
}  // namespace data
