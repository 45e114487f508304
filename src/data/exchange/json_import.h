// JSON read into a new joke table: what the export writes (an array of
// objects with number, type, title, text and memo), and the objects of the
// companion's list and show. Members that hold null count as absent, other
// members are read past; an object needs a title or a text. The text and
// the memo get CR LF line breaks, as the table keeps them. Types are
// matched by name as the other formats match them; the numbers are kept
// only when the options say so.
#pragma once

#include <istream>

#include "data/exchange/text_import.h"

namespace data {

struct JokeFields;
class TypeNames;

ImportResult importJsonStream(xbase::Table& table, const JokeFields& fields,
                              const TypeNames& typeNames, const ImportOptions& options,
                              std::istream& in, const ImportProgress& progress,
                              long long totalBytes);

}  // namespace data
