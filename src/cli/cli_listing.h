// The listing of the list command: every row of a relation over a joke
// table, in one of three formats, built a block of rows at a time on several
// threads and written in order.
#pragma once

#include <functional>
#include <ostream>

#include "cli/cli_database.h"
#include "data/joke_record.h"
#include "xbase/xbase.h"

namespace data {
class TypeNames;
}

namespace cli {

enum class ListFormat {
    Rows,  // "<number>\t<type name>\t<title>", a tab, line break or backslash inside escaped
    Csv,   // a header, then number, type name and title
    Json,  // an array of objects with number, type and title
};

// How many threads build a long listing: one per core, up to eight.
unsigned listingThreads();

// Writes every row of relation (over table, whose fields are given) to out,
// built on `threads` threads (1: on this one alone). A record that cannot be
// read or output that cannot be written ends the listing as a failure; the
// rows before it are written. The bytes are the same on any number of threads.
Outcome writeListing(const xbase::Table& table, const data::JokeFields& fields,
                     xbase::Relation& relation, const data::TypeNames& types, ListFormat format,
                     unsigned threads, std::ostream& out);

// The same for the rows whose record passes keep (the table on it), read on
// this thread: a listing narrowed by what no filter can say, such as the
// user's favourites.
Outcome writeListing(xbase::Table& table, const data::JokeFields& fields, xbase::Relation& relation,
                     const data::TypeNames& types, ListFormat format,
                     const std::function<bool(const xbase::Table&)>& keep, std::ostream& out);

}  // namespace cli
