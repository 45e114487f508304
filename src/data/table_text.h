// Text between the program, which holds UTF-8, and a joke table, which holds
// bytes in its code page. Every conversion of table text goes through these
// two functions, so the code page a table is read and written in is decided
// here alone: the one its header names (437, 850, 852, 866, 1250, 1251 or
// 1252), else Windows-1252, the code page of the tables this program
// creates. A character the table cannot hold is stored as '?' and reported,
// never dropped silently.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xbase {
class Table;
}

namespace data {

struct TableText {
    std::string bytes;        // '?' stands for each character the table cannot hold
    std::u32string unmapped;  // those characters, in order (U+FFFD for invalid UTF-8)
    bool complete() const { return unmapped.empty(); }
};

// Null when the table's header names a code page that is read as it says,
// or none at all (0); else what to tell the user: the byte, and that the
// table's text is read as Windows-1252.
std::optional<std::string> unknownCodePageNote(const xbase::Table& table);

// table is the table the text is written to or was read from; null stands
// for a table this program creates.
TableText toTableText(const xbase::Table* table, std::string_view utf8);
std::string fromTableText(const xbase::Table* table, std::string_view bytes);

}  // namespace data
