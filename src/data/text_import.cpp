#include "data/text_import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "platform/code_page.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "platform/text_file.h"

namespace data {

namespace {

constexpr std::string_view kTypeTag = "Type";
constexpr std::string_view kTitleTag = "Title";
constexpr std::string_view kTextTag = "Text";
constexpr std::string_view kMemoTag = "Memo";

// Blocks between two progress reports.
constexpr long kProgressEvery = 512;

}  // namespace

namespace {

void splitLines(std::string_view text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));  // a last line without LF keeps everything
            break;
        }
        std::size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') --length;
        lines.emplace_back(text.substr(start, length));
        start = end + 1;
    }
}

}  // namespace

ImportLines importLinesOf(std::string_view bytes) {
    ImportLines result;
    const platform::DecodedText decoded = platform::decodeTextFile(bytes);
    const platform::Cp1252Text stored = platform::toCp1252(decoded.text);
    splitLines(stored.bytes, result.lines);
    if (!stored.complete()) {
        result.replacedCharacters = static_cast<long>(stored.unmapped.size());
        // Only now is it worth finding the first line that lost a character.
        std::vector<std::string> utf8Lines;
        splitLines(decoded.text, utf8Lines);
        for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
            if (!platform::toCp1252(utf8Lines[i]).complete()) {
                result.firstReplacedLine = static_cast<long>(i + 1);
                break;
            }
        }
    }
    return result;
}

int importTypeOf(const TypeNames& typeNames, std::string_view typeLine) {
    // The line is table text; the names are UTF-8 like every setting.
    const int index = typeNames.indexOfName(platform::fromCp1252(typeLine));
    return index < 0 ? 0 : index;
}

ImportResult importTaggedLines(xbase::Table& table, const JokeFields& fields,
                               const TypeNames& typeNames, const std::vector<std::string>& lines,
                               const ImportProgress& progress) {
    ImportResult result;
    if (lines.empty()) {
        result.outcome = ImportOutcome::EmptyFile;
        return result;
    }
    const std::size_t count = lines.size();
    std::size_t at = 0;
    auto fail = [&](ImportOutcome outcome) {
        result.outcome = outcome;
        result.line = static_cast<long>(std::min(at, count - 1) + 1);
        return result;
    };
    // The next line of the block must exist (else text 15).
    auto next = [&]() { return ++at < count; };

    std::string text;
    std::string notes;
    for (long number = 1;; ++number) {
        if (lines[at] != kTypeTag) return fail(ImportOutcome::BadFormat);
        if (!next()) return fail(ImportOutcome::UnexpectedEnd);
        const int type = importTypeOf(typeNames, lines[at]);
        if (!next()) return fail(ImportOutcome::UnexpectedEnd);
        if (lines[at] != kTitleTag) return fail(ImportOutcome::BadFormat);
        if (!next()) return fail(ImportOutcome::UnexpectedEnd);
        const std::string& title = lines[at];
        if (!next()) return fail(ImportOutcome::UnexpectedEnd);
        if (lines[at] != kTextTag) return fail(ImportOutcome::BadFormat);

        text.clear();
        while (++at < count && lines[at] != kMemoTag) {
            text += lines[at];
            text += "\r\n";
        }
        if (at >= count) {
            at = count - 1;
            return fail(ImportOutcome::BadFormat);  // the text ran to the end: no memo tag
        }
        notes.clear();
        while (++at < count && lines[at] != kTypeTag) {
            notes += lines[at];
            notes += "\r\n";
        }

        // The block is whole: only now does it become a record.
        table.beginAppend();
        table.recallRecord();
        table.blankRecord();
        table.assignLong(fields.numb, number);
        table.assignInt(fields.type, type);
        table.assignInt(fields.subj, 0);
        table.assignString(fields.titl, title);
        table.assignMemo(fields.text, text);
        table.assignMemo(fields.memo, notes);
        if (table.commitAppend() != 0) {
            result.outcome = ImportOutcome::WriteFailed;
            result.detail = "The joke database refused joke " + std::to_string(number) + ".";
            return result;
        }
        ++result.jokesAdded;

        if (at >= count) {
            result.outcome = ImportOutcome::Imported;
            return result;
        }
        if (progress && result.jokesAdded % kProgressEvery == 0 &&
            !progress(static_cast<long long>(at), static_cast<long long>(count),
                      result.jokesAdded)) {
            result.outcome = ImportOutcome::Cancelled;
            return result;
        }
    }
}

