// Picking a joke at random, by the rule of the display window: draw a number
// from 1 to N, the table's record count, every one equally likely, and draw
// again until a joke has that number. When a thousand draws find none (a
// table whose numbers are sparse), the pick is made among the numbers 1..N
// that a joke has, and when no joke has such a number, among the numbers that
// do exist, so the pick always ends.
#pragma once

#include <functional>
#include <optional>

#include "xbase/xbase.h"

namespace data {

// Draws one number 0 ... count - 1 (count > 0), each equally likely: the
// program's generator (platform::RandomGenerator::below), or a script in tests.
using RandomDraw = std::function<long(long count)>;

// The number of a joke picked at random; none for a table without records.
// The table is left on the record it stood on.
[[nodiscard]] std::optional<long> pickRandomJoke(xbase::Table& table, const RandomDraw& draw);

}  // namespace data
