// Jokes told twice: groups of jokes whose texts are the same once case,
// blanks, line breaks and punctuation are set aside (comparableWords), and
// on request also texts that are nearly the same (a typo, a few words
// changed). And the screen that import and append use to leave such copies
// out.
//
// Near copies are found without comparing every pair: each text gets a
// MinHash signature of its five-character shingles, cut into bands; texts
// that agree on a whole band are candidates, and a candidate pair is
// grouped when its likeness, one less the share of characters an edit must
// change (Levenshtein distance over the longer length), reaches the
// threshold. Texts that are the same count as one text there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xbase/xbase.h"

namespace data {

struct JokeFields;

struct DuplicateGroup {
    std::vector<long> numbers;  // the jokes' numbers, lowest first
    int likeness = 100;         // percent: the least likeness that joined the group
};

struct DuplicateSearch {
    bool near = false;  // also texts nearly the same
    int likeness = 90;  // percent, for near copies: 50 to 100
    // Called now and then with the records done and their count; false stops.
    std::function<bool(long done, long total)> progress;
};

struct DuplicateReport {
    xbase::Status status;                // why the search stopped (cancelled: Refused)
    std::vector<DuplicateGroup> groups;  // ordered by their lowest number
};

// The groups of the table's jokes (records marked deleted are no jokes). A
// text without words (empty, or punctuation alone) is no copy of another.
// The table is left on the record it stood on.
DuplicateReport findDuplicates(xbase::Table& table, const JokeFields& fields,
                               const DuplicateSearch& search = {});

// The likeness of two comparableWords texts in percent, rounded down, or
// below `atLeast` (any value) when it is below it: the work stops early.
int textLikeness(std::string_view a, std::string_view b, int atLeast = 0);

// Leaves out incoming jokes whose text duplicates (as findDuplicates groups
// them, without near copies) one already in the table or one let in before.
class DuplicateScreen {
  public:
    // Learns the texts of the jokes table holds now.
    void learn(xbase::Table& table, const JokeFields& fields);
    // Whether text duplicates a joke of table that was learnt or let in.
    // Moves the table when it must read a joke to be sure.
    bool isDuplicate(xbase::Table& table, const JokeFields& fields, std::string_view text);
    // The joke on table's current record was let in with the text last asked about.
    void letIn(const xbase::Table& table);

  private:
    std::unordered_multimap<std::uint64_t, long> m_records;  // text hash to record number
    std::uint64_t m_pendingHash = 0;
    bool m_pendingWords = false;
};

}  // namespace data
