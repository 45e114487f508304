/*
 * Builds a list of jokes in memory from a fixed set of words and a seeded random generator, can
 * swap some words for Russian and German ones, and writes the list out as an xbase table, a tagged
 * text file, a fortune file or an SQLite table. The writers only read the list and share no
 * changing state, so they may run in any order, and each keeps the list's order. The table and the
 * SQLite copy keep the CR LF line breaks, while the two text formats drop the CR. Failures that a
 * writer detects come back as its returned string.
 */
#include "joke_generator.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

#include "xbase/xbase.h"

namespace bench {
namespace {

// No word here contains "cat", so a search for CAT finds only the jokes that generateJokes gives a
// "Cat"; a word such as "catalog" would change the rows counted. The words are plain ASCII and
// none is empty. Adding, removing or moving one changes the jokes a seed gives.
const char* const kWords[] = {
    "the",      "a",     "dog",      "walks",   "into",  "bar",        "and",      "asks",
    "for",      "water", "priest",   "rabbi",   "duck",  "pharmacist", "lawyer",   "doctor",
    "says",     "why",   "did",      "chicken", "cross", "road",       "because",  "knock",
    "who",      "there", "banana",   "orange",  "glad",  "didn't",     "penguin",  "fridge",
    "elephant", "tree",  "hide",     "good",    "moose", "ghost",      "boo",      "spirits",
    "teacher",  "pupil", "homework", "ate",     "my",    "robot",      "engineer", "bug",
};
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// Joins random words until the drawn length is reached, then cuts to exactly that length.
// minLength must be at least 1, since the last character is looked at after the cut.
std::string makeWords(std::mt19937_64& rng, std::size_t minLength, std::size_t maxLength,
                      bool lineBreaks) {
    std::uniform_int_distribution<std::size_t> lengthPick(minLength, maxLength);
    std::uniform_int_distribution<int> wordPick(0, kWordCount - 1);
    std::uniform_int_distribution<int> breakPick(0, 11);
    const std::size_t length = lengthPick(rng);
    std::string out;
    std::size_t lineStart = 0;
    while (out.size() < length) {
        if (!out.empty()) {
            // A line may end once it is longer than 40 bytes, with a chance of 1 in 12 at each gap
            // between words. The draw comes last in the test, so short lines and titles use up no
            // random number; reordering the test would change the jokes that follow.
            if (lineBreaks && out.size() - lineStart > 40 && breakPick(rng) == 0) {
                out += "\r\n";
                lineStart = out.size();
            } else {
                out += ' ';
            }
        }
        out += kWords[wordPick(rng)];
    }
    // The last word may be cut short: for a length of 20, "the priest walks into" has 21
    // characters and ends as "the priest walks int".
    out.resize(length);
    // The cut can fall between CR and LF; the lone CR left over becomes a full stop.
    if (out.back() == '\r') out.back() = '.';
    if (!out.empty() && out[0] == ' ') out[0] = 'A';
    return out;
}

}  // namespace

// All draws come from one generator in a fixed order: type, title, text, cat. An extra draw or a
// changed order gives different jokes from there on. count must not be negative, as it is cast to
// an unsigned size for reserve.
std::vector<GeneratedJoke> generateJokes(long count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> typePick(0, 7);
    std::uniform_int_distribution<int> catPick(0, 49);

    std::vector<GeneratedJoke> jokes;
    jokes.reserve(static_cast<std::size_t>(count));
    // Numbered in record order, as an import numbers them.
    for (long number = 1; number <= count; ++number) {
        GeneratedJoke joke;
        joke.number = number;
        joke.type = typePick(rng);
        joke.title = makeWords(rng, 20, 60, false);
        joke.title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(joke.title[0])));
        // The table pads titles with blanks, so a trailing blank would sort
        // there as it does not in the SQLite copy.
        while (joke.title.back() == ' ') joke.title.pop_back();
        // The upper limit of 796 leaves room for the four bytes of "Cat ", so a text stays within
        // 800.
        joke.text = makeWords(rng, 100, 796, true);
        if (catPick(rng) == 0) {
            // The cat goes in after the first blank of the text's second half, or at the very
            // start if there is none. Either way it stands as a word of its own, which
            // withWordsBeyondAscii relies on to find it.
            const std::size_t space = joke.text.find(' ', joke.text.size() / 2);
            joke.text.insert(space == std::string::npos ? 0 : space + 1, "Cat ");
        }
        jokes.push_back(std::move(joke));
    }
    return jokes;
}

