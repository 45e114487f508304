#include "cli/cli_listing.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "data/exchange/csv_file.h"
#include "data/exchange/json_text.h"
#include "data/type_names.h"

namespace cli {

namespace {

// Rows built at a time by one thread: enough to make the hand-over cheap,
// few enough that the first ones leave soon.
constexpr long kRowsPerPiece = 4096;

const char* const kNotWritten = "the listing could not be written";

// Appends a field of a list row: a tab, a line break or a backslash inside
// would break the row's three columns apart, so they are escaped.
void appendRowField(std::string& out, std::string_view text) {
    const auto special = [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; };
    auto at = text.begin();
    for (;;) {
        const auto found = std::find_if(at, text.end(), special);
        out.append(at, found);
        if (found == text.end()) return;
        const char c = *found;
        out += '\\';
        out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        at = found + 1;
    }
}

void appendListEntry(std::string& out, const data::Joke& joke, const std::string& typeName,
                     ListFormat format, bool first) {
    switch (format) {
        case ListFormat::Csv:
            out += data::csvRecord({std::to_string(joke.number), typeName, joke.title});
            return;
        case ListFormat::Json:
            out += first ? "\n" : ",\n";
            out += data::jsonObject({{"number", std::to_string(joke.number)},
                                     {"type", data::jsonString(typeName)},
                                     {"title", data::jsonString(joke.title)}});
            return;
        case ListFormat::Rows:
            break;
    }
    char number[24];
    const auto digits = std::to_chars(number, number + sizeof number, joke.number);
    out.append(number, digits.ptr);
    out += '\t';
    appendRowField(out, typeName);
    out += '\t';
    appendRowField(out, joke.title);
    out += '\n';
}

bool writeText(std::ostream& out, const std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// Builds the text of pieces of the listing, kRowsPerPiece rows each; one per
// thread.
class PieceBuilder {
  public:
    PieceBuilder(const xbase::Table& table, const data::JokeFields& fields,
                 xbase::Relation& relation, const data::TypeNames& types, ListFormat format)
        : m_table(table),
          m_fields(fields),
          m_relation(relation),
          m_types(types),
          m_format(format) {}

    // Appends the text of the piece's rows; the rows before one that cannot
    // be read are appended too.
    Outcome build(long piece, std::string& text) {
        const long first = piece * kRowsPerPiece;
        const xbase::Status read = m_relation.relationReadRows(first, kRowsPerPiece, m_rows);
        for (long i = 0; i < m_rows.rowCount(); ++i) {
            data::readJokeHeading(m_table, m_rows, i, m_fields, m_joke);
            appendListEntry(text, m_joke, m_types.typeNameOf(m_joke.type), m_format,
                            first + i == 0);
        }
        if (!read.ok()) return failed(read.message());
        return Outcome::success();
    }

  private:
    const xbase::Table& m_table;
    const data::JokeFields& m_fields;
    const xbase::Relation& m_relation;
    const data::TypeNames& m_types;
    ListFormat m_format;
    xbase::RowBlock m_rows;
    data::Joke m_joke;
};

// Runs a function when it goes out of scope.
class StopOnExit {
  public:
    explicit StopOnExit(std::function<void()> stop) : m_stop(std::move(stop)) {}
    ~StopOnExit() { m_stop(); }
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

  private:
    std::function<void()> m_stop;
};

using BuildPiece = std::function<Outcome(unsigned builder, long piece, std::string& text)>;

Outcome writePiecesHere(long pieces, const BuildPiece& build, std::ostream& out) {
    std::string text;
    for (long piece = 0; piece < pieces; ++piece) {
        text.clear();
        const Outcome built = build(0, piece, text);
        if (!writeText(out, text)) return failed(kNotWritten);
        if (!built.ok()) return built;
    }
    return Outcome::success();
}

// Pieces [0, pieces) built by `builders` threads at once and written here in
// order, each as soon as it and those before it are done. A thread builds no
// further ahead than a few pieces per thread, so that little text waits.
Outcome writePiecesInOrder(long pieces, unsigned builders, const BuildPiece& build,
                           std::ostream& out) {
    struct Slot {
        std::string text;
        std::optional<Outcome> outcome;  // set once the text is built
    };
    const long window = 2 * static_cast<long>(builders);
    std::vector<Slot> slots(static_cast<std::size_t>(window));
    auto slotOf = [&](long piece) -> Slot& {
        return slots[static_cast<std::size_t>(piece % window)];
    };
    std::mutex mutex;
    std::condition_variable changed;
    long next = 0;
    long written = 0;
    bool stop = false;

    auto work = [&](unsigned builder) {
        std::string text;
        for (;;) {
            long piece = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock,
                             [&] { return stop || next >= pieces || next < written + window; });
                if (stop || next >= pieces) return;
                piece = next++;
            }
            text.clear();
            std::optional<Outcome> outcome;
            try {
                outcome = build(builder, piece, text);
            } catch (const std::exception& error) {
                outcome = failed(std::string("the listing could not be built: ") + error.what());
            } catch (...) {
                outcome = failed("the listing could not be built");
            }
            const std::lock_guard lock(mutex);
            Slot& slot = slotOf(piece);
            slot.text.swap(text);  // the slot's old room is used for the next piece
            slot.outcome = std::move(outcome);
            changed.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    // Declared after the threads, so that it goes first: however this
    // function is left (the stream may throw), the builders are told to stop
    // before they are joined, rather than waiting for room that never comes.
    const StopOnExit stopBuilders([&] {
        const std::lock_guard lock(mutex);
        stop = true;
        changed.notify_all();
    });
    for (unsigned builder = 0; builder < builders; ++builder) {
        try {
            threads.emplace_back(work, builder);
        } catch (...) {
            break;  // no more threads to be had
        }
    }
    if (threads.empty()) return writePiecesHere(pieces, build, out);

    Outcome result = Outcome::success();
    for (long piece = 0; piece < pieces && result.ok(); ++piece) {
        Slot& slot = slotOf(piece);
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slot.outcome.has_value(); });
        }
        // The slot is this thread's until `written` moves past it.
        if (!writeText(out, slot.text)) {
            result = failed(kNotWritten);
        } else if (!slot.outcome->ok()) {
            result = *slot.outcome;
        }
        const std::lock_guard lock(mutex);
        slot.text.clear();
        slot.outcome.reset();
        written = piece + 1;
        stop = !result.ok();
        changed.notify_all();
    }
    return result;
}

