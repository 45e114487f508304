/*
 * Copies the jokes of one table to the end of another and runs the user's command around that
 * copy. appendJokes does the copying and notes in an AppendResult what was added, left out or
 * stored differently; appendWarningText turns those notes into sentences. appendDatabaseCommand
 * first scans the chosen file for characters the open database cannot hold and settles them with
 * the user, then appends, records the undo step and reports. Jokes added before a stop or a failed
 * write stay in the target, so the undo step and the warning cover them too.
 */
#include "data/database_append.h"

#include <filesystem>

#include "data/data_texts.h"
#include "data/duplicates.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/open_database.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "platform/translation.h"

namespace data {

namespace {

// Counted in source records, not in jokes added. With 3000 records the callback can be called at
// 1024 and 2048.
constexpr long kProgressEvery = 1024;

// The nearest number to value that a numeric field without decimals holds:
// a wider number would be stored as asterisks and read back as 0.
long nearestThatFits(const xbase::Field* field, long value) {
    // Ten digits would take largest past a 32-bit long, so fields of width 10 and more are not
    // limited here. A missing field or one with decimals also leaves the value as it is.
    if (field == nullptr || field->decimals() != 0 || field->width() >= 10) return value;
    long largest = 1;
    for (int i = 0; i < field->width(); ++i) largest *= 10;
    --largest;
    // A field of width 3 holds -99 to 999: 1500 becomes 999 and -150 becomes -99. At width 1 the
    // division gives 0, as there is no room for a sign and a digit.
    const long smallest = -(largest / 10);  // one place for the sign
    return value > largest ? largest : value < smallest ? smallest : value;
}

// Names at most five records, so that the warning stays short. Seven records 3, 8, 9, 12, 20, 31
// and 40 give "3, 8, 9, 12, 20 and 2 more"; exactly five have no tail.
std::string recordsText(const std::vector<long>& records) {
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < records.size() && i < kNamed; ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(records[i]);
    }
    if (records.size() > kNamed) {
        text = platform::fillIn(platform::translate("data::texts", "%1 and %2 more"),
                                {text, std::to_string(records.size() - kNamed)});
    }
    return text;
}

}  // namespace

// Works from the counts alone, whatever the outcome was. Singular and plural are separate texts,
// as a translation may need to change more than the number.
std::string appendWarningText(const AppendResult& result) {
    std::string text;
    const std::string firstReplaced = std::to_string(result.firstReplacedRecord);
    if (result.replacedCharacters == 1) {
        text = platform::fillIn(
            platform::translate("data::texts",
                                "One character of the appended database has no place in this one "
                                "and was stored as '?' (in record %1)."),
            {firstReplaced});
    } else if (result.replacedCharacters > 1) {
        text = platform::fillIn(
            platform::translate("data::texts",
                                "%1 characters of the appended database have no place in this one "
                                "and were stored as '?' (the first in record %2)."),
            {std::to_string(result.replacedCharacters), firstReplaced});
    }
    const std::string firstType = std::to_string(result.firstNarrowedType);
    if (result.narrowedTypeRecords.size() == 1) {
        // The space parts this sentence from the one about characters, and is left out when that
        // one was not needed.
        if (!text.empty()) text += " ";
        text += platform::fillIn(
            platform::translate("data::texts",
                                "The type of record %1 of the appended database (%2) does not fit "
                                "this database's TYPE field and was stored as the nearest number "
                                "it holds."),
            {std::to_string(result.narrowedTypeRecords[0]), firstType});
    } else if (result.narrowedTypeRecords.size() > 1) {
        if (!text.empty()) text += " ";
        text += platform::fillIn(
            platform::translate("data::texts",
                                "The types of records %1 of the appended database (the first %2) "
                                "do not fit this database's TYPE field and were stored as the "
                                "nearest numbers it holds."),
            {recordsText(result.narrowedTypeRecords), firstType});
    }
    return text;
}

// Tries one number after the other: with 11 and 12 taken, 10 gives 13. The number is not reserved,
// so a second call gives the same one until a joke with it is in the table.
long nextFreeNumber(const xbase::Table& table, long after) {
    long number = after + 1;
    while (jokeNumberExists(table, number)) ++number;
    return number;
}

