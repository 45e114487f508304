/*
 * Reads jokes from tagged text into a table and carries the import command around it, from the new
 * database to the closing warning. Lines are gathered into a whole block before it goes to the
 * sink, so a block broken off halfway leaves no record. An ImportResult travels through the steps:
 * reader, sink and finish work on the same one, and the message functions and the command then
 * read it. The command may run the importer twice, the second time into a Unicode database, and
 * decides by the outcome and the number of jokes added whether the new database stays.
 */
#include "data/exchange/text_import.h"

#include <fstream>
#include <optional>

#include "data/data_texts.h"
#include "data/exchange/exchange_import.h"
#include "data/exchange/import_sink.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/joke_state.h"
#include "data/open_database.h"
#include "data/table_text.h"
#include "data/type_names.h"
#include "platform/code_page.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace data {

namespace {

constexpr std::string_view kTypeTag = "Type";
constexpr std::string_view kTitleTag = "Title";
constexpr std::string_view kTextTag = "Text";
constexpr std::string_view kMemoTag = "Memo";

// The lines of the file, and the text and notes of a block.
class BlockReader {
  public:
    BlockReader(std::istream& in, const ImportOptions& options, ImportResult& result)
        : m_lines(in, options, result) {}

    bool next(std::string& line) { return m_lines.next(line); }
    std::optional<ImportOutcome> stopped() const { return m_lines.stopped(); }

    // The lines up to the tag line (which is read but not kept), each ended
    // by CR LF. False when the file ended first, or the lines outgrew the
    // limit of one section.
    bool collectUntil(std::string_view tag, std::string& lines) {
        // The old content goes first, since the caller passes the same Joke strings for each
        // block.
        lines.clear();
        std::string line;
        while (next(line)) {
            if (line == tag) return true;
            // The 2 counts the CR LF about to be added, so a section may fill the limit exactly
            // but not pass it. The check comes before the append, which keeps the buffer within
            // the limit whatever the file holds.
            if (lines.size() + line.size() + 2 > kImportSectionLimit) {
                m_sectionTooLong = true;
                return false;
            }
            lines += line;
            lines += "\r\n";
        }
        // Reached at the end of the file and also when the line source stopped for a reason of its
        // own. The caller tells these apart with stopped().
        return false;
    }
    bool sectionTooLong() const { return m_sectionTooLong; }

    long lineNumber() const { return m_lines.lineNumber(); }
    long long done() const { return m_lines.done(); }

