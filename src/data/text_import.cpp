#include "data/text_import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "data/data_texts.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/open_database.h"
#include "data/table_text.h"
#include "data/type_names.h"
#include "platform/code_page.h"
#include "platform/prompts.h"
#include "platform/strings.h"

namespace data {

namespace {

constexpr std::string_view kTypeTag = "Type";
constexpr std::string_view kTitleTag = "Title";
constexpr std::string_view kTextTag = "Text";
constexpr std::string_view kMemoTag = "Memo";

// Blocks between two progress reports.
constexpr long kProgressEvery = 512;

// The lines of a file's bytes as UTF-8, one at a time, so that only the
// file and the block under way are ever in memory.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : m_bytes(bytes), m_total(bytes.size()) {
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        // The mark never becomes text, even in a file that is not UTF-8 after it.
        if (m_bytes.substr(0, kBom.size()) == kBom) m_bytes.remove_prefix(kBom.size());
        // Read in text mode, as the format has always been, a file ends at
        // Ctrl+Z: DOS editors put one after the last line.
        m_bytes = m_bytes.substr(0, m_bytes.find('\x1A'));
        m_utf8 = platform::isValidUtf8(m_bytes);
    }

    // The next line without its line end; false at the end of the file.
    bool next(std::string& line) {
        if (m_at >= m_bytes.size()) return false;
        const std::size_t end = m_bytes.find('\n', m_at);
        std::string_view raw;
        if (end == std::string_view::npos) {
            raw = m_bytes.substr(m_at);  // a last line without LF keeps everything
            m_at = m_bytes.size();
        } else {
            raw = m_bytes.substr(m_at, end - m_at);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            m_at = end + 1;
        }
        ++m_line;
        if (m_utf8) {
            line.assign(raw);
        } else {
            line = platform::fromCp1252(raw);
        }
        return true;
    }

    long line() const { return m_line; }
    long long done() const { return static_cast<long long>(m_total - (m_bytes.size() - m_at)); }
    long long total() const { return static_cast<long long>(m_total); }

  private:
    std::string_view m_bytes;
    std::size_t m_total;
    std::size_t m_at = 0;
    bool m_utf8 = true;
    long m_line = 0;
};

// The line of a joke's first character that the table could not hold.
// The title is on titleLine, the text starts on the line after it and the
// memo after the text's last line and the memo tag; each text line ends
// in CR LF.
long firstUnstorableLine(const xbase::Table& table, const Joke& joke, long titleLine) {
    if (!toTableText(&table, joke.title).complete()) return titleLine;
    long line = titleLine + 2;
    for (const std::string* lines : {&joke.text, &joke.memo}) {
        for (std::size_t at = 0; at < lines->size(); ++line) {
            const std::size_t end = lines->find("\r\n", at);
            if (!toTableText(&table, std::string_view(*lines).substr(at, end - at)).complete())
                return line;
            at = end + 2;
        }
        ++line;  // the memo tag
    }
    return titleLine;  // not reached: a joke that lost a character has it on a line
}

// The lines up to the tag line (which is read but not kept), each ended by
// CR LF. False when the file ended first.
bool collectUntil(LineReader& reader, std::string_view tag, std::string& lines) {
    lines.clear();
    std::string line;
    while (reader.next(line)) {
        if (line == tag) return true;
        lines += line;
        lines += "\r\n";
    }
    return false;
}