ImportResult importTaggedText(xbase::Table& table, const JokeFields& fields,
                              const TypeNames& typeNames, const std::string& path,
                              const ImportProgress& progress) {
    ImportResult result;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        result.outcome = ImportOutcome::CannotOpen;
        result.detail = path + " is a folder.";
        return result;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        result.outcome = ImportOutcome::CannotOpen;
        result.detail = std::strerror(errno);
        return result;
    }
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        result.outcome = ImportOutcome::CannotOpen;
        result.detail = "The file could not be read.";
        return result;
    }

    ImportLines decoded = importLinesOf(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    result = importTaggedLines(table, fields, typeNames, decoded.lines, progress);
    result.replacedCharacters = decoded.replacedCharacters;
    result.firstReplacedLine = decoded.firstReplacedLine;
    return result;
}

std::string replacedCharactersText(const ImportResult& result) {
    if (result.replacedCharacters <= 0) return {};
    const std::string line = std::to_string(result.firstReplacedLine);
    if (result.replacedCharacters == 1) {
        return "One character of the file has no place in a joke database and was stored as "
               "'?' (on line " +
               line + ").";
    }
    return std::to_string(result.replacedCharacters) +
           " characters of the file have no place in a joke database and were stored as '?' "
           "(the first on line " +
           line + ").";
}

std::string importErrorText(const ImportResult& result) {
    switch (result.outcome) {
        case ImportOutcome::UnexpectedEnd:
            return platform::loadString(platform::text::kImportUnexpectedEnd);
        case ImportOutcome::BadFormat:
            return platform::loadString(platform::text::kImportBadFormat);
        case ImportOutcome::CannotOpen:
            return platform::loadString(platform::text::kFileDoesNotExist);
        case ImportOutcome::WriteFailed:
            return result.detail;
        default:
            return {};
    }
}

namespace {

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

ImportResult importTextFileCommand(OpenDatabase& database, JokeList& list,
                                   const TypeNames& typeNames, platform::Prompts& prompts,
                                   const ImportCommandHooks& hooks) {
    ImportResult stopped;
    stopped.outcome = ImportOutcome::Cancelled;
    if (hooks.explain && !hooks.explain()) return stopped;

    int created = 0;
    database.newDatabaseCommand(&created);
    if (created == 0 || database.jokeTable() == nullptr) return stopped;

    platform::FileDialogRequest request;
    request.title = platform::loadString(platform::text::kImportFromTextFile);
    request.filters = {{"Text Files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}};
    request.pathMustExist = true;
    request.fileMustExist = true;
    request.noReadOnlyReturn = true;
    const platform::FileDialogResult chosen = prompts.fileDialog(request);
    if (!chosen.accepted) return stopped;  // the new, empty database stays open

    ImportResult result;
    {
        BusyScope busy(hooks.busy);
        result = importTaggedText(*database.jokeTable(), database.fields(), typeNames, chosen.path,
                                  hooks.progress);
    }

    switch (result.outcome) {
        case ImportOutcome::CannotOpen: {
            platform::MessageRequest box;
            box.caption = chosen.path;
            box.text = platform::loadString(platform::text::kFileDoesNotExist);
            box.buttons = platform::Buttons::Ok;
            box.icon = platform::Icon::Warning;
            box.ownedByMainWindow = false;
            prompts.message(box);
            database.setSaved(0);
            list.markStaleAndRefresh();
            break;
        }
        case ImportOutcome::EmptyFile:
            break;
        case ImportOutcome::Imported:
            database.setSaved(0);
            list.markStaleAndRefresh();
            break;
        case ImportOutcome::UnexpectedEnd:
        case ImportOutcome::BadFormat:
        case ImportOutcome::WriteFailed:
            prompts.errorBox(importErrorText(result));
            break;
        case ImportOutcome::Cancelled:
            break;
    }
    if (result.replacedCharacters > 0) {
        platform::MessageRequest box;
        box.caption = platform::loadString(platform::text::kWarning);
        box.text = replacedCharactersText(result);
        box.buttons = platform::Buttons::Ok;
        box.icon = platform::Icon::Warning;
        prompts.message(box);
    }
    return result;
}

}  // namespace data