  private:
    ImportLines m_lines;
    // Set once and not cleared again: the import ends at the first section that is too long, and
    // finish reads the flag then.
    bool m_sectionTooLong = false;
};

// Notes each line of a joke that holds a character the table could not
// hold. The title is on titleLine, the text starts on the line after its
// tag and the memo after the text's last line and the memo tag; each text
// line ends in CR LF. Looked at only for a joke that lost a character.
void noteUnstorableLines(const xbase::Table& table, const Joke& joke, long titleLine,
                         NotedLines& noted) {
    if (!toTableText(&table, joke.title).complete()) noted.add(titleLine);
    long line = titleLine + 2;
    for (const std::string* lines : {&joke.text, &joke.memo}) {
        for (std::size_t at = 0; at < lines->size(); ++line) {
            // The search result is used unchecked, so each line must end in CR LF as collectUntil
            // leaves it. Text from elsewhere without that last line break must not be passed in.
            const std::size_t end = lines->find("\r\n", at);
            if (!toTableText(&table, std::string_view(*lines).substr(at, end - at)).complete()) {
                noted.add(line);
            }
            at = end + 2;
        }
        ++line;  // the memo tag
    }
}

// Walks the file block by block. At the top of each round, current holds the line that has to be
// the type tag; the rest of the block is then read in its fixed order. Every exit but the one
// after a refused store goes through finish, which settles the outcome and the line to report.
ImportResult importLines(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                         std::istream& in, long long totalBytes, const ImportProgress& progress,
                         const ImportOptions& options) {
    ImportResult result;
    BlockReader reader(in, options, result);
    // A problem of the file itself outranks what the format step saw of it:
    // a line cut off at the limit is no missing tag.
    auto finish = [&](ImportOutcome outcome) {
        if (std::optional<ImportOutcome> stop = reader.stopped()) {
            outcome = *stop;
        } else if (reader.sectionTooLong()) {
            outcome = ImportOutcome::TooLong;
        }
        result.outcome = outcome;
        // The line number is set for failures alone; it is the last line the reader reached, which
        // is where the message says the import broke off.
        if (outcome != ImportOutcome::Imported && outcome != ImportOutcome::EmptyFile &&
            outcome != ImportOutcome::Cancelled) {
            result.line = reader.lineNumber();
        }
        return result;
    };
    // The tagged file numbers its jokes by their place in it.
    ImportOptions numbered = options;
    numbered.keepNumbers = false;
    JokeSink sink(table, fields, typeNames, numbered, result, progress, totalBytes);

    std::string current;
    // No first line means an empty file, unless the reader stopped for a reason of its own, which
    // finish then puts in place of EmptyFile.
    if (!reader.next(current)) return finish(ImportOutcome::EmptyFile);
    std::string typeLine;
    std::string line;
    Joke joke;
    for (;;) {
        // Can fail in the first round only, for a file that doesn't begin with the tag. Later
        // rounds start with current set to the tag by hand.
        if (current != kTypeTag) return finish(ImportOutcome::BadFormat);
        if (!reader.next(typeLine)) return finish(ImportOutcome::UnexpectedEnd);
        // Taken now because the reader will be far past this line when the joke is stored, and the
        // sink needs the line numbers of the type name and the title.
        const long typeLineNumber = reader.lineNumber();
        if (!reader.next(line)) return finish(ImportOutcome::UnexpectedEnd);
        if (line != kTitleTag) return finish(ImportOutcome::BadFormat);
        if (!reader.next(joke.title)) return finish(ImportOutcome::UnexpectedEnd);
        const long titleLine = reader.lineNumber();
        if (!reader.next(line)) return finish(ImportOutcome::UnexpectedEnd);
        if (line != kTextTag) return finish(ImportOutcome::BadFormat);

        // The text must end at the memo tag; the notes end at the next
        // block's type tag line, or at the end of the file.
        if (!reader.collectUntil(kMemoTag, joke.text)) return finish(ImportOutcome::BadFormat);
        const bool atEnd = !reader.collectUntil(kTypeTag, joke.memo);
        // collectUntil also returns false for a section past the limit or a stopped reader, and
        // then the memo is incomplete and must not be stored. The BadFormat passed here is
        // replaced in finish by the actual cause.
        if (atEnd && (reader.stopped() || reader.sectionTooLong())) {
            return finish(ImportOutcome::BadFormat);
        }
        // collectUntil has already consumed the next block's tag line. Reading another line here
        // would take the type name for the tag.
        if (!atEnd) current = kTypeTag;

        // The block is whole: only now does it become a record.
        const bool stored = sink.store(joke, typeLine, {typeLineNumber, titleLine}, reader.done(),
                                       [&](const Joke& lost, NotedLines& noted) {
                                           noteUnstorableLines(table, lost, titleLine, noted);
                                       });
        // The result is returned as it stands, since finish would overwrite the outcome in it.
        if (!stored) return result;
        if (atEnd) return finish(ImportOutcome::Imported);
    }
}

}  // namespace

// Counts distinct lines, but keeps just the first kNamed of them by number, so the memory used
// doesn't grow with the file. Adding 5, 5 and 9 gives a count of 2. Duplicates are seen only when
// they directly follow each other, so callers must add lines in ascending order.
void NotedLines::add(long line) {
    // Lines come in order: a line noted again is the last one noted.
    if (count > 0 && line == last) return;
    if (first.size() < kNamed) first.push_back(line);
    last = line;
    ++count;
}

std::string describeLines(const NotedLines& lines) {
    if (lines.count == 1) {
        return platform::fillIn(platform::translate("data::texts", "on line %1"),
                                {std::to_string(lines.first.front())});
    }
    std::string named = std::to_string(lines.first.front());
    // Stops before the last kept line, which the "%1 and %2" pattern joins on below. With 3, 7 and
    // 9, the loop adds just ", 7".
    for (std::size_t i = 1; i + 1 < lines.first.size(); ++i)
        named += ", " + std::to_string(lines.first[i]);
    if (lines.first.size() > 1) {
        named = platform::fillIn(platform::translate("data::texts", "%1 and %2"),
                                 {named, std::to_string(lines.first.back())});
    }
    // A count above the number of kept lines means that some went unnamed, so the sentence has to
    // give the total instead.
    if (lines.count <= static_cast<long>(lines.first.size())) {
        return platform::fillIn(platform::translate("data::texts", "on lines %1"), {named});
    }
    return platform::fillIn(platform::translate("data::texts", "on %1 lines, the first of them %2"),
                            {std::to_string(lines.count), named});
}