std::vector<GeneratedJoke> withWordsBeyondAscii(std::vector<GeneratedJoke> jokes) {
    // Words of the list, each with one in other scripts: every third word
    // of a text is replaced where it is one of these.
    const std::pair<std::string_view, std::string_view> kOthers[] = {
        {"dog", "\u0441\u043E\u0431\u0430\u043A\u0430"},
        {"walks", "\u0438\u0434\u0451\u0442"},
        {"into", "\u0432"},
        {"bar", "\u0431\u0430\u0440"},
        {"and", "\u0438"},
        {"water", "\u0432\u043E\u0434\u0430"},
        {"priest", "Priester"},
        {"says", "sagt"},
        {"why", "warum"},
        {"road", "Stra\u00DFe"},
        {"because", "weil"},
        {"there", "dort dr\u00FCben"},
        {"good", "\u0445\u043E\u0440\u043E\u0448\u043E"},
        {"ghost", "\u043F\u0440\u0438\u0437\u0440\u0430\u043A"},
        {"teacher", "Lehrer \u00FCber"},
    };
    for (GeneratedJoke& joke : jokes) {
        std::string out;
        std::size_t at = 0;
        int word = 0;
        // Cuts the text at each blank, CR and LF and copies the separator unchanged, so line
        // breaks survive. Between CR and LF lies an empty piece, which also advances the count of
        // three.
        while (at < joke.text.size()) {
            std::size_t end = joke.text.find_first_of(" \r\n", at);
            if (end == std::string::npos) end = joke.text.size();
            std::string_view piece(joke.text.data() + at, end - at);
            // The cat is replaced wherever it stands and is left out of the count, so the same
            // jokes match a search for the Russian word.
            if (piece == "Cat") {
                piece = "\u041A\u043E\u0442";
            } else if (++word % 3 == 0) {
                for (const auto& [english, other] : kOthers) {
                    // The search runs on after a match, which is harmless as long as no
                    // replacement is itself a word of the left column.
                    if (piece == english) piece = other;
                }
            }
            out += piece;
            if (end < joke.text.size()) out += joke.text[end];
            at = end + 1;
        }
        // Replaced only after the loop, because the pieces are views into the old text.
        joke.text = std::move(out);
    }
    return jokes;
}

std::string writeJokeDatabase(const std::string& dbfPath, const std::vector<GeneratedJoke>& jokes,
                              xbase::TextEncoding encoding) {
    using xbase::FieldType;
    const std::vector<xbase::FieldDef> fields = {
        {"NUMB", FieldType::Numeric, 10, 0}, {"TYPE", FieldType::Numeric, 4, 0},
        {"SUBJ", FieldType::Numeric, 4, 0},  {"TITL", FieldType::Character, 254, 0},
        {"TEXT", FieldType::Memo, 10, 0},    {"MEMO", FieldType::Memo, 10, 0},
    };
    xbase::Engine engine;
    xbase::Status status;
    std::unique_ptr<xbase::Table> table = engine.createTable(dbfPath, fields, &status, encoding);
    if (!table) return status.message();
    const xbase::Field* numb = table->fieldByName("NUMB");
    const xbase::Field* type = table->fieldByName("TYPE");
    const xbase::Field* subj = table->fieldByName("SUBJ");
    const xbase::Field* titl = table->fieldByName("TITL");
    const xbase::Field* text = table->fieldByName("TEXT");
    for (const GeneratedJoke& joke : jokes) {
        // Each record is begun, blanked, filled and committed in that order; blanking after the
        // assignments would wipe them. MEMO is given no value and stays as blankRecord leaves it.
        if (table->beginAppend() != 0) return "beginAppend failed";
        table->recallRecord();
        table->blankRecord();
        table->assignLong(numb, joke.number);
        table->assignInt(type, joke.type);
        table->assignInt(subj, 0);
        table->assignString(titl, joke.title);
        table->assignMemo(text, joke.text);
        if (table->commitAppend() != 0) return "commitAppend failed";
    }
    // Closed explicitly so that a failure on closing reaches the caller.
    status = table->closeTable();
    return status.ok() ? std::string() : status.message();
}

