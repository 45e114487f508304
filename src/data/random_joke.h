// Picking a joke at random, by the rule of the display window: draw r from
// the 15-bit generator, candidate (r mod N) + 1 with N the record count, draw
// again until a joke has that number. When no joke has a number the draws can
// reach (1..N, at most 1..32768), the pick is made among the numbers that do
// exist instead, so the pick always ends.
#pragma once

#include <functional>
#include <optional>

#include "xbase/xbase.h"

namespace data {

// Draws one value 0..32767: the program's generator (x := x * 214013 + 2531011
// modulo 2^32, r = bits 16..30 of x), or a script in tests.
using RandomDraw = std::function<int()>;

// The number of a joke picked at random; none for a table without records.
// The table is left on the record it stood on.
std::optional<long> pickRandomJoke(xbase::Table& table, const RandomDraw& draw);

}  // namespace data
