// The filter as you type: the jokes whose title or text holds every word
// typed, each as part of one of their words, without regard to case or
// accents ("cafe" finds "Café", "knock who" finds "Knock knock. Who's
// there?"). Words are as comparableWords makes them, accents ignored.
//
// The index learns the words of every joke once and follows the table's
// changes: a joke written or added since is read again alone and compared
// beside the index (a pack, or many changes, build it again), so that a
// keystroke costs what the words typed match, not a reading of every joke.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "xbase/xbase.h"

namespace data {

struct JokeFields;

// The typed text's words as the filter compares them; none for a text
// without words, which filters nothing.
std::vector<std::string> filterWords(std::string_view typed);

// Records as a bit each: bit r of word r / 64 for record r + 1.
class RecordSet {
  public:
    RecordSet() = default;
    explicit RecordSet(long records, bool all = false);
    bool has(long record) const {
        const auto at = static_cast<std::size_t>(record - 1);
        return record >= 1 && at / 64 < m_bits.size() && (m_bits[at / 64] >> (at % 64) & 1) != 0;
    }
    void add(long record) {
        const auto at = static_cast<std::size_t>(record - 1);
        m_bits[at / 64] |= std::uint64_t{1} << (at % 64);
    }
    void flip(long record) {
        const auto at = static_cast<std::size_t>(record - 1);
        m_bits[at / 64] ^= std::uint64_t{1} << (at % 64);
    }
    void unite(const RecordSet& other);
    void intersect(const RecordSet& other);
    long count() const;

  private:
    std::vector<std::uint64_t> m_bits;
};

class QuickFilterIndex {
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

  public:
    // Whether the index holds the words of table as it is now.
    bool isCurrent(const xbase::Table& table) const;
    // Learns the words of every joke of table (title and text).
    void build(xbase::Table& table, const JokeFields& fields);
    // Learns those of up to `records` more jokes, going on from the last
    // call unless the table changed since (then it starts again), so that
    // idle moments build the index before the first key is typed. True when
    // the index is current.
    bool buildSome(xbase::Table& table, const JokeFields& fields, long records);
    // The records that hold every one of words (filterWords), for a current index.
    RecordSet matching(const std::vector<std::string>& words) const;

  private:
    // The jokes written or added since the index was built: their words now.
    struct Rewritten {
        long record;
        std::string words;  // comparableWords; empty for a deleted record
    };
    struct Postings {
        std::vector<std::uint32_t> records;  // ascending, until they are many
        RecordSet dense;                     // then a bit each
        bool isDense = false;
    };
    void note(std::uint32_t word, std::uint32_t record);
    void start(xbase::Table& table);
    void learn(std::string_view words, std::uint32_t record);
    // Takes in the table's changes since a complete build; false when they
    // cannot be followed (a pack, too many), and the index must start again.
    bool followChanges(xbase::Table& table, const JokeFields& fields);

    const xbase::Table* m_table = nullptr;
    std::string m_path;
    std::uint64_t m_changeCount = 0;  // the table's, when the last records were read
    long m_records = 0;
    long m_next = 1;  // the next record to read; past m_records when complete
    std::unordered_map<std::string, std::uint32_t, WordHash, std::equal_to<>> m_ids;
    std::vector<std::string> m_words;         // every word once
    std::vector<Postings> m_postings;         // by word
    std::vector<std::uint32_t> m_lastRecord;  // by word: the last record noted
    std::vector<Rewritten> m_rewritten;       // by record, ascending
};

// The filter of one list: the words typed, the index, and the rows of the
// list's relation that pass, kept until the words, the relation or the
// table change.
class QuickFilter {
  public:
    // The text typed; true when its words differ from the last ones.
    bool setText(std::string_view typed);
    const std::vector<std::string>& words() const { return m_words; }
    bool active() const { return !m_words.empty(); }
    // Builds up to `records` more of the index (QuickFilterIndex::buildSome).
    bool warm(xbase::Table& table, const JokeFields& fields, long records) {
        return m_index.buildSome(table, fields, records);
    }
    // The relation was replaced: its rows are found again.
    void relationChanged() { m_rowsValid = false; }
    // The rows of relation (over table) that pass, in its order: indexes
    // for relationGoRow. REQUIRES: active().
    const std::vector<long>& rows(xbase::Table& table, const JokeFields& fields,
                                  xbase::Relation& relation);

  private:
    std::vector<std::string> m_words;
    QuickFilterIndex m_index;
    std::vector<long> m_rows;
    bool m_rowsValid = false;
    std::uint64_t m_rowsChange = 0;  // the table's change count they were found at
};

// Where the words of text (UTF-8) that the filter words match lie: byte
// ranges [first, second) of whole words, punctuation at their ends left
// out, in order.
std::vector<std::pair<std::size_t, std::size_t>> matchedWords(
    std::string_view text, const std::vector<std::string>& words);

}  // namespace data