// A table whose TITL is a memo gives its title through the table alone:
// its rows are read by walking the relation, on this thread.
Outcome buildByWalking(const xbase::Table& table, const data::JokeFields& fields,
                       xbase::Relation& relation, const data::TypeNames& types, ListFormat format,
                       long piece, std::string& text) {
    const long first = piece * kRowsPerPiece;
    const long end = std::min(first + kRowsPerPiece, relation.relationRowCount());
    for (long row = first; row < end; ++row) {
        if ((row == first ? relation.relationGoRow(row) : relation.relationSkip(1)) != 0) {
            return failed(table.lastStatus().ok() ? "the joke list changed while it was read"
                                                  : table.lastStatus().message());
        }
        const data::Joke joke = data::readJokeHeading(table, fields);
        appendListEntry(text, joke, types.typeNameOf(joke.type), format, row == 0);
    }
    return Outcome::success();
}

}  // namespace

unsigned listingThreads() {
    constexpr unsigned kMostThreads = 8;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

Outcome writeListing(const xbase::Table& table, const data::JokeFields& fields,
                     xbase::Relation& relation, const data::TypeNames& types, ListFormat format,
                     unsigned threads, std::ostream& out) {
    const long rows = relation.relationPrepareReads();
    std::string head;
    if (format == ListFormat::Csv) head = data::csvRecord({"Number", "Type", "Title"});
    if (format == ListFormat::Json) head = "[";
    if (!writeText(out, head)) return failed(kNotWritten);

    const long pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
    Outcome listed = Outcome::success();
    if (fields.titl != nullptr && fields.titl->type() == xbase::FieldType::Memo) {
        listed = writePiecesHere(
            pieces,
            [&](unsigned, long piece, std::string& text) {
                return buildByWalking(table, fields, relation, types, format, piece, text);
            },
            out);
    } else {
        const unsigned builders =
            static_cast<unsigned>(std::clamp<long>(pieces, 1, std::max(1u, threads)));
        std::vector<PieceBuilder> builder(builders,
                                          PieceBuilder(table, fields, relation, types, format));
        const BuildPiece build = [&](unsigned who, long piece, std::string& text) {
            return builder[who].build(piece, text);
        };
        listed = builders > 1 ? writePiecesInOrder(pieces, builders, build, out)
                              : writePiecesHere(pieces, build, out);
    }
    if (!listed.ok()) return listed;
    if (format == ListFormat::Json && !writeText(out, rows > 0 ? "\n]\n" : "]\n")) {
        return failed(kNotWritten);
    }
    return Outcome::success();
}

Outcome writeListing(xbase::Table& table, const data::JokeFields& fields, xbase::Relation& relation,
                     const data::TypeNames& types, ListFormat format,
                     const std::function<bool(const xbase::Table&)>& keep, std::ostream& out) {
    std::string text;
    if (format == ListFormat::Csv) text = data::csvRecord({"Number", "Type", "Title"});
    if (format == ListFormat::Json) text = "[";
    long listed = 0;
    for (int at = relation.relationTop(); at == 0; at = relation.relationSkip(1)) {
        if (!keep(table)) continue;
        const data::Joke joke = data::readJokeHeading(table, fields);
        appendListEntry(text, joke, types.typeNameOf(joke.type), format, listed++ == 0);
        if (text.size() >= 1 << 16) {
            if (!writeText(out, text)) return failed(kNotWritten);
            text.clear();
        }
    }
    if (!table.lastStatus().ok()) return failed(table.lastStatus().message());
    if (format == ListFormat::Json) text += listed > 0 ? "\n]\n" : "]\n";
    if (!writeText(out, text)) return failed(kNotWritten);
    return Outcome::success();
}

}  // namespace cli
