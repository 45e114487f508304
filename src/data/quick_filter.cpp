/*
 * Finds the jokes whose title and text hold every typed word, each as a part of some word, with
 * accents ignored. An index lists the records of each distinct word; it is built in portions, and
 * jokes written after it was complete are kept beside it with their current words until there are
 * too many. A search unites the records of all indexed words that contain a typed word, intersects
 * these sets over the typed words, then corrects the result for the rewritten jokes. The filter
 * turns the passing records into row positions of a relation and keeps them for later calls. The
 * last function finds the matching words in a text by the same comparison.
 */
#include "data/quick_filter.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "data/joke_record.h"
#include "data/joke_words.h"
#include "data/table_text.h"
#include "platform/character_class.h"
#include "platform/utf8.h"

namespace data {

namespace {

// A word found in more than one record in this many keeps a bit a record.
constexpr long kDenseShare = 32;
// The jokes written since the index was built that are compared beside it,
// at most; past this many the index is built again.
constexpr std::size_t kMostRewritten = 4096;

// The title and text of the joke on the table's current record as the
// filter compares them.
void comparableWordsOfJoke(xbase::Table& table, const JokeFields& fields, std::string& joke,
                           std::string& words) {
    joke = table.readString(fields.titl);
    // The blank keeps the last word of the title and the first of the text from joining into one.
    joke += ' ';
    const char* memo = table.memoPointer(fields.text);
    const long length = table.memoLength(fields.text);
    if (memo != nullptr && length > 0) joke.append(memo, static_cast<std::size_t>(length));
    // The table's own bytes serve as they are while they are ASCII.
    if (!asciiComparableWords(joke, words)) {
        words = comparableWords(fromTableText(&table, joke), Accents::Ignored);
    }
}

// Whether each typed word is part of one of the words.
bool holdsEveryWord(std::string_view words, const std::vector<std::string>& typed) {
    // Must test as matching() does, by part of a word, or a joke would pass or fail differently
    // once it was rewritten.
    const std::vector<std::string_view> split = splitWords(words);
    return std::all_of(typed.begin(), typed.end(), [&](const std::string& word) {
        return std::any_of(split.begin(), split.end(), [&](std::string_view w) {
            return w.find(word) != std::string_view::npos;
        });
    });
}

}  // namespace

// Splits after folding, so words that differ only in accents become one. Repeats are dropped and
// the first order is kept: "joke jo joke" gives "joke" and "jo".
std::vector<std::string> filterWords(std::string_view typed) {
    std::vector<std::string> words;
    const std::string comparable = comparableWords(typed, Accents::Ignored);
    for (std::string_view word : splitWords(comparable)) {
        if (std::find(words.begin(), words.end(), word) == words.end()) words.emplace_back(word);
    }
    return words;
}

// One bit a record, in 64-bit units rounded up: 70 records take (70 + 63) / 64 = 2 units.
RecordSet::RecordSet(long records, bool all)
    : m_bits(static_cast<std::size_t>((records + 63) / 64), all ? ~std::uint64_t{0} : 0) {
    // Clears the bits past the last record, which count() would otherwise include: for 70 records
    // the last unit keeps 70 % 64 = 6 bits. A multiple of 64 fills its last unit, and an empty set
    // has none to touch.
    if (all && records % 64 != 0) m_bits.back() = (std::uint64_t{1} << (records % 64)) - 1;
}

// Keeps this set's size. The other may be shorter, as a dense set made before records were added
// is.
void RecordSet::unite(const RecordSet& other) {
    for (std::size_t i = 0; i < m_bits.size() && i < other.m_bits.size(); ++i) {
        m_bits[i] |= other.m_bits[i];
    }
}

void RecordSet::intersect(const RecordSet& other) {
    for (std::size_t i = 0; i < m_bits.size(); ++i) {
        // Records past the end of the other set count as not in it.
        m_bits[i] &= i < other.m_bits.size() ? other.m_bits[i] : 0;
    }
}

long RecordSet::count() const {
    long total = 0;
    for (std::uint64_t bits : m_bits) total += std::popcount(bits);
    return total;
}

// The path is compared besides the address, since a new table can lie where a closed one was. An
// index still being built is not current.
bool QuickFilterIndex::isCurrent(const xbase::Table& table) const {
    return m_table == &table && m_path == table.path() && m_changeCount == table.changeCount() &&
           m_records == table.recordCount() && m_next > m_records;
}

void QuickFilterIndex::note(std::uint32_t word, std::uint32_t record) {
    // Works because a joke's words are all noted before the next joke's. It also keeps each list
    // rising and free of repeats.
    if (m_lastRecord[word] == record) return;  // a word twice in one joke
    m_lastRecord[word] = record;
    Postings& postings = m_postings[word];
    if (postings.isDense) {
        postings.dense.add(record);
        return;
    }
    postings.records.push_back(record);
    // A list entry takes 32 bits, so past one record in 32 a bit for each record is smaller. With
    // 3200 records the limit is 3200 / 32 + 1 = 101, and the 102nd entry makes the word dense.
    if (static_cast<long>(postings.records.size()) > m_records / kDenseShare + 1) {
        postings.dense = RecordSet(m_records);
        for (std::uint32_t r : postings.records) postings.dense.add(r);
        // Swapping with an empty vector gives the memory back, which clear() need not do.
        std::vector<std::uint32_t>().swap(postings.records);
        postings.isDense = true;
    }
}

void QuickFilterIndex::start(xbase::Table& table) {
    m_table = &table;
    m_path = table.path();
    m_records = table.recordCount();
    // Records count from 1. An empty table is thus complete at once, as 1 is greater than 0.
    m_next = 1;
    m_words.clear();
    m_postings.clear();
    m_lastRecord.clear();
    m_ids.clear();
    m_rewritten.clear();
}

// Brings a complete index up to date without reading the whole table. After false, entries may be
// half updated; that does no harm, because buildSome() then starts a complete but outdated index
// afresh, which clears them.
bool QuickFilterIndex::followChanges(xbase::Table& table, const JokeFields& fields) {
    std::vector<xbase::RecordChange> changes;
    if (m_table != &table || m_path != table.path() || m_next <= m_records ||
        !table.changesSince(m_changeCount, changes))
        return false;
    std::vector<long> written;
    for (const xbase::RecordChange& change : changes) {
        if (change.kind != xbase::RecordChange::Kind::Written) return false;  // a pack
        written.push_back(change.record);
    }
    const long records = table.recordCount();
    KeepRecord keep(table);
    std::string joke;
    std::string words;
    for (const long record : written) {
        if (record < 1 || record > records || table.goRecord(record) != 0) return false;
        // A deleted joke is entered with no words, since the index still lists it under its old
        // ones and matching() must take it out.
        words.clear();
        if (!table.isDeleted()) comparableWordsOfJoke(table, fields, joke, words);
        // The entries stay sorted by record with one for each, so a joke written again replaces
        // its earlier words.
        const auto at =
            std::lower_bound(m_rewritten.begin(), m_rewritten.end(), record,
                             [](const Rewritten& r, long number) { return r.record < number; });
        if (at != m_rewritten.end() && at->record == record) {
            at->words = words;
        } else {
            m_rewritten.insert(at, {record, words});
        }
    }
    if (m_rewritten.size() > kMostRewritten) return false;
    // Read after the records: reading brings the table's pending changes to its files.
    m_changeCount = table.changeCount();
    // Added records raise the count. They are found through their rewritten entries, not through
    // the word lists.
    m_records = records;
    m_next = m_records + 1;
    return true;
}

// A word's id is its position in the words, the postings and the last records alike, so the three
// must grow together. The last record starts at 0, a number no record has.
void QuickFilterIndex::learn(std::string_view words, std::uint32_t record) {
    for (std::string_view word : splitWords(words)) {
        auto found = m_ids.find(word);
        if (found == m_ids.end()) {
            found =
                m_ids.emplace(std::string(word), static_cast<std::uint32_t>(m_words.size())).first;
            m_words.emplace_back(word);
            m_postings.emplace_back();
            m_lastRecord.push_back(0);
        }
        note(found->second, record);
    }
}

// Reads at most the given number of records and gives true once the index is complete and current.
// Call it again until then; a build under way goes on where it stopped as long as the table is
// unchanged.
bool QuickFilterIndex::buildSome(xbase::Table& table, const JokeFields& fields, long records) {
    if (isCurrent(table) || followChanges(table, fields)) return true;
    if (m_table != &table || m_path != table.path() || m_records != table.recordCount() ||
        m_changeCount != table.changeCount() || m_next > m_records) {
        start(table);
    }
    KeepRecord keep(table);
    std::string joke;
    std::string words;
    // For 2500 records in portions of 1000, the calls end at 1000, 2000 and 2500.
    const long last = std::min(m_records, m_next + records - 1);
    for (; m_next <= last; ++m_next) {
        if (table.goRecord(m_next) != 0) break;
        if (table.isDeleted()) continue;
        comparableWordsOfJoke(table, fields, joke, words);
        learn(words, static_cast<std::uint32_t>(m_next));
    }
    if (m_next <= last) m_next = m_records + 1;  // the table ends early: what is there is read
    // Read after the records: reading brings the table's pending changes to its files.
    m_changeCount = table.changeCount();
    if (m_next > m_records) {
        // Both serve only while words are learned, so their memory is freed. After this, learn()
        // and note() must not run before start().
        std::vector<std::uint32_t>().swap(m_lastRecord);
        decltype(m_ids)().swap(m_ids);
    }
    return isCurrent(table);
}

void QuickFilterIndex::build(xbase::Table& table, const JokeFields& fields) {
    while (!buildSome(table, fields, 1L << 20)) {
    }
}

RecordSet QuickFilterIndex::matching(const std::vector<std::string>& words) const {
    RecordSet result(m_records, true);
    for (const std::string& typed : words) {
        // Collects the records of every indexed word containing this typed one: "cat" takes those
        // of "cat" and of "concatenate". Typed words must all be met, hence the intersection after
        // it.
        RecordSet holding(m_records);
        for (std::size_t w = 0; w < m_words.size(); ++w) {
            if (m_words[w].find(typed) == std::string::npos) continue;
            const Postings& postings = m_postings[w];
            if (postings.isDense) {
                holding.unite(postings.dense);
            } else {
                for (std::uint32_t record : postings.records) holding.add(record);
            }
        }
        result.intersect(holding);
    }
    // A joke written since the index was built passes by its words now.
    for (const Rewritten& rewritten : m_rewritten) {
        if (rewritten.record > m_records) continue;
        const bool holds = !rewritten.words.empty() && holdsEveryWord(rewritten.words, words);
        // Corrects both ways. If joke 7 changed from "cat" to "dog", its old entry lets it pass
        // for "cat" and the flip takes it out; for "dog" the flip brings it in.
        if (holds != result.has(rewritten.record)) result.flip(rewritten.record);
    }
    return result;
}

bool QuickFilter::setText(std::string_view typed) {
    std::vector<std::string> words = filterWords(typed);
    // Typing that leaves the same words, such as "cat cat" after "cat", keeps the rows found
    // before.
    if (words == m_words) return false;
    m_words = std::move(words);
    m_rowsValid = false;
    return true;
}

const std::vector<long>& QuickFilter::rows(xbase::Table& table, const JokeFields& fields,
                                           xbase::Relation& relation) {
    // First the relation: bringing it up to date writes the table's pending changes.
    const std::vector<std::uint32_t>& records = relation.relationRecords();
    if (m_rowsValid && m_rowsChange == table.changeCount() && m_index.isCurrent(table)) {
        return m_rows;
    }
    if (!m_index.isCurrent(table)) m_index.build(table, fields);
    const RecordSet passing = m_index.matching(m_words);
    m_rows.clear();
    for (std::size_t row = 0; row < records.size(); ++row) {
        // Rows are positions in the relation, from 0, not record numbers: for records 5, 2, 9 with
        // 2 and 9 passing, the rows are 1 and 2. The reference returned is to a member that a
        // later call may refill.
        if (passing.has(records[row])) m_rows.push_back(static_cast<long>(row));
    }
    m_rowsValid = true;
    m_rowsChange = table.changeCount();
    return m_rows;
}

// Gives byte spans, start and one past the end, of whole words even where only a part matched. In
// "(concat), he" the word "cat" gives the span 1 to 7, without brackets and comma.
std::vector<std::pair<std::size_t, std::size_t>> matchedWords(
    std::string_view text, const std::vector<std::string>& words) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    if (words.empty()) return spans;
    const auto classAt = [&](std::size_t at, std::size_t& next) {
        const char32_t c = platform::decodeUtf8(text, next = at);
        // Bytes that are not valid UTF-8 count as part of a word, so they neither split it nor are
        // trimmed from its ends.
        return c == platform::kInvalidUtf8 ? platform::CharacterClass::Word
                                           : platform::characterClass(c);
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = 0;
        if (classAt(at, next) == platform::CharacterClass::Blank) {
            at = next;
            continue;
        }
        // A run of anything but blanks, and the words in it without the
        // punctuation at its ends.
        std::size_t end = at;
        std::size_t first = std::string_view::npos;
        std::size_t last = at;
        while (end < text.size()) {
            const platform::CharacterClass kind = classAt(end, next);
            if (kind == platform::CharacterClass::Blank) break;
            if (kind == platform::CharacterClass::Word) {
                if (first == std::string_view::npos) first = end;
                // Moves on at word characters only, so punctuation inside a word, as in "don't",
                // stays within the span while that at the end falls away.
                last = next;
            }
            end = next;
        }
        if (first != std::string_view::npos) {
            // Only the copy is folded. The span keeps the offsets of the original text, even where
            // folding changes the length.
            const std::string folded =
                comparableWords(text.substr(first, last - first), Accents::Ignored);
            const bool matched = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
                return folded.find(w) != std::string::npos;
            });
            if (matched) spans.emplace_back(first, last);
        }
        at = end;
    }
    return spans;
}

}  // namespace data