ImportResult importLines(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                         LineReader& reader, const ImportProgress& progress) {
    ImportResult result;
    auto finish = [&](ImportOutcome outcome) {
        result.outcome = outcome;
        if (outcome == ImportOutcome::UnexpectedEnd || outcome == ImportOutcome::BadFormat) {
            result.line = reader.line();
        }
        return result;
    };

    std::string current;
    if (!reader.next(current)) return finish(ImportOutcome::EmptyFile);
    std::string typeLine;
    std::string line;
    Joke joke;
    for (long number = 1;; ++number) {
        if (current != kTypeTag) return finish(ImportOutcome::BadFormat);
        if (!reader.next(typeLine)) return finish(ImportOutcome::UnexpectedEnd);
        if (!reader.next(line)) return finish(ImportOutcome::UnexpectedEnd);
        if (line != kTitleTag) return finish(ImportOutcome::BadFormat);
        if (!reader.next(joke.title)) return finish(ImportOutcome::UnexpectedEnd);
        const long titleLine = reader.line();
        if (!reader.next(line)) return finish(ImportOutcome::UnexpectedEnd);
        if (line != kTextTag) return finish(ImportOutcome::BadFormat);

        // The text must end at the memo tag; the notes end at the next
        // block's type tag line, or at the end of the file.
        if (!collectUntil(reader, kMemoTag, joke.text)) return finish(ImportOutcome::BadFormat);
        const bool atEnd = !collectUntil(reader, kTypeTag, joke.memo);
        if (!atEnd) current = kTypeTag;

        // The block is whole: only now does it become a record.
        joke.number = number;
        joke.type = importTypeOf(typeNames, typeLine);
        const JokeWrite written = appendJoke(table, fields, joke, Subject::Zero);
        if (!written.ok()) {
            result.detail = written.status.message();
            return finish(ImportOutcome::WriteFailed);
        }
        if (!written.replaced.empty()) {
            if (result.replacedCharacters == 0)
                result.firstReplacedLine = firstUnstorableLine(table, joke, titleLine);
            result.replacedCharacters += static_cast<long>(written.replaced.size());
        }
        ++result.jokesAdded;

        if (atEnd) return finish(ImportOutcome::Imported);
        if (progress && result.jokesAdded % kProgressEvery == 0 &&
            !progress(reader.done(), reader.total(), result.jokesAdded)) {
            return finish(ImportOutcome::Cancelled);
        }
    }
}

}  // namespace

// A type name that is not in the list does not stop the import: the negative index becomes type 0.
int importTypeOf(const TypeNames& typeNames, std::string_view typeLine) {
    const int index = typeNames.indexOfName(typeLine);
    return index < 0 ? 0 : index;
}

ImportResult importTaggedBytes(xbase::Table& table, const JokeFields& fields,
                               const TypeNames& typeNames, std::string_view bytes,
                               const ImportProgress& progress) {
    LineReader reader(bytes);
    return importLines(table, fields, typeNames, reader, progress);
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
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error) bytes.reserve(static_cast<std::size_t>(size));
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

    return importTaggedBytes(table, fields, typeNames, bytes, progress);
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

// Pairs busy(true) with busy(false) over a scope, also when the scope is left by an exception. It
// keeps a reference, so the function passed in must outlive it; an empty one is skipped.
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

    if (!database.newDatabaseCommand() || database.jokeTable() == nullptr) return stopped;

    platform::FileDialogRequest request;
    request.title = platform::loadString(platform::text::kImportFromTextFile);
    request.filters = {{"Text Files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}};
    request.pathMustExist = true;
    request.fileMustExist = true;
    request.noReadOnlyReturn = true;
    request.onlyRead = true;
    const platform::FileDialogResult chosen = prompts.fileDialog(request);
    if (!chosen.accepted) return stopped;  // the new, empty database stays open

    ImportResult result;
    {
        BusyScope busy(hooks.busy);
        result = importTaggedText(*database.jokeTable(), database.fields(), typeNames, chosen.path,
                                  hooks.progress);
    }

    switch (result.outcome) {
        case ImportOutcome::CannotOpen:
            texts::showFileDoesNotExist(prompts, chosen.path);
            database.setSaved(false);
            list.markStaleAndRefresh();
            break;
        case ImportOutcome::EmptyFile:
            break;
        case ImportOutcome::Imported:
            database.setSaved(false);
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
