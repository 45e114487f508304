/*
 * Takes jokes from an import, puts them into the table and keeps the account of what happened in
 * the ImportResult. ImportLines supplies the lines and, once next returns false, stopped tells a
 * failure from a normal end. Both store methods first leave out duplicates, then settle the type
 * and go on to append, which numbers, fits and writes the joke. A false from store means that the
 * import has to stop, with outcome already set.
 */
#include "data/exchange/import_sink.h"

#include <algorithm>
#include <limits>

#include "data/duplicates.h"
#include "data/joke_record.h"
#include "data/type_names.h"
#include "platform/code_page.h"

namespace data {

// Blanks and tabs around the digits are allowed, signs and inner blanks are not. " 007 " gives 7,
// while "0", "-3" and "1 2" give nothing.
std::optional<long> jokeNumberOf(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // What NUMB (ten digits) and a long hold.
    constexpr long long kLargest =
        std::min<long long>(std::numeric_limits<long>::max(), 9'999'999'999LL);
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
        // Checking after each digit keeps number from overflowing, however long the text is. Where
        // long has 32 bits, the limit is 2147483647.
        if (number > kLargest) return std::nullopt;
    }
    if (number < 1) return std::nullopt;
    return static_cast<long>(number);
}

bool ImportLines::next(std::string& line) {
    m_read = m_reader.next(line);
    // Copied after every read, so the count is right wherever the import stops.
    m_result.linesReadAsWindows1252 = m_reader.linesReadAsWindows1252();
    return m_read == platform::TextLineReader::Read::Line;
}

std::optional<ImportOutcome> ImportLines::stopped() const {
    switch (m_read) {
        case platform::TextLineReader::Read::TooLong:
            return ImportOutcome::TooLong;
        case platform::TextLineReader::Read::StrayEndMark:
            return ImportOutcome::StrayEndMark;
        case platform::TextLineReader::Read::Failed:
            return ImportOutcome::Unreadable;
        default:
            return std::nullopt;
    }
}

JokeSink::JokeSink(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                   const ImportOptions& options, ImportResult& result,
                   const ImportProgress& progress, long long totalBytes)
    : m_table(table),
      m_fields(fields),
      m_typeNames(typeNames),
      m_options(options),
      m_result(result),
      m_progress(progress),
      m_total(totalBytes) {}

int JokeSink::typeOf(std::string_view typeName, long line) {
    const int index = m_typeNames.indexOfName(typeName);
    if (index >= 0) return index;
    // Names with the same key share one entry in unknownTypes, shown in the form first met. The
    // map holds the entry's index: the first unknown name gets 0, the second 1.
    std::string key = TypeNames::matchKey(typeName);
    auto [known, added] = m_unknown.try_emplace(std::move(key), m_result.unknownTypes.size());
    if (added) {
        m_result.unknownTypes.push_back({TypeNames::storedForm(typeName), {}, {}});
    }
    m_result.unknownTypes[known->second].lines.add(line);
    // The record number is not known before the joke is written, so append adds it to this entry
    // later.
    m_jokeUnknown = known->second;
    return 0;
}

bool JokeSink::leftOut(const Joke& joke) {
    if (m_options.duplicates == nullptr ||
        !m_options.duplicates->isDuplicate(m_table, m_fields, joke.text))
        return false;
    ++m_result.duplicatesLeftOut;
    return true;
}

bool JokeSink::store(Joke& joke, std::string_view typeName, JokeLines lines, long long done,
                     const ReplacedLinesNoter& noteReplaced) {
    // The sink serves many jokes; without the reset a joke of known type would be listed under the
    // unknown type of an earlier one.
    m_jokeUnknown.reset();
    // True lets the import go on. As this comes before typeOf, a joke left out does not report its
    // type as unknown.
    if (leftOut(joke)) return true;
    if (m_options.type) {
        joke.type = *m_options.type;
    } else {
        joke.type = typeOf(typeName, lines.type);
    }
    return append(joke, lines, done, noteReplaced);
}

// For jokes whose type is already set: it stays unless the options name one type for all.
bool JokeSink::store(Joke& joke, JokeLines lines, long long done) {
    m_jokeUnknown.reset();
    if (leftOut(joke)) return true;
    if (m_options.type) joke.type = *m_options.type;
    return append(joke, lines, done, {});
}

bool JokeSink::append(Joke& joke, JokeLines lines, long long done,
                      const ReplacedLinesNoter& noteReplaced) {
    if (!m_options.keepNumbers) {
        // Numbers follow the jokes added, so those left out make no gaps: after three added jokes
        // the next is 4.
        joke.number = m_result.jokesAdded + 1;
    } else if (!m_numbers.insert(joke.number).second) {
        // insert refuses a number this import has already stored, and the joke is not written.
        m_result.outcome = ImportOutcome::BadRecord;
        m_result.line = lines.type;
        m_result.detail =
            "the number " + std::to_string(joke.number) + " is given to an earlier joke";
        return false;
    }
    if (fitTitle(m_table, m_fields, joke.title)) m_result.cutTitles.add(lines.title);
    const JokeWrite written = appendJoke(m_table, m_fields, joke, Subject::Zero);
    if (!written.ok()) {
        m_result.outcome = ImportOutcome::WriteFailed;
        m_result.line = lines.type;
        m_result.detail = written.status.message();
        return false;
    }
    if (!written.replaced.empty()) {
        m_result.replacedCharacters += static_cast<long>(written.replaced.size());
        platform::addDistinct(m_result.unstorable, written.replaced);
        // The noter can name the exact lines whose characters were replaced; without one, the
        // title's line stands for the joke.
        if (noteReplaced) {
            noteReplaced(joke, m_result.replacedLines);
        } else {
            m_result.replacedLines.add(lines.title);
        }
    }
    if (m_jokeUnknown) {
        m_result.unknownTypes[*m_jokeUnknown].records.push_back(m_table.currentRecord());
    }
    ++m_result.jokesAdded;
    // Told only after a successful write, so a joke that failed never enters the duplicate check.
    if (m_options.duplicates != nullptr) m_options.duplicates->letIn(m_table);
    // Progress is reported once per kImportProgressEvery jokes, and a false answer cancels. The
    // joke just written is already in the table and counted.
    if (m_progress && m_result.jokesAdded % kImportProgressEvery == 0 &&
        !m_progress(done, m_total, m_result.jokesAdded)) {
        m_result.outcome = ImportOutcome::Cancelled;
        return false;
    }
    return true;
}

}  // namespace data
