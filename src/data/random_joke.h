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

// The jokes a pick is made among: the table's live records, or the rows of a
// relation over it (a search). REQUIRES: both outlive the pool.
class JokePool {
  public:
    explicit JokePool(xbase::Table& table) : m_table(table) {}
    JokePool(xbase::Relation& relation, xbase::Table& table)
        : m_table(table), m_relation(&relation) {}

    xbase::Table& table() const { return m_table; }

    // A joke of the pool that passes accepts, drawn uniformly: its record
    // number, with the table left on it; none when no joke qualifies (the
    // table then stays where it stood).
    [[nodiscard]] std::optional<long> pick(const RandomDraw& draw,
                                           const JokeTest& accepts = {}) const;

    // Calls visit (when given) with the table on each joke of the pool that
    // passes accepts, in the pool's order; the number of them. The table is
    // left where it stood.
    long forEach(const JokeTest& accepts, const std::function<void()>& visit = {}) const;

  private:
    long candidates() const;
    // Moves the table onto candidate i (0-based); false when no live joke is there.
    bool goTo(long i) const;
    bool qualifies(long i, const JokeTest& accepts) const;

    xbase::Table& m_table;
    xbase::Relation* m_relation = nullptr;
};

}  // namespace data
