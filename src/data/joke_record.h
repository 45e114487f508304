// The joke record: the six fields every joke database is created with, and
// the handles through which every read and write of the joke table goes.
#pragma once

#include <vector>

#include "xbase/xbase.h"

namespace data {

// Width of TITL as a new database stores it; the engine pads titles to it.
inline constexpr int kTitleWidth = 254;

// NUMB N 10, TYPE N 4, SUBJ N 4, TITL C 254, TEXT M 10, MEMO M 10, in this
// order: what createTable receives for a new database (a 293-byte record).
const std::vector<xbase::FieldDef>& jokeTableDefinition();

// Handles of the six fields of one open table. A table that lacks a field
// still opens; its handle is then null, which the engine reads as blank and
// which ignores writes. Valid only while that table stays open.
struct JokeFields {
    const xbase::Field* numb = nullptr;
    const xbase::Field* type = nullptr;
    const xbase::Field* subj = nullptr;
    const xbase::Field* titl = nullptr;
    const xbase::Field* text = nullptr;
    const xbase::Field* memo = nullptr;
};

// Looks the six handles up by name (NUMB, TYPE, SUBJ, TITL, TEXT, MEMO).
JokeFields lookUpFields(const xbase::Table& table);

}  // namespace data
