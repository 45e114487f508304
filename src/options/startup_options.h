// The start-up options: which database opens at start-up (OptDefDB),
// whether a joke is told right after start-up (OptGenRand) and whether a
// new one is told every N minutes (OptAutoRand). What the dialog shows and
// what its OK stores, apart from the dialog.
#pragma once

#include <optional>
#include <string>

#include "options/restartable_timer.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/translation.h"

namespace options {

inline constexpr char kNoStartupDatabaseText[] = JESTWELL_TRANSLATABLE(
    "options::texts", "No database name specified for random joke on startup!");
inline constexpr char kQuietHoursText[] = JESTWELL_TRANSLATABLE(
    "options::texts",
    "Please type the quiet hours as HH:MM, from 00:00 to 23:59, or leave both empty.");
inline constexpr char kMinutesOutOfRangeText[] = JESTWELL_TRANSLATABLE(
    "options::texts",
    "Please type the minutes between two jokes as a whole number from 1 to 1440.");

// The longest texts that the dialog reads from its edits.
inline constexpr std::size_t kStartupPathChars = 519;
inline constexpr std::size_t kStartupMinutesChars = 15;

struct StartupOptionsFields {
    std::string defaultDatabase;   // edit 128
    bool tellJokeAtStart = false;  // box 132
    bool tellJokeEvery = false;    // box 151
    std::string minutes;           // edit 153
    // How jokes are told (OptUnseen, OptFavOnly, OptShortTimed).
    bool tellEachOnce = true;
    bool favouritesOnly = false;
    bool shortTimedJokes = false;
    // How the timed joke comes (OptNotify, OptQuietFrom, OptQuietTo).
    bool notify = true;
    std::string quietFrom{};  // "HH:MM", or empty for no quiet hours
    std::string quietTo{};
};

// The controls' contents for the stored settings. A missing OptAutoRand, or
// one out of range, reads as off, as start-up reads it: the box unticked
// with 60 minutes suggested.
StartupOptionsFields readStartupOptions(const platform::Profile& profile);

// OK, in its fixed order: OptGenRand, then OptAutoRand with the timer
// restarted whenever box 151 is ticked (even when the path is missing),
// the telling options, then OptDefDB if nothing went wrong. With box 151
// ticked, minutes that are no whole number from 1 to 1440 are refused with a
// message before anything is stored. A ticked box without a path shows
// the message once per box; what was stored before stays stored. True
// when the dialog may close.
bool confirmStartupOptions(const StartupOptionsFields& fields, platform::Profile& profile,
                           platform::Prompts& prompts, RestartableTimer& timer);

// Browse: the open-file request for the start-up database.
platform::FileDialogRequest startupDatabaseRequest();
// The chosen database as a complete path; nothing when the user cancelled.
std::optional<std::string> browseStartupDatabase(platform::Prompts& prompts);

}  // namespace options
