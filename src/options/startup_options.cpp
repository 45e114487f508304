/*
 * Turns stored settings into the contents of the start-up options controls and, on OK, checks
 * those contents and writes them back. Both directions use StartupOptionsFields, so no widget is
 * touched here. Confirming runs in stages: checks that refuse before anything is stored, then the
 * separate keys, and the database path last. A false result keeps the dialog open, and each way to
 * it shows a message first.
 */
#include "options/startup_options.h"

#include "data/joke_telling.h"
#include "data/open_database.h"
#include "data/timed_joke_way.h"
#include "options/option_texts.h"
#include "platform/code_page.h"
#include "platform/number_settings.h"
#include "platform/paths.h"
#include "platform/translation.h"

namespace options {

StartupOptionsFields readStartupOptions(const platform::Profile& profile) {
    StartupOptionsFields fields;
    fields.defaultDatabase = profile.getString("OptDefDB", "", 520);
    // Just the exact text "1" ticks the box; a missing key or other text leaves it off.
    fields.tellJokeAtStart = profile.getString("OptGenRand", "0", 16) == "1";
    // Read as start-up reads it: a missing key tells no joke every N minutes,
    // and 60 is only the number of minutes suggested.
    const std::optional<int> minutes =
        platform::tellMinutes(profile.getString("OptAutoRand", "0", 16));
    // A stored "15" gives a ticked box and "15"; a missing key gives an unticked box and "60".
    fields.tellJokeEvery = minutes.has_value();
    fields.minutes = std::to_string(minutes.value_or(platform::kTellMinutesRange.fallback));
    const data::TellRules telling = data::programTellRules(profile, true);
    fields.tellEachOnce = telling.unseen;
    fields.favouritesOnly = telling.favouritesOnly;
    fields.shortTimedJokes = telling.length == data::JokeLength::Short;
    // The reverse of the OptGenRand test: anything but "0" counts as on, so a missing key means
    // notifications.
    fields.notify = profile.getString(data::kNotifyKey, "1", 10) != "0";
    fields.quietFrom = profile.getString(data::kQuietFromKey, "", 10);
    fields.quietTo = profile.getString(data::kQuietToKey, "", 10);
    return fields;
}

bool confirmStartupOptions(const StartupOptionsFields& fields, platform::Profile& profile,
                           platform::Prompts& prompts, RestartableTimer& timer) {
    // Checked first, so that nothing is stored: a joke every -5 minutes
    // would be a joke every minute.
    const std::optional<int> minutes =
        platform::numberInRange(fields.minutes, platform::kTellMinutesRange);
    // With the box unticked the number is not used, so a bad one does not block OK.
    if (fields.tellJokeEvery && !minutes) {
        plainErrorBox(prompts, kMinutesOutOfRangeText);
        return false;
    }
    // Both or neither: half of the quiet hours would silently do nothing.
    const bool noQuietHours = fields.quietFrom.empty() && fields.quietTo.empty();
    // "22:00" with an empty end is refused here, because the empty text is no minute of the day;
    // two empty texts skip the test.
    if (!noQuietHours &&
        (!data::minuteOfDay(fields.quietFrom) || !data::minuteOfDay(fields.quietTo))) {
        plainErrorBox(prompts, kQuietHoursText);
        return false;
    }
    const std::string path = platform::firstCharacters(fields.defaultDatabase, kStartupPathChars);
    bool error = false;
    bool written = true;

    // A missing path does not return at once: the remaining options are still stored, and
    // OptGenRand keeps its former value.
    if (fields.tellJokeAtStart && path.empty()) {
        plainErrorBox(prompts, kNoStartupDatabaseText);
        error = true;
    } else {
        // The write stands left of && so that it runs even after an earlier one failed; swapped,
        // one failure would skip all later writes.
        written = profile.writeString("OptGenRand", fields.tellJokeAtStart ? "1" : "0") && written;
    }

    if (fields.tellJokeEvery) {
        if (path.empty()) {
            plainErrorBox(prompts, kNoStartupDatabaseText);
            error = true;
        } else {
            // The dereference is valid because a ticked box without a number in range has already
            // returned.
            written = profile.writeString("OptAutoRand", std::to_string(*minutes)) && written;
        }
        timer.restart();
    } else {
        // The main window stops the timer itself at its next tick.
        written = profile.writeString("OptAutoRand", "0") && written;
    }

    const auto flag = [](bool on) { return on ? "1" : "0"; };
    written = profile.writeString(data::kUnseenKey, flag(fields.tellEachOnce)) && written;
    written = profile.writeString(data::kFavouritesOnlyKey, flag(fields.favouritesOnly)) && written;
    written = profile.writeString(data::kShortTimedKey, flag(fields.shortTimedJokes)) && written;
    written = profile.writeString(data::kNotifyKey, flag(fields.notify)) && written;
    written = profile.writeString(data::kQuietFromKey, fields.quietFrom) && written;
    written = profile.writeString(data::kQuietToKey, fields.quietTo) && written;

    // The message has been shown by now, and OptDefDB keeps its former value.
    if (error) return false;
    if (!profile.writeString("OptDefDB", path)) written = false;
    // One report covers however many of the writes failed.
    if (!written) {
        reportWriteFailure(prompts, profile.filePath());
        return false;
    }
    return true;
}

platform::FileDialogRequest startupDatabaseRequest() {
    platform::FileDialogRequest request =
        data::existingDatabaseDialog(platform::translate("options::texts", "Startup Database"));
    request.onlyRead = true;
    return request;
}

std::optional<std::string> browseStartupDatabase(platform::Prompts& prompts) {
    const platform::FileDialogResult result = prompts.fileDialog(startupDatabaseRequest());
    // An accepted dialog with an empty path is treated like a cancelled one.
    if (!result.accepted || result.path.empty()) return std::nullopt;
    return platform::completePath(result.path);
}

}  // namespace options
