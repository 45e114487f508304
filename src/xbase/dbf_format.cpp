/*
 * Turns table headers into bytes and back. For a new table, layoutFields() checks the field list
 * and gives each field its offset, newHeader() derives the version and the lengths from that
 * layout, and encodeHeader() writes the bytes; they belong in this order, since the later two
 * check nothing. For an existing file, decodeHeader() reads the fixed part and the descriptors,
 * measures them against the real file size and lets checkDeletionFlags() sample the records.
 * Failures come back as a Status with a message.
 */
#include "xbase/dbf_format.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "xbase/ascii_case.h"
#include "xbase/byte_order.h"

namespace xbase::detail {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;

// Lower case is refused here because layoutFields() capitalises a name before testing it.
bool isNameChar(char c, bool first) {
    if (c >= 'A' && c <= 'Z') {
        return true;
    }
    return !first && ((c >= '0' && c <= '9') || c == '_');
}

std::string printableType(char type) {
    // Without the cast a byte from 0x80 up could be negative as a char and print as a long run of
    // F digits.
    const auto byte = static_cast<unsigned char>(type);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string("'") + type + "'";
    }
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

bool isKnownType(char type) {
    switch (type) {
        case 'C':
        case 'N':
        case 'F':
        case 'D':
        case 'L':
        case 'M':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool DbfHeader::hasMemoFields() const {
    for (const FieldLayout& field : fields) {
        if (field.def.type == FieldType::Memo) {
            return true;
        }
    }
    return false;
}

// Version 0x83 has the bit clear and gives Dbase3, 0x8B has it set and gives Dbase4. The answer
// means something only for a table with memo fields.
MemoStyle DbfHeader::memoStyle() const {
    // Bit 3 of the version marks a dBASE IV memo file.
    return (version & 0x08) != 0 ? MemoStyle::Dbase4 : MemoStyle::Dbase3;
}

// Stops at the first field that breaks a rule. By then out may already hold the fields before it,
// so it is to be used only when the status is ok.
Status layoutFields(const std::vector<FieldDef>& defs, std::vector<FieldLayout>& out) {
    out.clear();
    if (defs.empty()) {
        return Status::malformed("A table needs at least one field");
    }
    if (defs.size() > static_cast<std::size_t>(kMaxFields)) {
        return Status::malformed("A table can have at most 255 fields");
    }
    std::set<std::string> names;
    int offset = 0;
    for (const FieldDef& given : defs) {
        FieldDef def = given;
        def.name = upperAscii(given.name);
        if (def.name.empty() || def.name.size() > 10) {
            return Status::malformed("Field name '" + given.name +
                                     "' must have 1 to 10 characters");
        }
        for (std::size_t i = 0; i < def.name.size(); ++i) {
            if (!isNameChar(def.name[i], i == 0)) {
                return Status::malformed(
                    "Field name '" + given.name +
                    "' must start with a letter and hold only letters, digits and _");
            }
        }
        // The capitalised name is what goes into the set, so "Name" and "NAME" count as the same
        // field.
        if (!names.insert(def.name).second) {
            return Status::malformed("Field name '" + def.name + "' is used twice");
        }
        const std::string what = "Field " + def.name + ": ";
        switch (def.type) {
            case FieldType::Character:
                if (def.width < 1 || def.width > 254) {
                    return Status::malformed(what + "a character field is 1 to 254 wide");
                }
                if (def.decimals != 0) {
                    return Status::malformed(what + "a character field has no decimals");
                }
                break;
            case FieldType::Numeric:
            case FieldType::Float:
                if (def.width < 1 || def.width > 20) {
                    return Status::malformed(what + "a number field is 1 to 20 wide");
                }
                // A width of 5 allows 3 decimals, as in 9.999; 4 would leave no digit before the
                // point. With 0 decimals there is no point to make room for, so even a width of 1
                // will do.
                if (def.decimals < 0 || (def.decimals > 0 && def.decimals > def.width - 2)) {
                    return Status::malformed(
                        what + "the decimals must leave room for the point and a digit");
                }
                break;
            case FieldType::Date:
            case FieldType::Logical:
            case FieldType::Memo: {
                const int standard = def.type == FieldType::Date      ? 8
                                     : def.type == FieldType::Logical ? 1
                                                                      : 10;
                // The width follows from the type here, so a caller may pass 0 and have it filled
                // in. A width that contradicts the type is refused rather than corrected, while
                // decimals are simply set to 0.
                if (def.width != 0 && def.width != standard) {
                    return Status::malformed(what + "this type is always " +
                                             std::to_string(standard) + " wide");
                }
                def.width = standard;
                def.decimals = 0;
                break;
            }
            default:
                return Status::malformed(what + "unknown type " +
                                         printableType(static_cast<char>(def.type)));
        }
        out.push_back(FieldLayout{def, offset});
        offset += def.width;
        if (offset + 1 > 0xFFFF) {
            return Status::malformed("The record would be longer than 65535 bytes");
        }
    }
    return Status();
}

DbfHeader newHeader(const std::vector<FieldLayout>& fields, const Date& today,
                    TextEncoding encoding) {
    DbfHeader header;
    header.fields = fields;
    // hasMemoFields() looks at header.fields, so the fields have to be copied in before this line.
    // A new table with memos always gets the dBASE IV form.
    header.version = header.hasMemoFields() ? kVersionDbase4Memo : kVersionDbase3;
    header.lastUpdate = today;
    header.recordCount = 0;
    // Three fields give 32 + 96 + 1 = 129 bytes. The 255 fields layoutFields() allows give 8193,
    // well within 16 bits.
    header.headerLength =
        static_cast<std::uint16_t>(kHeaderSize + kDescriptorSize * fields.size() + 1);
    // Starts at 1 for the deletion flag in front of the fields.
    int length = 1;
    for (const FieldLayout& field : fields) {
        length += field.def.width;
    }
    header.recordLength = static_cast<std::uint16_t>(length);
    header.languageDriver =
        encoding == TextEncoding::Utf8 ? kLanguageDriverUtf8 : kLanguageDriver1252;
    return header;
}

int codePageOf(std::uint8_t languageDriver) {
    // The language driver ids dBASE, FoxPro and their successors write, by
    // the Windows number of the code page each names (Kamenicky and Mazovia,
    // which Windows never numbered, by the numbers IBM and dBASE tools give
    // them).
    struct Driver {
        std::uint8_t id;
        int codePage;
    };
    static constexpr Driver kDrivers[] = {
        {0x01, 437},   {0x02, 850},   {0x03, 1252}, {0x04, 10000},
        {0x08, 865},   {0x09, 437},   {0x0A, 850},  {0x0B, 437},
        {0x0D, 437},   {0x0E, 850},   {0x0F, 437},  {0x10, 850},
        {0x11, 437},   {0x12, 850},   {0x13, 932},  {0x14, 850},
        {0x15, 437},   {0x16, 850},   {0x17, 865},  {0x18, 437},
        {0x19, 437},   {0x1A, 850},   {0x1B, 437},  {0x1C, 863},
        {0x1D, 850},   {0x1F, 852},   {0x22, 852},  {0x23, 852},
        {0x24, 860},   {0x25, 850},   {0x26, 866},  {0x37, 850},
        {0x40, 852},   {0x4D, 936},   {0x4E, 949},  {0x4F, 950},
        {0x50, 874},   {0x57, 1252},  {0x58, 1252}, {0x59, 1252},
        {0x64, 852},   {0x65, 866},   {0x66, 865},  {0x67, 861},
        {0x68, 895},   {0x69, 620},   {0x6A, 737},  {0x6B, 857},
        {0x6C, 863},   {0x78, 950},   {0x79, 949},  {0x7A, 936},
        {0x7B, 932},   {0x7C, 874},   {0x7D, 1255}, {0x7E, 1256},
        {0x86, 737},   {0x87, 852},   {0x88, 857},  {0x96, 10007},
        {0x97, 10029}, {0x98, 10006}, {0xC8, 1250}, {0xC9, 1251},
        {0xCA, 1254},  {0xCB, 1253},  {0xCC, 1257}, {kLanguageDriverUtf8, kCodePageUtf8},
    };
    // The first match wins. An id missing from the table gives 0, which leaves it to the caller to
    // decide how to read the text.
    for (const Driver& driver : kDrivers) {
        if (driver.id == languageDriver) return driver.codePage;
    }
    return 0;
}

void encodeHeaderPrefix(const DbfHeader& header, char out[8]) {
    out[0] = static_cast<char>(header.version);
    const int year = header.lastUpdate.year - 1900;
    // The year has one byte, counted from 1900: 2024 is stored as 124. Years outside 1900 to 2155
    // are moved to the nearer end instead of wrapping round to a wrong one.
    out[1] = static_cast<char>(year < 0 ? 0 : year > 255 ? 255 : year);
    out[2] = static_cast<char>(header.lastUpdate.month);
    out[3] = static_cast<char>(header.lastUpdate.day);
    putLittle32(out + 4, header.recordCount);
}

std::string encodeHeader(const DbfHeader& header) {
    // Starting from zeros fills the reserved bytes and pads the names. The header length must
    // already cover every descriptor and the terminator, as newHeader() works it out, or the
    // writes below would run past the string.
    std::string bytes(header.headerLength, '\0');
    char* p = bytes.data();
    encodeHeaderPrefix(header, p);
    putLittle16(p + 8, header.headerLength);
    putLittle16(p + 10, header.recordLength);
    p[29] = static_cast<char>(header.languageDriver);
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        char* d = p + kHeaderSize + kDescriptorSize * i;
        const FieldDef& def = header.fields[i].def;
        // No terminator is copied: a name of at most 10 characters leaves a zero in the 11-byte
        // slot.
        std::memcpy(d, def.name.data(), def.name.size());
        d[11] = static_cast<char>(def.type);
        d[16] = static_cast<char>(def.width);
        d[17] = static_cast<char>(def.decimals);
    }
    p[kHeaderSize + kDescriptorSize * header.fields.size()] = kHeaderTerminator;
    return bytes;
}

namespace {

// Each record starts with its deletion flag, ' ' or '*'. Records of zeros
// (a file that claims records it never had: grown sparse, or cut and grown
// again) are damage, found from the first and the last record and from the
// holes the file system reports, without reading the records between or
// holding anything for them.
Status checkDeletionFlags(const File& file, const DbfHeader& header) {
    if (header.recordCount == 0) {
        return Status();
    }
    // Records count from 1. With a header of 97 bytes and records of 20, record 3 starts at 97 + 2
    // * 20 = 137. The 64-bit parameter keeps the product from overflowing in large tables.
    const auto offsetOf = [&](std::uint64_t record) {
        return header.headerLength + (record - 1) * header.recordLength;
    };
    const auto damagedRecord = [&](std::uint64_t record, const char* what) {
        return Status::damaged(file.path() + " is damaged: record " + std::to_string(record) +
                               " of the " + std::to_string(header.recordCount) + " it claims " +
                               what);
    };
    // A table with one record has the same first and last record, which is then merely read twice.
    for (const std::uint64_t record : {std::uint64_t{1}, std::uint64_t{header.recordCount}}) {
        char flag = 0;
        if (Status s = file.readAt(offsetOf(record), &flag, 1); !s.ok()) {
            return s;
        }
        if (flag != kLiveFlag && flag != kDeletedFlag) {
            return damagedRecord(record, "has no deletion flag where its bytes begin");
        }
    }
    // A hole shorter than a record may lie between two flags; a few holes
    // looked at are enough to find a file that claims what it never held.
    const std::uint64_t recordsEnd = offsetOf(std::uint64_t{header.recordCount} + 1);
    std::uint64_t from = header.headerLength;
    // The limit bounds the work on a file with very many holes; past 64 of them the table is
    // accepted as far as this test goes.
    for (int holes = 0; holes < 64 && from < recordsEnd; ++holes) {
        const File::Hole hole = file.holeFrom(from);
        // An empty hole is taken to mean there are no more. One that begins after the last record
        // does not matter, since no claimed record lies there.
        if (hole.begin >= recordsEnd || hole.begin == hole.end) {
            break;
        }
        // The first record whose flag lies at or after the hole's start.
        const std::uint64_t record =
            (hole.begin - header.headerLength + header.recordLength - 1) / header.recordLength + 1;
        // With a header of 97 bytes and records of 20, a hole from 100 gives (3 + 19) / 20 + 1 =
        // 2. Record 2 has its flag at 117, so the table is damaged if the hole reaches past that
        // byte. A hole ending at 117 or before covers no flag.
        if (record <= header.recordCount && offsetOf(record) < hole.end) {
            return damagedRecord(record, "lies in a hole of the file: it was never written");
        }
        from = hole.end;
    }
    return Status();
}

}  // namespace

// The order of the checks matters, as each one makes the next step possible: lengths are compared
// with the file before anything is read by them, and the record area is proved to exist before
// flags in it are looked at. out is assigned only at the end, so a failure leaves it as it was.
Status decodeHeader(const File& file, DbfHeader& out) {
    const std::string& path = file.path();
    const std::uint64_t size = file.size();
    if (size < static_cast<std::uint64_t>(kHeaderSize)) {
        return Status::damaged(path + " is too short to be a table (its header is cut off)");
    }
    char head[kHeaderSize];
    if (Status s = file.readAt(0, head, sizeof head); !s.ok()) {
        return s;
    }
    DbfHeader header;
    header.version = static_cast<std::uint8_t>(head[0]);
    // The low three bits must hold 3, which lets 0x03, 0x83, 0x8B and 0xCB through. 0xFB has the
    // same low bits and therefore has to be excluded by name.
    if ((header.version & 0x07) != 3 || header.version == 0xFB) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", header.version);
        return Status::damaged(path + " is not a dBASE III or IV table (version byte " + text +
                               ")");
    }
    // Bytes go through unsigned char so that values from 128 up stay positive: 130 means 2030. The
    // date is taken as found, without a check of month or day.
    header.lastUpdate =
        Date{1900 + static_cast<unsigned char>(head[1]), static_cast<unsigned char>(head[2]),
             static_cast<unsigned char>(head[3])};
    header.recordCount = getLittle32(head + 4);
    header.headerLength = getLittle16(head + 8);
    header.recordLength = getLittle16(head + 10);
    header.languageDriver = static_cast<std::uint8_t>(head[29]);

    // Has to come before the buffer is allocated and read, since both use this length.
    if (header.headerLength > size) {
        return Status::damaged(path +
                               " is damaged: its header length runs past the end of the file");
    }
    // A header of exactly 33 bytes passes, though it has room for the terminator alone; the test
    // for an empty field list below then reports it.
    if (header.headerLength < kHeaderSize + 1) {
        return Status::damaged(path + " is damaged: its header is too short to hold a field");
    }
    // Bounded by the file size and by 64 KB.
    std::string bytes(header.headerLength, '\0');
    if (Status s = file.readAt(0, bytes.data(), bytes.size()); !s.ok()) {
        return s;
    }
    int offset = 0;
    bool terminated = false;
    // Steps from descriptor to descriptor, so the terminator is recognised only where a descriptor
    // could begin, at 32, 64, 96 and so on. Whatever lies between it and the end of the header is
    // ignored.
    for (std::size_t at = kHeaderSize; at < bytes.size(); at += kDescriptorSize) {
        if (bytes[at] == kHeaderTerminator) {
            terminated = true;
            break;
        }
        // Checked after the terminator, which needs one byte, and before the reads below, which
        // need a whole descriptor.
        if (at + kDescriptorSize > bytes.size()) {
            break;
        }
        const char* d = bytes.data() + at;
        // A name may fill all 11 bytes without a zero, so the search for its end must not go
        // beyond them.
        const std::size_t nameLength = strnlen(d, 11);
        FieldDef def;
        def.name.assign(d, nameLength);
        // Names padded with spaces are cut to the same form as names padded with zeros.
        while (!def.name.empty() && def.name.back() == ' ') {
            def.name.pop_back();
        }
        const char type = d[11];
        int width = static_cast<unsigned char>(d[16]);
        int decimals = static_cast<unsigned char>(d[17]);
        const std::string what = path + ": field " + std::to_string(header.fields.size() + 1) +
                                 (def.name.empty() ? std::string() : " (" + def.name + ")");
        if (def.name.empty()) {
            return Status::damaged(what + " has no name; the header is damaged");
        }
        if (!isKnownType(type)) {
            return Status::damaged(what + " has the type " + printableType(type) +
                                   ", which this program cannot read");
        }
        // A stored width of 44 with 1 in the decimals byte means 44 + 256 = 300 characters. The
        // decimals then go back to 0, because the byte was part of the width.
        if (type == 'C' && decimals != 0) {
            // Character fields wider than 255 keep the high byte of the width here.
            width += decimals * 256;
            decimals = 0;
        }
        if (width == 0) {
            return Status::damaged(what + " has the width 0; the header is damaged");
        }
        def.type = static_cast<FieldType>(type);
        def.width = width;
        def.decimals = decimals;
        header.fields.push_back(FieldLayout{def, offset});
        offset += width;
        if (header.fields.size() > static_cast<std::size_t>(kMaxFields) * 8) {
            break;  // cannot happen within 64 KB, kept as a guard
        }
    }
    if (!terminated) {
        return Status::damaged(path + " is damaged: the list of fields has no end marker");
    }
    if (header.fields.empty()) {
        return Status::damaged(path + " is damaged: the table has no fields");
    }
    // Longer records are accepted, and the surplus bytes belong to no field. As there is at least
    // one field and no width is 0, passing this test also makes the record length at least 2, so
    // the division below cannot be by zero.
    if (header.recordLength < offset + 1) {
        return Status::damaged(path + " is damaged: its record length is shorter than its fields");
    }
    // The cast makes the multiplication 64-bit; in 32 bits a false record count could wrap round
    // to a small size and pass.
    const std::uint64_t needed =
        header.headerLength + static_cast<std::uint64_t>(header.recordCount) * header.recordLength;
    // A file longer than needed is fine, since an end marker may follow the last record.
    if (needed > size) {
        return Status::damaged(path + " is damaged: it claims " +
                               std::to_string(header.recordCount) +
                               " records but the file holds only " +
                               std::to_string((size - header.headerLength) / header.recordLength));
    }
    // Comes last because it reads at offsets computed from the count and lengths just proved to
    // lie within the file.
    if (Status s = checkDeletionFlags(file, header); !s.ok()) {
        return s;
    }
    out = std::move(header);
    return Status();
}

}  // namespace xbase::detail
