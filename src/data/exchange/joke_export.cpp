/*
 * Walks a joke table in number order and turns each record into the text of the chosen exchange
 * format. exportJokes gets a JokeWriter from writerFor, then calls begin once, add for each joke
 * and end once; the writers append to one buffer, which flush hands to the stream in pieces. The
 * writers share the ExportResult by reference and note there which jokes they changed or left out,
 * and the fortune index. The other functions map format names and file filters, and word a list of
 * joke numbers for a message.
 */
#include "data/exchange/joke_export.h"

#include <algorithm>
#include <memory>

#include "data/exchange/csv_file.h"
#include "data/exchange/exchange_import.h"
#include "data/exchange/fortune_file.h"
#include "data/exchange/json_text.h"
#include "data/exchange/tagged_export.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/joke_state.h"
#include "data/type_names.h"
#include "platform/translation.h"

namespace data {

namespace {

// Output is gathered and written in pieces of about this size.
constexpr std::size_t kWriteChunk = std::size_t{1} << 16;

// One format's way of writing jokes.
class JokeWriter {
  public:
    // Both arguments are kept by reference and must outlive the writer.
    JokeWriter(const TypeNames& typeNames, ExportResult& result)
        : m_typeNames(typeNames), m_result(result) {}
    // exportJokes destroys the writer through a pointer to this base, which needs a virtual
    // destructor.
    virtual ~JokeWriter() = default;
    virtual void begin(std::string& /*out*/) {}
    virtual void add(const Joke& joke, std::string& out) = 0;
    virtual void end(std::string& /*out*/) {}

  protected:
    std::string typeName(const Joke& joke) const { return m_typeNames.typeNameOf(joke.type); }
    const TypeNames& m_typeNames;
    ExportResult& m_result;
};

class TaggedWriter : public JokeWriter {
  public:
    using JokeWriter::JokeWriter;
    void add(const Joke& joke, std::string& out) override {
        TaggedBlock block = taggedBlock(typeName(joke), joke.title, joke.text, joke.memo);
        // The joke is written all the same; only its number is noted, so it still counts in
        // jokesWritten.
        if (block.readsBackDifferently) m_result.changed.push_back(joke.number);
        out += block.bytes;
    }
};

class FortuneWriter : public JokeWriter {
  public:
    // The default type is looked up once here; add() compares every joke's type with it.
    FortuneWriter(const TypeNames& typeNames, ExportResult& result)
        : JokeWriter(typeNames, result), m_defaultType(defaultFortuneType(typeNames)) {}
    void add(const Joke& joke, std::string& out) override {
        FortuneEntry entry = fortuneEntryOf(joke.text);
        // Returning before m_at, m_lengths and m_offsets change keeps the joke out of the index as
        // well as out of the text. exportJokes has it counted as written at first and takes it off
        // at the end.
        if (entry.empty) {
            m_result.leftOut.push_back(joke.number);
            return;
        }
        if (entry.delimiterLineEscaped) m_result.changed.push_back(joke.number);
        // What an import of the file would not give back.
        if (!joke.memo.empty() || joke.type != m_defaultType ||
            joke.title != fortuneTitle(joke.text, kTitleWidth)) {
            ++m_result.textsOnly;
        }
        // m_at must advance by exactly the bytes appended to out, since the offsets come from it.
        // A first entry of 10 bytes notes the length 10; the delimiter and its line feed bring
        // m_at to 12, the offset of the second entry.
        m_lengths.push_back(static_cast<std::uint32_t>(entry.bytes.size()));
        m_at += entry.bytes.size();
        out += entry.bytes;
        // Every entry ends with a delimiter line, the last one too, as the
        // fortunes packages have it: fortune -m finds the last one only so.
        out += kFortuneDelimiter;
        out += '\n';
        m_at += 2;
        m_offsets.push_back(static_cast<std::uint32_t>(m_at));
    }
    void end(std::string& /*out*/) override {
        // The index counts in 32 bits: past 4 GiB its offsets would point
        // into the wrong jokes.
        if (m_at > UINT32_MAX) {
            m_result.status = xbase::Status::refused(
                "A fortune file's index cannot reach past 4 GiB: the file is too large.");
            return;
        }
        // The file's own index, so that it is the one strfile reads from it.
        m_result.fortuneIndex = fortuneIndexFor(m_lengths, m_offsets);
    }

  private:
    int m_defaultType;
    std::size_t m_at = 0;
    std::vector<std::uint32_t> m_lengths;
    // Begins with 0, the place of the first entry. Each add() appends the place after its
    // delimiter line, so n entries give n + 1 offsets and the last is the size of the file.
    std::vector<std::uint32_t> m_offsets{0};
};

class CsvWriter : public JokeWriter {
  public:
    CsvWriter(const TypeNames& typeNames, ExportResult& result, bool spreadsheet)
        : JokeWriter(typeNames, result), m_spreadsheet(spreadsheet) {}
    void begin(std::string& out) override {
        if (m_spreadsheet) out += kUtf8ByteOrderMark;
        // The order of the columns is repeated in add(); change both together.
        out += csvRecord({"Number", "Type", "Title", "Text", "Memo"});
    }
    void add(const Joke& joke, std::string& out) override {
        CsvRecord fields{std::to_string(joke.number), typeName(joke), joke.title, joke.text,
                         joke.memo};
        // The guard works on the plain values, before csvRecord makes a record of them.
        if (m_spreadsheet) {
            for (std::string& field : fields) field = spreadsheetField(field);
        }
        out += csvRecord(fields);
    }

