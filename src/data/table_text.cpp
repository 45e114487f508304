/*
 * Turns UTF-8 into a table's bytes and back, both ways through the page codePageOf picks, so text
 * is read in the page it was written in.
 */
#include "data/table_text.h"

#include <cstdio>

#include "platform/code_page.h"
#include "platform/translation.h"
#include "xbase/xbase.h"

namespace data {

namespace {

// The code page a table's header names; a table this program creates and a
// header that names none are Windows-1252.
int codePageOf(const xbase::Table* table) {
    const int codePage = table == nullptr ? 0 : table->codePage();
    return codePage == 0 ? 1252 : codePage;
}

}  // namespace

std::optional<std::string> unknownCodePageNote(const xbase::Table& table) {
    // Only a nonzero byte with codePage() 0 earns a note: the same 0 that codePageOf turns into
    // 1252.
    if (table.languageDriver() == 0 || table.codePage() != 0) return std::nullopt;
    // A one-byte value needs five chars with the final null: 200 gives "0xC8".
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(table.languageDriver()));
    return platform::fillIn(
        platform::translate("data::texts",
                            "code page byte %1 unknown: the text is read as Windows-1252"),
        {byte});
}

TableText toTableText(const xbase::Table* table, std::string_view utf8) {
    platform::CodePageText converted = platform::toCodePage(codePageOf(table), utf8);
    // Filled by position, so the order must follow TableText's members.
    return {std::move(converted.bytes), std::move(converted.unmapped)};
}

std::string fromTableText(const xbase::Table* table, std::string_view bytes) {
    return platform::fromCodePage(codePageOf(table), bytes);
}

}  // namespace data
