#include "data/duplicates.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "data/joke_record.h"
#include "data/joke_words.h"
#include "data/table_text.h"
#include "platform/utf8.h"

namespace data {

namespace {

constexpr long kProgressEvery = 4096;

// MinHash by one hash per shingle: its top bits choose one of kBins bins,
// each keeping the least value it saw. Bands of kRows bins: two texts of
// shingle resemblance J agree on a band with chance J^kRows, so on some
// band with 1 - (1 - J^6)^21: 84% at J = 0.66 (about what 90% likeness
// leaves of a short joke's shingles), 0.0000015% at J = 0.03 (two unrelated
// texts of one small vocabulary).
constexpr int kShingle = 5;
constexpr int kBinBits = 7;
constexpr int kBins = 1 << kBinBits;
constexpr int kRows = 6;
constexpr int kBands = 21;

std::uint64_t mixed(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// A text's words as 128 bits: two texts that are not the same agree on all
// of them with a chance of 2^-128, so a search compares keys, not texts.
struct TextKey {
    std::uint64_t high;
    std::uint64_t low;
    friend bool operator==(const TextKey&, const TextKey&) = default;
    friend auto operator<=>(const TextKey&, const TextKey&) = default;
};

TextKey textKey(std::string_view words) {
    std::uint64_t high = 0x243f6a8885a308d3ULL ^ words.size();
    std::uint64_t low = 0x13198a2e03707344ULL;
    const auto step = [&](std::uint64_t word) {
        high = (high ^ word) * 0x9e3779b97f4a7c15ULL;
        high = high << 31 | high >> 33;
        low = (low ^ word) * 0xc2b2ae3d27d4eb4fULL;
        low = low << 29 | low >> 35;
    };
    std::size_t at = 0;
    for (; at + 8 <= words.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, words.data() + at, 8);
        step(word);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, words.data() + at, words.size() - at);
    step(rest);
    return {mixed(high ^ mixed(low)), mixed(low + high)};
}

using Bands = std::array<std::uint32_t, kBands>;

Bands bandsOf(std::string_view words) {
    std::array<std::uint32_t, kBins> least;
    least.fill(UINT32_MAX);
    std::array<bool, kBins> seen{};
    const auto add = [&](std::uint64_t shingle) {
        const std::uint64_t h = mixed(shingle);
        const auto bin = static_cast<std::size_t>(h >> (64 - kBinBits));
        least[bin] = std::min(least[bin], static_cast<std::uint32_t>(h));
        seen[bin] = true;
    };
    if (words.size() < kShingle) {
        std::uint64_t whole = 0;
        for (char c : words) whole = whole << 8 | static_cast<unsigned char>(c);
        add(whole | std::uint64_t{words.size()} << 56);
    } else {
        std::uint64_t window = 0;
        constexpr std::uint64_t kMask = (std::uint64_t{1} << (8 * kShingle)) - 1;
        for (std::size_t i = 0; i < words.size(); ++i) {
            window = (window << 8 | static_cast<unsigned char>(words[i])) & kMask;
            if (i + 1 >= kShingle) add(window);
        }
    }
    // An empty bin borrows from the next one that is not, marked by the
    // distance, so that two short texts agree on it only when they agree there.
    for (int bin = 0; bin < kBins; ++bin) {
        if (seen[bin]) continue;
        for (int step = 1; step < kBins; ++step) {
            const int from = (bin + step) % kBins;
            if (seen[from]) {
                least[bin] = static_cast<std::uint32_t>(
                    mixed(least[from] + (static_cast<std::uint64_t>(step) << 32)));
                break;
            }
        }
    }
    Bands bands;
    for (int band = 0; band < kBands; ++band) {
        std::uint64_t h = static_cast<std::uint64_t>(band) << 40;
        for (int row = 0; row < kRows; ++row) {
            h = mixed(h ^ least[static_cast<std::size_t>(band * kRows + row)]);
        }
        bands[static_cast<std::size_t>(band)] = static_cast<std::uint32_t>(h);
    }
    return bands;
}

std::u32string characters(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t from = at;
        const char32_t c = platform::decodeUtf8(utf8, at);
        out += c == platform::kInvalidUtf8 ? 0xDC00 + static_cast<unsigned char>(utf8[from]) : c;
    }
    return out;
}

// The Levenshtein distance of a and b, 64 rows at a time by bit vectors
// (Myers, Hyyrö): one step per character of b and block of 64 of a.
std::size_t editDistance(std::u32string_view a, std::u32string_view b) {
    // What both share at either end costs nothing: a typo leaves little else.
    while (!a.empty() && !b.empty() && a.front() == b.front())
        a.remove_prefix(1), b.remove_prefix(1);
    while (!a.empty() && !b.empty() && a.back() == b.back()) a.remove_suffix(1), b.remove_suffix(1);
    if (a.empty() || b.empty()) return a.size() + b.size();

    // a's characters, each with the rows it stands on; one more for none of them.
    std::vector<char32_t> alphabet(a.begin(), a.end());
    std::sort(alphabet.begin(), alphabet.end());
    alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
    const std::size_t blocks = (a.size() + 63) / 64;
    std::vector<std::uint64_t> equal((alphabet.size() + 1) * blocks, 0);
    const auto letterOf = [&](char32_t c) {
        const auto at = std::lower_bound(alphabet.begin(), alphabet.end(), c);
        return at != alphabet.end() && *at == c ? static_cast<std::size_t>(at - alphabet.begin())
                                                : alphabet.size();
    };
    for (std::size_t row = 0; row < a.size(); ++row) {
        equal[letterOf(a[row]) * blocks + row / 64] |= std::uint64_t{1} << (row % 64);
    }

    std::vector<std::uint64_t> plus(blocks, ~std::uint64_t{0});
    std::vector<std::uint64_t> minus(blocks, 0);
    const std::uint64_t lastRow = std::uint64_t{1} << ((a.size() - 1) % 64);
    std::size_t distance = a.size();
    for (char32_t c : b) {
        const std::uint64_t* eqs = &equal[letterOf(c) * blocks];
        int in = 1;  // the first row's difference: one more for each character of b
        for (std::size_t block = 0; block < blocks; ++block) {
            std::uint64_t eq = eqs[block];
            const std::uint64_t pv = plus[block];
            const std::uint64_t mv = minus[block];
            const std::uint64_t inNegative = in < 0 ? 1 : 0;
            const std::uint64_t xv = eq | mv;
            eq |= inNegative;
            const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
            std::uint64_t ph = mv | ~(xh | pv);
            std::uint64_t mh = pv & xh;
            const std::uint64_t top = block + 1 == blocks ? lastRow : std::uint64_t{1} << 63;
            const int out = (ph & top ? 1 : 0) - (mh & top ? 1 : 0);
            ph = ph << 1 | (in > 0 ? 1 : 0);
            mh = mh << 1 | inNegative;
            plus[block] = mh | ~(xv | ph);
            minus[block] = ph & xv;
            in = out;
        }
        distance = static_cast<std::size_t>(static_cast<long long>(distance) + in);
    }
    return distance;
}

// The jokes that take part, in record order.
struct Entry {
    TextKey key;
    std::uint32_t record;
    long number;
};

class Groups {
  public:
    explicit Groups(std::size_t count) : m_parent(count), m_likeness(count, 100) {
        std::iota(m_parent.begin(), m_parent.end(), std::size_t{0});
    }
    std::size_t root(std::size_t i) {
        while (m_parent[i] != i) i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b, int likeness) {
        a = root(a);
        b = root(b);
        if (a == b) return;
        m_parent[b] = a;
        m_likeness[a] = std::min({m_likeness[a], m_likeness[b], likeness});
        m_joined = true;
    }
    int likeness(std::size_t i) { return m_likeness[root(i)]; }
    bool anyJoined() const { return m_joined; }