AppendResult appendJokes(xbase::Engine& engine, xbase::Table& target, const JokeFields& fields,
                         const std::string& sourcePath, const AppendProgress& progress,
                         DuplicateScreen* duplicates) {
    AppendResult result;
    xbase::Status status;
    std::unique_ptr<xbase::Table> source = engine.openTable(sourcePath, &status);
    if (!source) {
        result.outcome = AppendOutcome::CannotOpen;
        result.detail = status.message();
        return result;
    }
    // Source and target each need their own look-up, as their fields may differ: from is for
    // reading the source, the parameter fields for writing the target.
    const JokeFields from = lookUpFields(*source);
    if (!holdsJokes(from)) {
        // Another kind of table: every record would become a blank joke.
        result.outcome = AppendOutcome::NotAJokeDatabase;
        result.detail = texts::holdsNoJokes(sourcePath);
        return result;
    }

    // The source's records as they were at the start: a source that is the
    // target itself seen through another handle never feeds on its own copies.
    const long total = source->recordCount();
    // A target of 100 records starts its search at 101, even if lower numbers are free. The
    // variable is carried from joke to joke, so numbers rise and the search does not begin again
    // each time.
    long number = target.recordCount();
    for (long record = 1; record <= total; ++record) {
        if (source->goRecord(record) != 0) break;
        if (source->isDeleted()) continue;  // marked for deletion: not a joke any more

        Joke joke = readJoke(*source, from);
        // Checked before a number is looked for, so a joke left out uses none up.
        if (duplicates != nullptr && duplicates->isDuplicate(target, fields, joke.text)) {
            ++result.duplicatesLeftOut;
            continue;
        }
        joke.number = number = nextFreeNumber(target, number);
        if (const long fits = nearestThatFits(fields.type, joke.type); fits != joke.type) {
            // The list is still empty only for the first such joke, so this has to come before
            // push_back, and before joke.type is overwritten. A type of 1200 for a field of width
            // 3 is stored as 999 but reported as 1200.
            if (result.narrowedTypeRecords.empty()) result.firstNarrowedType = joke.type;
            result.narrowedTypeRecords.push_back(record);
            joke.type = static_cast<int>(fits);
        }
        const JokeWrite written = appendJoke(target, fields, joke, Subject::Zero);
        if (!written.ok()) {
            result.outcome = AppendOutcome::WriteFailed;
            result.detail = written.status.message();
            break;
        }
        if (!written.replaced.empty()) {
            // The count is still 0 only at the first joke with a replacement, so the record is
            // noted before the count grows. The count adds up over the jokes, while unstorable
            // holds each character once.
            if (result.replacedCharacters == 0) result.firstReplacedRecord = record;
            result.replacedCharacters += static_cast<long>(written.replaced.size());
            platform::addDistinct(result.unstorable, written.replaced);
        }
        // Told only after the write succeeded, so that later jokes of the source are compared with
        // this one too, and a refused joke is not.
        if (duplicates != nullptr) duplicates->letIn(target);
        if (result.jokesAdded == 0) result.firstNumber = number;
        result.lastNumber = number;
        ++result.jokesAdded;

        // An empty callback is skipped. The last record is left out, as a stop there would turn a
        // finished append into a cancelled one. Records skipped above do not get here, so a
        // deleted record 1024 passes without a call.
        if (progress && record % kProgressEvery == 0 && record < total &&
            !progress(record, total, result.jokesAdded)) {
            result.outcome = AppendOutcome::Cancelled;
            break;
        }
    }
    return result;  // the source, only read, closes with its handle
}

std::u32string charactersTargetCannotHold(xbase::Engine& engine, const xbase::Table& target,
                                          const std::string& sourcePath) {
    std::u32string lost;
    // Unicode has a place for every character, so the source need not even be opened.
    if (target.codePage() == xbase::kCodePageUtf8) return lost;
    std::unique_ptr<xbase::Table> source = engine.openTable(sourcePath);
    if (!source || source->codePage() == target.codePage()) return lost;
    const JokeFields from = lookUpFields(*source);
    if (!holdsJokes(from)) return lost;
    // Looks at the same records appendJokes would copy, so characters found only in deleted
    // records raise no question.
    for (long record = 1; record <= source->recordCount(); ++record) {
        if (source->goRecord(record) != 0) break;
        if (!source->isDeleted())
            platform::addDistinct(lost, unstorableCharacters(&target, readJoke(*source, from)));
    }
    return lost;
}