// Joins the names as describeLines joins its numbers: one stands alone, two become "A and B",
// three "A, B and C". A joke without a type name shows as "(none)", so that the sentence has no
// gap; an empty vector gives an empty string.
std::string unknownTypeList(const std::vector<UnknownTypeName>& unknownTypes) {
    const auto nameOf = [](const UnknownTypeName& unknown) {
        return unknown.name.empty() ? std::string("(none)") : unknown.name;
    };
    if (unknownTypes.empty()) return {};
    std::string list = nameOf(unknownTypes[0]);
    for (std::size_t i = 1; i + 1 < unknownTypes.size(); ++i)
        list += ", " + nameOf(unknownTypes[i]);
    if (unknownTypes.size() == 1) return list;
    return platform::fillIn(platform::translate("data::texts", "%1 and %2"),
                            {list, nameOf(unknownTypes.back())});
}

// Works in two steps: the names go into the list first, then the records that carried them get the
// index each name now has. Returns true when there is nothing to add, and fills reason on each
// false return. If a record fails partway, the names and the records already written keep their
// change.
bool addUnknownTypeNames(xbase::Table& table, const JokeFields& fields, TypeNames& typeNames,
                         const ImportResult& result, std::string& reason) {
    std::vector<std::string> names;
    for (const UnknownTypeName& unknown : result.unknownTypes) {
        if (!unknown.name.empty()) names.push_back(unknown.name);
    }
    if (names.empty()) return true;
    const TypeNames::Change change = typeNames.addNames(names);
    if (change != TypeNames::Change::Stored) {
        // Change values not named here fall to the last text, so a new one needs its own branch to
        // be reported correctly.
        reason = change == TypeNames::Change::TableFull
                     ? "the list of type names has no room for them (" +
                           std::to_string(TypeNames::kCapacity) + " names)"
                 : change == TypeNames::Change::Duplicate
                     ? "a type name of the file repeats another in other letters"
                 : change == TypeNames::Change::LineBreak
                     ? "a type name of the file holds a line break"
                     : "the settings file could not be written";
        return false;
    }
    KeepRecord keep(table);
    for (const UnknownTypeName& unknown : result.unknownTypes) {
        const int type = typeNames.indexOfName(unknown.name);
        // An empty name was not passed to addNames, so its records keep the type they were stored
        // with. A name that can't be found is skipped too, as a negative index must not reach the
        // type field.
        if (unknown.name.empty() || type < 0) continue;
        for (const long record : unknown.records) {
            // The order matters: move to the record, assign, then flush before the next move. Each
            // record is flushed by itself, so a failure is reported for the record it happened on.
            if (table.goRecord(record) != 0) {
                reason = table.lastStatus().message();
                return false;
            }
            table.assignInt(fields.type, type);
            if (table.flushRecord() != 0) {
                reason = table.lastStatus().message();
                return false;
            }
        }
    }
    return true;
}

ImportResult importTaggedStream(xbase::Table& table, const JokeFields& fields,
                                const TypeNames& typeNames, std::istream& in, long long totalBytes,
                                const ImportProgress& progress, const ImportOptions& options) {
    return importLines(table, fields, typeNames, in, totalBytes, progress, options);
}

// On success it sets size and leaves result alone; on failure it sets the outcome and detail of
// result and leaves size alone. Any refusal other than a missing or irregular file is reported as
// Unreadable.
bool openImportFile(const std::string& path, std::ifstream& in, long long& size,
                    ImportResult& result) {
    const platform::OpenedFile opened = platform::openRegularFile(path, in);
    if (opened.outcome != platform::FileOpening::Opened) {
        result.outcome =
            opened.outcome == platform::FileOpening::Missing      ? ImportOutcome::CannotOpen
            : opened.outcome == platform::FileOpening::NotRegular ? ImportOutcome::NotAFile
                                                                  : ImportOutcome::Unreadable;
        result.detail = opened.reason;
        return false;
    }
    size = opened.size;
    return true;
}

ImportResult importTaggedText(xbase::Table& table, const JokeFields& fields,
                              const TypeNames& typeNames, const std::string& path,
                              const ImportProgress& progress, const ImportOptions& options) {
    std::ifstream in;
    long long size = -1;
    ImportResult refused;
    if (!openImportFile(path, in, size, refused)) return refused;
    return importTaggedStream(table, fields, typeNames, in, size, progress, options);
}