  private:
    std::vector<std::size_t> m_parent;
    std::vector<int> m_likeness;
    bool m_joined = false;
};

class TextReader {
  public:
    TextReader(xbase::Table& table, const JokeFields& fields) : m_table(table), m_fields(fields) {}
    // The comparable words of the joke on record, empty when it is gone.
    std::string wordsOf(std::uint32_t record) {
        if (m_table.goRecord(record) != 0) return {};
        return wordsHere();
    }
    std::string wordsHere() const {
        const char* memo = m_table.memoPointer(m_fields.text);
        const long length = m_table.memoLength(m_fields.text);
        if (memo == nullptr || length <= 0) return {};
        const std::string_view bytes(memo, static_cast<std::size_t>(length));
        std::string words;
        if (asciiComparableWords(bytes, words)) return words;
        return comparableWords(fromTableText(&m_table, bytes));
    }

  private:
    xbase::Table& m_table;
    const JokeFields& m_fields;
};

// Entries of one text are joined; the first of each text stays as the one
// near copies are looked for from.
void joinSameTexts(const std::vector<Entry>& entries, Groups& groups,
                   std::vector<bool>& represents) {
    std::vector<std::pair<TextKey, std::size_t>> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) order[i] = {entries[i].key, i};
    std::sort(order.begin(), order.end());
    for (std::size_t k = 1; k < order.size(); ++k) {
        if (order[k].first != order[k - 1].first) continue;
        groups.join(order[k - 1].second, order[k].second, 100);
        represents[order[k].second] = false;
    }
}