  private:
    bool m_spreadsheet;
};

class JsonWriter : public JokeWriter {
  public:
    JsonWriter(const TypeNames& typeNames, ExportResult& result, const JokeMarks* favourites)
        : JokeWriter(typeNames, result), m_favourites(favourites) {}
    void begin(std::string& out) override { out += '['; }
    void add(const Joke& joke, std::string& out) override {
        // The separator goes before a joke, not after it, so no comma follows the last one.
        // Without jokes the file is "[]" and a line feed.
        out += m_first ? "\n" : ",\n";
        m_first = false;
        // The key is taken from the title and text as stored; jokeJson changes the line breaks
        // only in what it writes.
        const bool favourite =
            m_favourites != nullptr && m_favourites->contains(jokeKey(joke.title, joke.text));
        out += jokeJson(joke, typeName(joke), favourite);
    }
    void end(std::string& out) override { out += m_first ? "]\n" : "\n]\n"; }

  private:
    const JokeMarks* m_favourites;
    bool m_first = true;
};

std::unique_ptr<JokeWriter> writerFor(ExchangeFormat format, const TypeNames& typeNames,
                                      ExportResult& result, const ExportOptions& options) {
    switch (format) {
        case ExchangeFormat::Fortune:
            return std::make_unique<FortuneWriter>(typeNames, result);
        case ExchangeFormat::Csv:
            return std::make_unique<CsvWriter>(typeNames, result, options.spreadsheet);
        case ExchangeFormat::Json:
            return std::make_unique<JsonWriter>(typeNames, result, options.favourites);
        case ExchangeFormat::Tagged:
            break;
    }
    return std::make_unique<TaggedWriter>(typeNames, result);
}

// Leaves the buffer empty for the next piece; the stream's state is not looked at here.
void flush(std::string& buffer, std::ostream& out) {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
}

}  // namespace

// The comparison is exact, case included: "CSV" gives none.
std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name) {
    if (name == "tagged") return ExchangeFormat::Tagged;
    if (name == "fortune") return ExchangeFormat::Fortune;
    if (name == "csv") return ExchangeFormat::Csv;
    if (name == "json") return ExchangeFormat::Json;
    return std::nullopt;
}

platform::FileFilter exchangeFileFilter(ExchangeFormat format) {
    switch (format) {
        case ExchangeFormat::Tagged:
            return {JESTWELL_TRANSLATABLE("platform::filters", "Text Files (*.txt)"), "*.txt"};
        case ExchangeFormat::Fortune:
            return {JESTWELL_TRANSLATABLE("platform::filters", "Fortune files"), "*"};
        case ExchangeFormat::Csv:
            return {JESTWELL_TRANSLATABLE("platform::filters", "CSV files (*.csv)"), "*.csv"};
        case ExchangeFormat::Json:
            return {JESTWELL_TRANSLATABLE("platform::filters", "JSON files (*.json)"), "*.json"};
    }
    return {};
}

ExportResult exportJokes(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                         ExchangeFormat format, std::ostream& out, const ExportOptions& options) {
    ExportResult result;
    std::unique_ptr<xbase::Relation> byNumber = xbase::Relation::newRelation(table);
    if (!byNumber) {
        result.status = xbase::Status::refused("the jokes could not be put in number order");
        return result;
    }
    // A failure here returns before anything has gone to out.
    result.status = byNumber->setRelationSort(sortKeyFor(kSortByNumber), true);
    if (!result.status.ok()) return result;

    std::unique_ptr<JokeWriter> writer = writerFor(format, typeNames, result, options);
    std::string buffer;
    buffer.reserve(kWriteChunk * 2);
    writer->begin(buffer);
    // The relation moves the table from record to record, which is why readJoke is given the
    // table. Any result other than 0 ends the walk.
    for (int at = byNumber->relationTop(); at == 0; at = byNumber->relationSkip(1)) {
        writer->add(readJoke(table, fields), buffer);
        ++result.jokesWritten;
        // Checked after a whole joke, so a piece can exceed the chunk: 65,000 bytes wait, and a
        // joke of 1,000 more sends 66,000 at once. The doubled reserve leaves room for that
        // overshoot.
        if (buffer.size() >= kWriteChunk) flush(buffer, out);
    }
    writer->end(buffer);
    flush(buffer, out);
    // The loop counted every joke it passed to the writer, also those the writer left out: 100
    // jokes with 3 left out give 97.
    result.jokesWritten -= static_cast<long>(result.leftOut.size());
    return result;
}

// REQUIRES: numbers is not empty, as the last named number is read without a check.
std::string describeJokeNumbers(const std::vector<long>& numbers) {
    constexpr std::size_t kNamed = 10;
    if (numbers.size() == 1) {
        return platform::fillIn(platform::translate("data::texts", "joke %1"),
                                {std::to_string(numbers[0])});
    }
    const std::size_t named = std::min(numbers.size(), kNamed);
    std::string list;
    // Stops one short of the last named number, which the patterns below place themselves: 3, 7,
    // 12 gives the list "3, 7" and the last "12".
    for (std::size_t i = 0; i + 1 < named; ++i)
        list += (i > 0 ? ", " : "") + std::to_string(numbers[i]);
    const std::string last = std::to_string(numbers[named - 1]);
    // Twelve numbers name ten and end in "and 2 more"; exactly ten take the plain "and" form
    // below.
    if (numbers.size() > kNamed) {
        list = platform::fillIn(platform::translate("data::texts", "%1 and %2 more"),
                                {list + ", " + last, std::to_string(numbers.size() - kNamed)});
    } else if (named > 1) {
        list = platform::fillIn(platform::translate("data::texts", "%1 and %2"), {list, last});
    } else {
        list = last;
    }
    return platform::fillIn(platform::translate("data::texts", "jokes %1"), {list});
}

}  // namespace data