// Returns an empty string when nothing was replaced or cut, which the caller takes as no warning
// to show. Where replacedCharacters is above zero, replacedLines must hold a line, because
// describeLines reads the first one. Singular and plural are separate sentences so that each can
// be translated whole.
std::string importWarningText(const ImportResult& result) {
    std::string text;
    if (result.replacedCharacters > 0) {
        text = result.replacedCharacters == 1
                   ? platform::fillIn(platform::translate("data::texts",
                                                          "One character of the file has no place "
                                                          "in a joke database and was stored as "
                                                          "'?' (%1)."),
                                      {describeLines(result.replacedLines)})
                   : platform::fillIn(platform::translate("data::texts",
                                                          "%1 characters of the file have no place "
                                                          "in a joke database and were stored as "
                                                          "'?' (%2)."),
                                      {std::to_string(result.replacedCharacters),
                                       describeLines(result.replacedLines)});
    }
    if (!result.cutTitles.empty()) {
        // The blank line is put in only when the first warning is there, so a warning about titles
        // alone doesn't begin with empty lines.
        if (!text.empty()) text += "\n\n";
        const std::string width = std::to_string(kTitleWidth);
        text += result.cutTitles.count == 1
                    ? platform::fillIn(platform::translate("data::texts",
                                                           "A title longer than the %1 characters "
                                                           "of a joke title was cut to that "
                                                           "length (%2)."),
                                       {width, describeLines(result.cutTitles)})
                    : platform::fillIn(platform::translate("data::texts",
                                                           "%1 titles longer than the %2 "
                                                           "characters of a joke title were cut "
                                                           "to that length (%3)."),
                                       {std::to_string(result.cutTitles.count), width,
                                        describeLines(result.cutTitles)});
    }
    return text;
}

std::string importErrorText(const ImportResult& result) {
    const std::string line = std::to_string(result.line);
    switch (result.outcome) {
        case ImportOutcome::UnexpectedEnd:
            return platform::loadString(platform::text::kImportUnexpectedEnd);
        case ImportOutcome::BadFormat:
            return platform::loadString(platform::text::kImportBadFormat);
        case ImportOutcome::BadRecord:
            return platform::fillIn(
                platform::translate("data::texts",
                                    "Line %1 of the imported file: %2. Nothing from that line on "
                                    "was imported."),
                {line, result.detail});
        case ImportOutcome::CannotOpen:
            return platform::loadString(platform::text::kFileDoesNotExist);
        case ImportOutcome::NotAFile:
            return platform::fillIn(
                platform::translate("data::texts", "Only a text file can be imported: %1."),
                {result.detail});
        case ImportOutcome::Unreadable:
            return result.detail.empty()
                       ? platform::translate("data::texts", "The file could not be read.")
                       : platform::fillIn(
                             platform::translate("data::texts", "The file could not be read: %1."),
                             {result.detail});
        case ImportOutcome::TooLong:
            return platform::fillIn(
                platform::translate("data::texts",
                                    "Line %1 takes the imported file past what one joke may hold "
                                    "(%2 bytes a line, %3 "
                                    "bytes a text or notes). It may not be a text file; nothing "
                                    "from that line on was "
                                    "imported."),
                {line, std::to_string(kImportLineLimit), std::to_string(kImportSectionLimit)});
        case ImportOutcome::StrayEndMark:
            return platform::fillIn(
                platform::translate(
                    "data::texts",
                    "Line %1 holds an end-of-file mark (Ctrl+Z) with more of the file after it. "
                    "Remove the mark and import the file again; nothing from that line on was "
                    "imported."),
                {line});
        case ImportOutcome::WriteFailed:
            // Here detail is already the whole message, whereas BadRecord, NotAFile and Unreadable
            // set theirs into a sentence.
            return result.detail;
        // Imported, EmptyFile and Cancelled end up here: they are no errors and have no text.
        default:
            return {};
    }
}

namespace {

// Pairs busy(true) with busy(false) on every way out of the scope, an exception included. An empty
// function is allowed and skipped. The function is held by reference, so it must outlive the
// scope.
struct BusyScope {
    explicit BusyScope(const std::function<void(bool)>& busy) : m_busy(busy) {
        if (m_busy) m_busy(true);
    }
    ~BusyScope() {
        if (m_busy) m_busy(false);
    }
    const std::function<void(bool)>& m_busy;
};

}  // namespace

