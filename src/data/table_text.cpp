#include "data/table_text.h"

#include "platform/code_page.h"

namespace data {

TableText toTableText(const xbase::Table* /*table*/, std::string_view utf8) {
    platform::Cp1252Text converted = platform::toCp1252(utf8);
    return {std::move(converted.bytes), std::move(converted.unmapped)};
}

std::string fromTableText(const xbase::Table* /*table*/, std::string_view bytes) {
    return platform::fromCp1252(bytes);
}

}  // namespace data
