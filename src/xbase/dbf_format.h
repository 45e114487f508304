// The .dbf table file.
//
// Layout (all integers little-endian):
//   header, 32 bytes:
//     0      version: 0x03 dBASE III/IV without memo, 0x83 dBASE III with memo,
//            0x8B dBASE IV with memo (also read: 0x04, 0x7B, 0x8E, 0xCB)
//     1..3   date of the last update: year - 1900, month, day
//     4..7   number of records (uint32)
//     8..9   header length in bytes (uint16): 32 + 32 * fields + 1
//     10..11 record length in bytes (uint16): 1 + the sum of the field widths
//     12..28 reserved, transaction and encryption flags, MDX flag (all 0 here)
//     29     language driver: the code page of the text, 0x03 = 1252 (see
//            codePageOf for the others read)
//     30..31 reserved
//   one 32-byte descriptor per field:
//     0..10  name, NUL-padded      11 type letter      12..15 reserved
//     16     width                 17 decimals (always 0 for C)
//     18..31 reserved
//   0x0D terminator, so that it sits on a 32-byte boundary
//   records: a deletion flag (' ' or '*') and the fields as text, no separators
//   0x1A end-of-file marker after the last record
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/file_io.h"
#include "xbase/xbase.h"

namespace xbase::detail {

constexpr std::uint8_t kVersionDbase3 = 0x03;
constexpr std::uint8_t kVersionDbase3Memo = 0x83;
constexpr std::uint8_t kVersionDbase4Memo = 0x8B;
constexpr std::uint8_t kLanguageDriver1252 = 0x03;
constexpr std::uint8_t kLanguageDriverUtf8 = 0xF0;
constexpr char kHeaderTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kDeletedFlag = '*';
constexpr char kLiveFlag = ' ';
constexpr int kMaxFields = 255;

// How memo blocks are laid out: dBASE III has no block header and ends the
// text with 0x1A; dBASE IV starts each memo with an 8-byte header.
enum class MemoStyle { Dbase3, Dbase4 };

struct FieldLayout {
    FieldDef def;
    int offset;  // inside the record, after the deletion flag
};

struct DbfHeader {
    std::uint8_t version = kVersionDbase3;
    Date lastUpdate{1900, 1, 1};
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::uint8_t languageDriver = kLanguageDriver1252;
    std::vector<FieldLayout> fields;

    bool hasMemoFields() const;
    MemoStyle memoStyle() const;
};

// Checks a field list for a new table (names, types, widths) and lays it out.
Status layoutFields(const std::vector<FieldDef>& defs, std::vector<FieldLayout>& out);

// The header of a new table with these fields (version, lengths filled in).
DbfHeader newHeader(const std::vector<FieldLayout>& fields, const Date& today,
                    TextEncoding encoding);

// The header bytes, descriptors and terminator included.
std::string encodeHeader(const DbfHeader& header);

// Reads and checks the header of an open file against the file's real size.
Status decodeHeader(const File& file, DbfHeader& out);

// The code page a language driver byte names, 0 for none known.
int codePageOf(std::uint8_t languageDriver);

// The 8 bytes at offset 0 that change with every commit: version, date, count.
void encodeHeaderPrefix(const DbfHeader& header, char out[8]);

}  // namespace xbase::detail