namespace {

// Offers to add the type names of the file that are none of the type names;
// without them, their jokes keep type 0.
void offerUnknownTypeNames(OpenDatabase& database, TypeNames& typeNames, platform::Prompts& prompts,
                           const ImportResult& result) {
    // A reduced result with just the names that are not empty and have stored records. The
    // question, the joke count and the adding all use it, so what is added is what the user was
    // asked about.
    ImportResult named;
    long jokes = 0;
    for (const UnknownTypeName& unknown : result.unknownTypes) {
        if (unknown.name.empty() || unknown.records.empty()) continue;
        named.unknownTypes.push_back(unknown);
        jokes += static_cast<long>(unknown.records.size());
    }
    if (named.unknownTypes.empty() || database.jokeTable() == nullptr) return;
    platform::MessageRequest question;
    question.caption = platform::translate("data::texts", "Import");
    const bool oneName = named.unknownTypes.size() == 1;
    question.text = platform::fillIn(
        oneName ? platform::translate("data::texts",
                                      "Add the type name %1?\n\nIt is not among the type names. "
                                      "Jokes of the file with this type: %2. No stores them as %3.")
                : platform::translate("data::texts",
                                      "Add the type names %1?\n\nThey are not among the type "
                                      "names. Jokes of the file with these types: %2. No stores "
                                      "them as %3."),
        {unknownTypeList(named.unknownTypes), std::to_string(jokes), typeNames.typeNameOf(0)});
    question.buttons = platform::Buttons::YesNo;
    question.icon = platform::Icon::Question;
    if (prompts.message(question) != platform::Answer::Yes) return;
    std::string reason;
    if (!addUnknownTypeNames(*database.jokeTable(), database.fields(), typeNames, named, reason)) {
        prompts.errorBox(platform::fillIn(
            platform::translate("data::texts", "The type names could not be added: %1."),
            {reason}));
    }
}

}  // namespace

namespace {

// Asked when the new database cannot hold characters of the file: a
// Unicode database holds them all, so Yes imports again into one.
platform::Answer askAboutCharactersOfTheFile(platform::Prompts& prompts,
                                             const ImportResult& result) {
    return texts::askAboutCharactersItCannotHold(
        prompts,
        platform::fillIn(
            platform::translate("data::texts",
                                "The new database cannot hold these characters of the file: %1 "
                                "(%2).\n\nYes makes it a Unicode database, which holds every "
                                "character, and imports the file into it (recommended); No stores "
                                "them with a question mark in their place; Cancel removes the new "
                                "database."),
            {platform::describeCharacters(result.unstorable),
             describeLines(result.replacedLines)}));
}

// An outcome the user was told of as an error.
bool importFailed(const ImportResult& result) {
    switch (result.outcome) {
        case ImportOutcome::Imported:
        case ImportOutcome::EmptyFile:
        case ImportOutcome::Cancelled:
            return false;
        // An outcome not listed above counts as a failure, which lets runImportCommand discard the
        // new database if no joke was added.
        default:
            return true;
    }
}

}  // namespace

