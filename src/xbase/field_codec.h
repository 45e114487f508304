// Field values as dBASE stores them: numbers right-aligned in their width
// (asterisks when a value does not fit), memo references as a block number in
// ten characters (blank when the memo is empty). Independent of the C locale:
// a program that switched LC_NUMERIC to a decimal comma still reads and writes
// points.
#pragma once

#include <cstdint>
#include <string_view>

#include "xbase/xbase.h"

namespace xbase::detail {

// The value of a numeric field's text: blank, asterisks or junk read as 0.
double parseNumber(std::string_view raw);

// The integer part of a numeric field's text, exact for all 64-bit values.
std::int64_t parseInteger(std::string_view raw);

// Writes `value` right-aligned into width bytes with `decimals` places,
// rounded; asterisks when it does not fit. Returns false on overflow.
bool formatNumber(double value, int width, int decimals, char* out);
bool formatInteger(std::int64_t value, int width, char* out);

// A field's text as Table::readLong reads it: 0 for a memo, 1 for a true
// logical, otherwise the integer part of the text read as a number (clamped
// to long).
long fieldLong(FieldType type, std::string_view raw);
// readInt: the same, clamped to int.
int clampedInt(long value);

// The block number of a memo reference; 0 for blank or damaged text.
std::uint32_t parseBlockNumber(std::string_view raw);
void formatBlockNumber(std::uint32_t block, int width, char* out);

bool isBlank(std::string_view raw);

}  // namespace xbase::detail
