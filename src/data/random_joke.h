// Picking a joke at random: every joke equally likely, that is a record
// drawn uniformly among the records that are not marked deleted (and, with
// criteria, among the rows of a relation), whatever their numbers and their
// physical order. A draw costs one record read while most records qualify:
// a record is drawn and read, and drawn again when it does not qualify; after
// a few misses the qualifying records are listed once and one of them is
// chosen, so the pick always ends and stays uniform.
#pragma once

#include <functional>
#include <optional>

#include "xbase/xbase.h"

namespace data {

// Draws one number 0 ... count - 1 (count > 0), each equally likely: the
// program's generator (platform::RandomGenerator::below), or a script in tests.
using RandomDraw = std::function<long(long count)>;

// Whether the joke on the table's current record may be told (one not told
// yet, a favourite, a short one); an empty test lets every joke through.
using JokeTest = std::function<bool(const xbase::Table& table)>;

// A live record of table that passes accepts, drawn uniformly: its record
// number, with the table left on it; none when no record qualifies (the
// table then stays where it stood).
[[nodiscard]] std::optional<long> pickRandomRecord(xbase::Table& table, const RandomDraw& draw,
                                                   const JokeTest& accepts = {});

// The same among the rows of relation, a relation over table.
[[nodiscard]] std::optional<long> pickRandomRecord(xbase::Relation& relation, xbase::Table& table,
                                                   const RandomDraw& draw,
                                                   const JokeTest& accepts = {});

}  // namespace data