// The order of steps is fixed: explain, make the new database, choose the file, import, settle
// characters that can't be held, report errors, then finish the records and the list. Leaving
// before the import returns Cancelled. The returned result is that of the last import run, unless
// the user backed out or the Unicode restart failed.
ImportResult runImportCommand(OpenDatabase& database, JokeList& list, TypeNames& typeNames,
                              platform::Prompts& prompts, const ImportCommandHooks& hooks,
                              const platform::FileDialogRequest& request,
                              const FileImporter& importer) {
    ImportResult stopped;
    stopped.outcome = ImportOutcome::Cancelled;
    if (hooks.explain && !hooks.explain()) return stopped;

    // Read before newDatabaseCommand, after which another database is open. discardNewDatabase
    // gets this path to go back to; it is empty when no database was open.
    const std::string previous = database.isOpen() ? database.userDatabasePath() : std::string();
    if (!database.newDatabaseCommand() || database.jokeTable() == nullptr) return stopped;

    platform::FileDialogResult chosen;
    if (hooks.textFile.empty()) {
        chosen = prompts.fileDialog(request);
    } else {
        chosen.accepted = true;
        chosen.path = hooks.textFile;
    }
    if (!chosen.accepted) return stopped;  // the new, empty database stays open

    // Asks the database for its table and fields at each call instead of keeping them, since the
    // second run comes after startOverAsUnicode. The busy state ends when the call returns, so it
    // is off while the user is asked a question.
    const auto importChosen = [&] {
        BusyScope busy(hooks.busy);
        return importer(*database.jokeTable(), database.fields(), chosen, hooks.progress);
    };
    ImportResult result = importChosen();
    if (!result.unstorable.empty()) {
        switch (askAboutCharactersOfTheFile(prompts, result)) {
            case platform::Answer::Yes:
                // If the restart fails, the new database is given up as on Cancel, and the path
                // open before is handed back.
                if (!database.startOverAsUnicode()) {
                    database.discardNewDatabase(previous);
                    return stopped;
                }
                // Replaces the first result entirely: its counts, noted lines and unknown types
                // describe records of the database that was given up.
                result = importChosen();
                break;
            case platform::Answer::No:
                break;  // stored with '?', as the warning below says
            default:
                database.discardNewDatabase(previous);
                return stopped;
        }
    }

    // Lists each outcome without a default, so that a compiler that checks enum switches can point
    // out a new one that has no message yet.
    switch (result.outcome) {
        case ImportOutcome::CannotOpen:
            texts::showFileDoesNotExist(prompts, chosen.path);
            break;
        case ImportOutcome::NotAFile:
        case ImportOutcome::Unreadable:
            prompts.errorBox(chosen.path + "\n\n" + importErrorText(result));
            break;
        case ImportOutcome::EmptyFile:
        case ImportOutcome::Imported:
        case ImportOutcome::Cancelled:
            break;
        case ImportOutcome::UnexpectedEnd:
        case ImportOutcome::BadFormat:
        case ImportOutcome::BadRecord:
        case ImportOutcome::TooLong:
        case ImportOutcome::StrayEndMark:
        case ImportOutcome::WriteFailed:
            prompts.errorBox(importErrorText(result));
            break;
    }
    // Both conditions are needed. A file that breaks off after 3 stored jokes has shown its error
    // above and goes on with those 3; an empty file is no failure, so its new database stays open.
    if (importFailed(result) && result.jokesAdded == 0) {
        // Nothing came of it: no empty database stays behind, and the one
        // that was open before is open again.
        database.discardNewDatabase(previous);
        return result;
    }
    // Comes before the list is refreshed, so the refresh follows any change of the jokes' types.
    offerUnknownTypeNames(database, typeNames, prompts, result);
    // With no favourites in the file, the check stops at the first condition and no JokeState is
    // made. A failed write is reported, but the imported jokes stay.
    if (!result.favouriteKeys.empty() &&
        !JokeState(database.userDatabasePath()).favourites.add(result.favouriteKeys)) {
        prompts.errorBox(texts::translated(texts::kFavouritesNotWritten));
    }
    // What was stored stays in the working copy, after an error or a stop
    // too: the user sees it and decides at Save or Exit, as for any change.
    if (result.jokesAdded > 0) database.setSaved(false);
    // An empty file brought no records, so the list has nothing new to show. A cancelled import
    // does refresh, as jokes stored before the stop remain.
    if (result.outcome != ImportOutcome::EmptyFile) list.markStaleAndRefresh();
    if (const std::string warning = importWarningText(result); !warning.empty()) {
        texts::showWarning(prompts, warning);
    }
    return result;
}

// Supplies the two things runImportCommand leaves open: the file dialog's settings and the
// importer. The format is worked out from the dialog's result when the importer runs, so a second
// run reads the file in the same way. typeNames is captured by reference, which holds because the
// importer is called before this function returns.
ImportResult importTextFileCommand(OpenDatabase& database, JokeList& list, TypeNames& typeNames,
                                   platform::Prompts& prompts, const ImportCommandHooks& hooks) {
    platform::FileDialogRequest request;
    request.title = platform::loadString(platform::text::kImportFromTextFile);
    request.filters = importFileFilters();
    request.pathMustExist = true;
    request.fileMustExist = true;
    request.noReadOnlyReturn = true;
    request.onlyRead = true;
    return runImportCommand(
        database, list, typeNames, prompts, hooks, request,
        [&typeNames](xbase::Table& table, const JokeFields& fields,
                     const platform::FileDialogResult& chosen, const ImportProgress& progress) {
            return importFile(table, fields, typeNames, importFormatFor(chosen), chosen.path, {},
                              progress);
        });
}

}  // namespace data
