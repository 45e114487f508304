// jestwell-benchgen N FOLDER: writes FOLDER/jokes.dbf (.dbt), jokes.txt,
// jokes.sqlite and jokes.fortune holding the same N generated jokes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "joke_generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s COUNT FOLDER\n", argv[0]);
        return 2;
    }
    // strtol gives 0 for an argument that doesn't start with a number, so "abc" is turned down by
    // the same check as 0 or -5.
    const long count = std::strtol(argv[1], nullptr, 10);
    const std::string folder = argv[2];
    if (count <= 0) {
        std::fprintf(stderr, "COUNT must be a positive number\n");
        return 2;
    }
    const auto jokes = bench::generateJokes(count);
    // The braced list is built in full, from top to bottom, before the loop body first runs. All
    // four files are therefore attempted even when an early one fails, and the loop then reports
    // just the first failure in list order.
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
