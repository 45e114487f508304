// jestwell-benchgen N FOLDER: writes FOLDER/jokes.dbf (.dbt), jokes.txt,
// jokes.sqlite and jokes.fortune holding the same N generated jokes.
// jestwell-benchgen N FOLDER --shuffled: writes FOLDER/shuffled.dbf (.dbt),
// the same jokes with their records in shuffled order.
// jestwell-benchgen N FOLDER --unicode: writes FOLDER/unicode-ascii.dbf, the
// same jokes in a UTF-8 table, and FOLDER/unicode.dbf, a UTF-8 table of the
// jokes with words beyond ASCII (bench::withWordsBeyondAscii).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "joke_generator.h"

int main(int argc, char** argv) {
    const bool shuffled = argc == 4 && std::string(argv[3]) == "--shuffled";
    const bool unicode = argc == 4 && std::string(argv[3]) == "--unicode";
    if (argc != 3 && !shuffled && !unicode) {
        std::fprintf(stderr, "usage: %s COUNT FOLDER [--shuffled | --unicode]\n", argv[0]);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    const std::string folder = argv[2];
    if (count <= 0) {
        std::fprintf(stderr, "COUNT must be a positive number\n");
        return 2;
    }
    auto jokes = bench::generateJokes(count);
    if (unicode) {
        const auto utf8 = xbase::TextEncoding::Utf8;
        std::string error = bench::writeJokeDatabase(folder + "/unicode-ascii.dbf", jokes, utf8);
        if (error.empty()) {
            error = bench::writeJokeDatabase(folder + "/unicode.dbf",
                                             bench::withWordsBeyondAscii(std::move(jokes)), utf8);
        }
        if (error.empty()) return 0;
        std::fprintf(stderr, "database: %s\n", error.c_str());
        return 1;
    }
    if (shuffled) {
        std::shuffle(jokes.begin(), jokes.end(), std::mt19937_64(20270103));
        const std::string error = bench::writeJokeDatabase(folder + "/shuffled.dbf", jokes);
        if (error.empty()) return 0;
        std::fprintf(stderr, "database: %s\n", error.c_str());
        return 1;
    }
    for (const auto& [what, error] :
         {std::pair{"database", bench::writeJokeDatabase(folder + "/jokes.dbf", jokes)},
          std::pair{"text file", bench::writeTaggedText(folder + "/jokes.txt", jokes)},
          std::pair{"sqlite file", bench::writeSqlite(folder + "/jokes.sqlite", jokes)},
          std::pair{"fortune file", bench::writeFortuneFile(folder + "/jokes.fortune", jokes)}}) {
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", what, error.c_str());
            return 1;
        }
    }
    return 0;
}