// Pairs that agree on two bands or more are compared: one band in common is
// too often chance (or two band values of 32 bits that meet), two nearly
// never, while 90% alike texts agree on about half the bands.
void joinNearTexts(const std::vector<Entry>& entries, const std::vector<Bands>& bands,
                   const std::vector<bool>& represents, int likeness, TextReader& reader,
                   Groups& groups) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bucket;
    std::vector<std::uint64_t> pairs;
    const auto pairOf = [](std::uint32_t a, std::uint32_t b) {
        return std::uint64_t{std::min(a, b)} << 32 | std::max(a, b);
    };
    for (std::size_t band = 0; band < kBands; ++band) {
        bucket.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (represents[i]) bucket.emplace_back(bands[i][band], static_cast<std::uint32_t>(i));
        }
        std::sort(bucket.begin(), bucket.end());
        for (std::size_t start = 0; start < bucket.size();) {
            std::size_t end = start + 1;
            while (end < bucket.size() && bucket[end].first == bucket[start].first) ++end;
            // Each to the first and to the one before: a group of like texts
            // is joined link by link.
            for (std::size_t k = start + 1; k < end; ++k) {
                pairs.push_back(pairOf(bucket[start].second, bucket[k].second));
                if (k > start + 1) pairs.push_back(pairOf(bucket[k - 1].second, bucket[k].second));
            }
            start = end;
        }
    }
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t k = 1; k < pairs.size(); ++k) {
        if (pairs[k] != pairs[k - 1] || (k >= 2 && pairs[k - 2] == pairs[k])) continue;
        const auto a = static_cast<std::size_t>(pairs[k] >> 32);
        const auto b = static_cast<std::size_t>(pairs[k] & 0xFFFFFFFFu);
        if (groups.root(a) == groups.root(b)) continue;
        const int alike = textLikeness(reader.wordsOf(entries[a].record),
                                       reader.wordsOf(entries[b].record), likeness);
        if (alike >= likeness) groups.join(a, b, alike);
    }
}

}  // namespace