namespace {

// Asked when the open database cannot hold characters of the source: Yes
// converts it to Unicode first. False when nothing is to be appended.
bool settleCharactersItCannotHold(OpenDatabase& database, platform::Prompts& prompts,
                                  const std::u32string& lost, const std::string& sourcePath) {
    if (lost.empty()) return true;
    const std::string text = platform::fillIn(
        platform::translate("data::texts",
                            "This database cannot hold these characters of %1: %2.\n\nYes "
                            "converts this database to Unicode, which holds every character, "
                            "before the append (recommended); No stores them with a question "
                            "mark in their place; Cancel appends nothing."),
        {sourcePath, platform::describeCharacters(lost)});
    // After Yes the append depends on the conversion: if convertToUnicode returns false, nothing
    // is appended. Cancel and any other answer end in the default.
    switch (texts::askAboutCharactersItCannotHold(prompts, text)) {
        case platform::Answer::Yes:
            return database.convertToUnicode();
        case platform::Answer::No:
            return true;
        default:
            return false;
    }
}

// The jokes an append added are the records after those it found.
void recordAppendedJokes(OpenDatabase& database, long recordsBefore) {
    // The caller must have made sure a table is open. With 100 records before and 103 now, records
    // 101 to 103 are read back from the table, so the step holds the jokes as stored, with their
    // new numbers and any replaced characters.
    xbase::Table& table = *database.jokeTable();
    UndoStep step{appendStepName(), {}, {}};
    for (long record = recordsBefore + 1; record <= table.recordCount(); ++record) {
        if (table.goRecord(record) == 0 && !table.isDeleted()) {
            step.after.push_back(readJoke(table, database.fields()));
        }
    }
    // An append that added nothing leaves no empty step in the history.
    if (!step.after.empty()) database.history().record(std::move(step));
}

}  // namespace

AppendResult appendDatabaseCommand(OpenDatabase& database, JokeList& list,
                                   platform::Prompts& prompts, const AppendCommandHooks& hooks) {
    AppendResult result;
    // Stands for the early returns below: no open database, a dismissed dialog, or a question
    // answered with Cancel.
    result.outcome = AppendOutcome::Cancelled;
    if (database.jokeTable() == nullptr) return result;

    platform::FileDialogRequest request =
        existingDatabaseDialog(platform::loadString(platform::text::kAppendFromDatabase));
    request.onlyRead = true;
    const platform::FileDialogResult chosen = prompts.fileDialog(request);
    if (!chosen.accepted) return result;

    // The engine context keeps no state of its own, so a local one reads the source.
    xbase::Engine engine;
    if (hooks.busy) hooks.busy(true);
    const std::u32string lost =
        charactersTargetCannotHold(engine, *database.jokeTable(), chosen.path);
    // Switched off before the question, so that the box does not come up under a wait cursor.
    if (hooks.busy) hooks.busy(false);
    if (!settleCharactersItCannotHold(database, prompts, lost, chosen.path)) return result;

    if (hooks.busy) hooks.busy(true);
    // Counted after the question, since a conversion may change the table, and before the append,
    // since recordAppendedJokes takes all later records as new.
    const long before = database.jokeTable()->recordCount();
    result =
        appendJokes(engine, *database.jokeTable(), database.fields(), chosen.path, hooks.progress);
    // Called for every outcome, so that the jokes of a cancelled or failed append can be undone as
    // well.
    recordAppendedJokes(database, before);
    if (hooks.busy) hooks.busy(false);

    // Nothing was written, so this leaves before the database is marked modified and the list
    // refreshed.
    if (result.outcome == AppendOutcome::NotAJokeDatabase) {
        prompts.errorBox(result.detail);
        return result;
    }
    if (result.outcome == AppendOutcome::CannotOpen) {
        // "File does not exist." sends the user looking for a file that is
        // there: a file of another kind, or a damaged table, says so and why.
        std::error_code error;
        // With the error_code the check does not throw; a path that cannot be examined counts as
        // missing.
        if (std::filesystem::exists(platform::fileSystemPath(chosen.path), error)) {
            prompts.errorBox(
                result.detail.empty()
                    ? platform::fillIn(
                          platform::translate(
                              "data::texts",
                              "Nothing was appended from %1. It is not a dBASE table."),
                          {chosen.path})
                    : platform::fillIn(
                          platform::translate("data::texts", "Nothing was appended from %1.\n\n%2"),
                          {chosen.path, result.detail}));
        } else {
            texts::showFileDoesNotExist(prompts, chosen.path);
        }
    } else if (result.outcome == AppendOutcome::WriteFailed) {
        prompts.errorBox(result.detail);
    }
    // Comes after any error box and also for a cancelled append, since jokes already added may
    // have been changed on the way.
    if (const std::string warning = appendWarningText(result); !warning.empty()) {
        texts::showWarning(prompts, warning);
    }
    // Marked modified whatever happened, a failed open included.
    database.setSaved(false);
    list.markStaleAndRefresh();
    return result;
}

}  // namespace data
