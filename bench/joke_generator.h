// Writes collections of made-up jokes for the benchmarks: the same jokes as a
// joke database (.dbf/.dbt), as a tagged text file for import, and as an
// SQLite file and a fortune file for the peer measurements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/xbase.h"

namespace bench {

struct GeneratedJoke {
    long number;
    int type;
    std::string title;
    std::string text;  // lines ended by CR LF
};

// Deterministic for a given count and seed. Numbers 1..count in record
// order, as an import gives them; titles of 20 to 60 characters; texts of 100 to 800 bytes with CR
// LF line breaks; about one text in fifty mentions a cat.
std::vector<GeneratedJoke> generateJokes(long count, std::uint64_t seed = 20261222);

// The same jokes with a third of their words in Russian and German (UTF-8,
// so two bytes for most of their letters) and the cat a "Кот".
std::vector<GeneratedJoke> withWordsBeyondAscii(std::vector<GeneratedJoke> jokes);

// Each returns an empty string on success, else the reason. The database's
// text is in the encoding given.
std::string writeJokeDatabase(const std::string& dbfPath, const std::vector<GeneratedJoke>& jokes,
                              xbase::TextEncoding encoding = xbase::TextEncoding::Windows1252);
std::string writeTaggedText(const std::string& path, const std::vector<GeneratedJoke>& jokes);
// The texts alone as a fortune file: entries with LF line ends between lines
// holding only "%", in record order.
std::string writeFortuneFile(const std::string& path, const std::vector<GeneratedJoke>& jokes);
std::string writeSqlite(const std::string& path, const std::vector<GeneratedJoke>& jokes);

}  // namespace bench