std::string writeTaggedText(const std::string& path, const std::vector<GeneratedJoke>& jokes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file) return "cannot create " + path;
    static const char* const kTypeNames[] = {"Knock Knock", "Limerick",   "List",  "Other",
                                             "Pun",         "Ques & Ans", "Quote", "Story"};
    for (const GeneratedJoke& joke : jokes) {
        // The type is used as an index unchecked, so it must be 0 to 7, the range generateJokes
        // draws from; a new type needs a name here too.
        std::fprintf(file.get(), "Type\n%s\nTitle\n%s\nText\n", kTypeNames[joke.type],
                     joke.title.c_str());
        std::string text = joke.text;
        std::string lines;
        for (char c : text) {
            if (c != '\r') lines += c;
        }
        std::fprintf(file.get(), "%s\nMemo\n", lines.c_str());
    }
    // Flushed while the result can still be returned, since the unique_ptr discards what fclose
    // reports.
    return std::fflush(file.get()) == 0 ? std::string() : "write failed: " + path;
}

std::string writeFortuneFile(const std::string& path, const std::vector<GeneratedJoke>& jokes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file) return "cannot create " + path;
    bool first = true;
    for (const GeneratedJoke& joke : jokes) {
        // The separator is written before each entry but the first, so none follows the last.
        // fputs takes the percent sign literally, where fprintf would read it as a format.
        if (!first) std::fputs("%\n", file.get());
        first = false;
        std::string lines;
        for (char c : joke.text) {
            if (c != '\r') lines += c;
        }
        std::fprintf(file.get(), "%s\n", lines.c_str());
    }
    return std::fflush(file.get()) == 0 ? std::string() : "write failed: " + path;
}

std::string writeSqlite(const std::string& path, const std::vector<GeneratedJoke>& jokes) {
    // A file left by an earlier run would already hold the table, and CREATE TABLE would fail.
    std::remove(path.c_str());
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) return "cannot create " + path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    char* error = nullptr;
    if (sqlite3_exec(db.get(),
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                     "CREATE TABLE jokes(numb INTEGER, type INTEGER, subj INTEGER, titl TEXT,"
                     " text TEXT, memo TEXT); BEGIN;",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free releases SQLite's message.
        std::string reason = error ? error : "sqlite error";
        sqlite3_free(error);
        return reason;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.get(), "INSERT INTO jokes VALUES(?, ?, 0, ?, ?, '')", -1, &insert,
                       nullptr);
    for (const GeneratedJoke& joke : jokes) {
        sqlite3_bind_int64(insert, 1, joke.number);
        sqlite3_bind_int(insert, 2, joke.type);
        // SQLITE_STATIC makes SQLite use the string's own bytes without a copy. They must stay
        // unchanged until the step is done, which holds as they belong to the caller's list.
        sqlite3_bind_text(insert, 3, joke.title.c_str(), static_cast<int>(joke.title.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, joke.text.c_str(), static_cast<int>(joke.text.size()),
                          SQLITE_STATIC);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound for the
        // next joke.
        sqlite3_reset(insert);
    }
    // Finalized before db goes out of scope, because sqlite3_close refuses to close a connection
    // with an open statement.
    sqlite3_finalize(insert);
    return sqlite3_exec(db.get(), "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK
               ? std::string()
               : "commit failed";
}

}  // namespace bench