int textLikeness(std::string_view a, std::string_view b, int atLeast) {
    if (a == b) return 100;
    const std::u32string x = characters(a);
    const std::u32string y = characters(b);
    const std::size_t longer = std::max(x.size(), y.size());
    const int floor = std::clamp(atLeast, 0, 100);
    const std::size_t limit = longer * static_cast<std::size_t>(100 - floor) / 100;
    const std::size_t shorter = std::min(x.size(), y.size());
    if (longer - shorter > limit) return floor - 1;  // the lengths alone say it
    const std::size_t distance = editDistance(x, y);
    if (distance > limit) return floor - 1;
    return static_cast<int>((longer - distance) * 100 / longer);
}

DuplicateReport findDuplicates(xbase::Table& table, const JokeFields& fields,
                               const DuplicateSearch& search) {
    DuplicateReport report;
    if (fields.text == nullptr) return report;
    KeepRecord keep(table);
    TextReader reader(table, fields);
    const long total = table.recordCount();
    std::vector<Entry> entries;
    std::vector<Bands> bands;
    for (long record = 1; record <= total; ++record) {
        if (search.progress && record % kProgressEvery == 0 && !search.progress(record, total)) {
            report.status = xbase::Status::refused("The search for duplicates was cancelled.");
            return report;
        }
        if (table.goRecord(record) != 0) break;
        if (table.isDeleted()) continue;
        const std::string words = reader.wordsHere();
        if (words.empty()) continue;
        entries.push_back(
            {textKey(words), static_cast<std::uint32_t>(record), table.readLong(fields.numb)});
        if (search.near) bands.push_back(bandsOf(words));
    }

    Groups groups(entries.size());
    std::vector<bool> represents(entries.size(), true);
    joinSameTexts(entries, groups, represents);
    if (search.near) {
        joinNearTexts(entries, bands, represents, std::clamp(search.likeness, 50, 100), reader,
                      groups);
    }
    if (!groups.anyJoined()) return report;

    std::vector<std::size_t> sizes(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) ++sizes[groups.root(i)];
    std::unordered_map<std::size_t, std::size_t> groupOfRoot;  // root to its place in found
    std::vector<DuplicateGroup> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t root = groups.root(i);
        if (sizes[root] < 2) continue;
        const auto [at, added] = groupOfRoot.try_emplace(root, found.size());
        if (added) found.push_back({{}, groups.likeness(root)});
        found[at->second].numbers.push_back(entries[i].number);
    }
    for (DuplicateGroup& group : found) std::sort(group.numbers.begin(), group.numbers.end());
    std::sort(found.begin(), found.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) {
        return a.numbers.front() < b.numbers.front();
    });
    report.groups = std::move(found);
    return report;
}

void DuplicateScreen::learn(xbase::Table& table, const JokeFields& fields) {
    if (fields.text == nullptr) return;
    KeepRecord keep(table);
    TextReader reader(table, fields);
    const long total = table.recordCount();
    for (long record = 1; record <= total; ++record) {
        if (table.goRecord(record) != 0) break;
        if (table.isDeleted()) continue;
        const std::string words = reader.wordsHere();
        if (!words.empty()) m_records.emplace(textKey(words).high, record);
    }
}

bool DuplicateScreen::isDuplicate(xbase::Table& table, const JokeFields& fields,
                                  std::string_view text) {
    const std::string words = comparableWords(text);
    m_pendingWords = !words.empty();
    if (!m_pendingWords) return false;
    m_pendingHash = textKey(words).high;
    TextReader reader(table, fields);
    const auto [first, last] = m_records.equal_range(m_pendingHash);
    for (auto it = first; it != last; ++it) {
        if (reader.wordsOf(static_cast<std::uint32_t>(it->second)) == words) return true;
    }
    return false;
}

void DuplicateScreen::letIn(const xbase::Table& table) {
    if (m_pendingWords && table.currentRecord() > 0) {
        m_records.emplace(m_pendingHash, table.currentRecord());
    }
    m_pendingWords = false;
}

}  // namespace data
