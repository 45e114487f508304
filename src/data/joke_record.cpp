#include "data/joke_record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "data/table_text.h"
#include "platform/code_page.h"
#include "platform/translation.h"

namespace data {

const std::vector<xbase::FieldDef>& jokeTableDefinition() {
    static const std::vector<xbase::FieldDef> kFields = {
        {"NUMB", xbase::FieldType::Numeric, 10, 0},
        {"TYPE", xbase::FieldType::Numeric, 4, 0},
        {"SUBJ", xbase::FieldType::Numeric, 4, 0},
        {"TITL", xbase::FieldType::Character, kTitleWidth, 0},
        {"TEXT", xbase::FieldType::Memo, 10, 0},
        {"MEMO", xbase::FieldType::Memo, 10, 0},
    };
    return kFields;
}

std::unique_ptr<xbase::Table> createJokeTable(xbase::Engine& engine, const std::string& path,
                                              xbase::TextEncoding encoding, xbase::Status* status) {
    return engine.createTable(path, jokeTableDefinition(), status, encoding);
}

JokeFields lookUpFields(const xbase::Table& table) {
    JokeFields fields;
    fields.numb = table.fieldByName("NUMB");
    fields.type = table.fieldByName("TYPE");
    fields.subj = table.fieldByName("SUBJ");
    fields.titl = table.fieldByName("TITL");
    fields.text = table.fieldByName("TEXT");
    fields.memo = table.fieldByName("MEMO");
    return fields;
}

bool holdsJokes(const JokeFields& fields) {
    return fields.titl != nullptr || fields.text != nullptr || fields.memo != nullptr;
}

namespace {

// The title without the blanks the table pads it with, in UTF-8. Most of a
// wide title field is blanks: they are passed eight at a time.
void assignTitle(const xbase::Table& table, std::string_view padded, std::string& title) {
    std::size_t end = padded.size();
    while (end >= 8 && std::memcmp(padded.data() + end - 8, "        ", 8) == 0) end -= 8;
    while (end > 0 && padded[end - 1] == ' ') --end;
    padded = padded.substr(0, end);
    // ASCII is the same bytes in UTF-8 and in every table's code page.
    if (std::all_of(padded.begin(), padded.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        title.assign(padded);
    } else {
        title = fromTableText(&table, padded);
    }
}

// The length of the first characters of text whose table bytes fit in
// width bytes.
std::size_t fittingLength(const xbase::Table& table, std::string_view text, std::size_t width) {
    std::string_view fits = text.substr(0, platform::firstCharacters(text, width).size());
    while (toTableText(&table, fits).bytes.size() > width) {
        std::size_t end = fits.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(fits[end]) & 0xC0) == 0x80) --end;
        fits = fits.substr(0, end);
    }
    return fits.size();
}

// A joke's texts in the table's code page, converted before the first
// assignment, so that a record is never left half assigned. A title too long
// for its field is cut between characters here too, so that the engine,
// which cuts at the width, never splits one.
struct TableJoke {
    TableText title;
    TableText text;
    TableText memo;
};

TableJoke toTableJoke(const xbase::Table& table, const JokeFields& fields, const Joke& joke) {
    std::string title = joke.title;
    fitTitle(table, fields, title);
    return {toTableText(&table, title), toTableText(&table, joke.text),
            toTableText(&table, joke.memo)};
}

std::string megabytes(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes * 10 + (1 << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

// A text or memo longer than a memo holds is refused whole, before anything
// is written: stored, it would read back as empty.
xbase::Status memoSizeProblem(const TableJoke& joke, long number) {
    for (const auto& [text, kind] :
         {std::pair{&joke.text, JESTWELL_TRANSLATABLE("data::texts", "text")},
          std::pair{&joke.memo, JESTWELL_TRANSLATABLE("data::texts", "memo")}}) {
        if (text->bytes.size() <= xbase::kLongestMemo) continue;
        return xbase::Status::refused(platform::fillIn(
            platform::translate("data::texts",
                                "The %1 of joke %2 is %3 (%4 bytes); a joke's text or memo "
                                "holds at most %5."),
            {platform::translate("data::texts", kind), std::to_string(number),
             megabytes(text->bytes.size()), std::to_string(text->bytes.size()),
             megabytes(xbase::kLongestMemo)}));
    }
    return xbase::Status();
}

// The fields every write of a joke stores: all but SUBJ.
JokeWrite assignJoke(xbase::Table& table, const JokeFields& fields, const Joke& joke,
                     const TableJoke& converted) {
    JokeWrite result;
    result.replaced = converted.title.unmapped + converted.text.unmapped + converted.memo.unmapped;
    table.assignLong(fields.numb, joke.number);
    table.assignInt(fields.type, joke.type);
    table.assignString(fields.titl, converted.title.bytes);
    table.assignMemo(fields.text, converted.text.bytes);
    table.assignMemo(fields.memo, converted.memo.bytes);
    return result;
}

// The engine's reason, when it gave one, follows the program's sentence.
xbase::Status refusal(const xbase::Table& table, long number) {
    std::string message =
        platform::fillIn(platform::translate("data::texts", "The joke database refused joke %1."),
                         {std::to_string(number)});
    if (!table.lastStatus().ok()) message += " " + table.lastStatus().message();
    return xbase::Status::withMessage(table.lastStatus(), std::move(message));
}

}  // namespace

Joke readJokeHeading(const xbase::Table& table, const JokeFields& fields) {
    Joke joke;
    readJokeHeading(table, fields, joke);
    return joke;
}

void readJokeHeading(const xbase::Table& table, const JokeFields& fields, Joke& joke) {
    joke.number = table.readLong(fields.numb);
    joke.type = table.readInt(fields.type);
    assignTitle(table, table.readString(fields.titl), joke.title);
}

std::string_view storedText(const xbase::Table& table, const xbase::Field* field,
                            std::string& spare) {
    if (field != nullptr && field->type() == xbase::FieldType::Memo) {
        return {table.memoPointer(field), static_cast<std::size_t>(table.memoLength(field))};
    }
    spare = table.memoString(field);
    return spare;
}

void readJokeHeading(const xbase::Table& table, const xbase::RowBlock& rows, long i,
                     const JokeFields& fields, Joke& joke) {
    joke.number = rows.readLong(i, fields.numb);
    joke.type = rows.readInt(i, fields.type);
    assignTitle(table, rows.readText(i, fields.titl), joke.title);
    joke.text.clear();
    joke.memo.clear();
}

Joke readJoke(const xbase::Table& table, const JokeFields& fields) {
    Joke joke = readJokeHeading(table, fields);
    joke.text = fromTableText(&table, table.memoString(fields.text));
    joke.memo = fromTableText(&table, table.memoString(fields.memo));
    return joke;
}

bool fitTitle(const xbase::Table& table, const JokeFields& fields, std::string& title) {
    if (fields.titl == nullptr) return false;
    const auto width = static_cast<std::size_t>(fields.titl->width());
    if (title.size() <= width) return false;  // no code page takes more bytes than UTF-8
    const std::size_t fits = fittingLength(table, title, width);
    if (fits == title.size()) return false;
    title.resize(fits);
    return true;
}

std::string paddedTitle(const Joke& joke, const JokeFields& fields) {
    std::string title = joke.title;
    if (fields.titl == nullptr) return title;
    // One blank for each character short of the width: the code pages of
    // tables hold a character in one byte.
    const auto characters = static_cast<int>(std::count_if(title.begin(), title.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    if (characters < fields.titl->width()) title.append(fields.titl->width() - characters, ' ');
    return title;
}

JokeWrite appendJoke(xbase::Table& table, const JokeFields& fields, const Joke& joke,
                     Subject subject) {
    const TableJoke converted = toTableJoke(table, fields, joke);
    if (xbase::Status tooLong = memoSizeProblem(converted, joke.number); !tooLong.ok())
        return {std::move(tooLong), {}};
    if (table.beginAppend() != 0) return {refusal(table, joke.number), {}};
    table.recallRecord();
    table.blankRecord();
    if (subject == Subject::Zero) table.assignInt(fields.subj, 0);
    JokeWrite result = assignJoke(table, fields, joke, converted);
    if (table.commitAppend() != 0) result.status = refusal(table, joke.number);
    return result;
}

JokeWrite writeJoke(xbase::Table& table, const JokeFields& fields, const Joke& joke) {
    const TableJoke converted = toTableJoke(table, fields, joke);
    if (xbase::Status tooLong = memoSizeProblem(converted, joke.number); !tooLong.ok())
        return {std::move(tooLong), {}};
    JokeWrite result = assignJoke(table, fields, joke, converted);
    if (table.flushRecord() != 0) result.status = refusal(table, joke.number);
    return result;
}

std::u32string unstorableCharacters(const xbase::Table* table, const Joke& joke) {
    return toTableText(table, joke.title).unmapped + toTableText(table, joke.text).unmapped +
           toTableText(table, joke.memo).unmapped;
}

}  // namespace data
