/*
 * Reads jokes from a JSON stream into a table, one object at a time, so the whole file is never
 * held as one value. JsonObjectReader yields an object, jokeOf checks it against kJokeMembers and
 * fills a JsonJoke, and JokeSink stores that and keeps the counts. The first fault in the text or
 * in a joke ends the import, with its line and a description in the result; jokes stored before it
 * stay counted.
 */
#include "data/exchange/json_import.h"

#include <string>

#include "data/exchange/import_sink.h"
#include "data/exchange/json_text.h"
#include "data/joke_record.h"
#include "data/joke_state.h"

namespace data {

namespace {

// A joke as its object gives it.
struct JsonJoke {
    Joke joke;
    std::string type;
    bool named = false;  // a title or a text was given
    bool favourite = false;
};

// CR LF for every line break, as the table keeps them; a CR LF stays one.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks back in the input, not in out, so each LF of an empty line gets its own CR:
        // "a\n\nb" becomes "a\r\n\r\nb". A CR without an LF passes unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// The members of a joke object that the import takes, each of one kind.
struct JokeMember {
    const char* name;
    JsonValue::Kind kind;
    // Called once the value is known to be of the kind above, so it can read the matching field
    // without a check.
    void (*take)(const JsonValue& value, JsonJoke& joke);
};

// jokeOf goes through the members in this order, so with two wrong members the one listed first
// here is reported, wherever they stand in the file.
constexpr JokeMember kJokeMembers[] = {
    {"type", JsonValue::Kind::String, [](const JsonValue& v, JsonJoke& j) { j.type = v.text; }},
    {"title", JsonValue::Kind::String,
     [](const JsonValue& v, JsonJoke& j) {
         j.joke.title = v.text;
         j.named = true;
     }},
    {"text", JsonValue::Kind::String,
     [](const JsonValue& v, JsonJoke& j) {
         j.joke.text = withCrLf(v.text);
         j.named = true;
     }},
    {"memo", JsonValue::Kind::String,
     [](const JsonValue& v, JsonJoke& j) { j.joke.memo = withCrLf(v.text); }},
    {"favourite", JsonValue::Kind::Boolean,
     [](const JsonValue& v, JsonJoke& j) { j.favourite = v.boolean; }},
};

// The joke of an object; what is wrong with it, or nothing.
std::optional<std::string> jokeOf(const JsonValue& object, bool keepNumbers, JsonJoke& joke) {
    // The caller reuses one JsonJoke for all objects; without the reset, a missing memo or
    // favourite would carry over from the joke before.
    joke = JsonJoke();
    for (const JokeMember& member : kJokeMembers) {
        const JsonValue* value = object.member(member.name);
        if (value == nullptr || value->kind == JsonValue::Kind::Null) continue;
        if (value->kind != member.kind) {
            return std::string("\"") + member.name + "\": " + describeJsonKind(member.kind) +
                   " expected, " + describeJsonKind(value->kind) + " found";
        }
        member.take(*value, joke);
    }
    // An empty string counts as given, so {"title": ""} passes; a title of null does not.
    if (!joke.named) return std::string("a joke without a \"title\" or a \"text\"");
    if (keepNumbers) {
        const JsonValue* number = object.member("number");
        if (number == nullptr || number->kind == JsonValue::Kind::Null) {
            return std::string("a joke without a \"number\" to keep");
        }
        // The reader keeps a number as its text, and jokeNumberOf decides on that: 7 is kept,
        // while 0 or -3 is refused with its text in the message.
        const std::optional<long> kept =
            number->kind == JsonValue::Kind::Number ? jokeNumberOf(number->text) : std::nullopt;
        if (!kept) {
            return "\"number\": " +
                   (number->kind == JsonValue::Kind::Number ? number->text
                                                            : describeJsonKind(number->kind)) +
                   " is no joke number (a whole number from 1)";
        }
        joke.joke.number = *kept;
    }
    return std::nullopt;
}

}  // namespace

ImportResult importJsonStream(xbase::Table& table, const JokeFields& fields,
                              const TypeNames& typeNames, const ImportOptions& options,
                              std::istream& in, const ImportProgress& progress,
                              long long totalBytes) {
    ImportResult result;
    JokeSink sink(table, fields, typeNames, options, result, progress, totalBytes);
    JsonObjectReader reader(in, kImportSectionLimit);
    JsonValue object;
    JsonJoke joke;
    for (;;) {
        const JsonObjectReader::Read read = reader.next(object);
        if (read == JsonObjectReader::Read::End) break;
        if (read == JsonObjectReader::Read::Error) {
            result.outcome = reader.tooLong() ? ImportOutcome::TooLong : ImportOutcome::BadRecord;
            result.line = reader.line();
            result.detail = reader.error();
            // The reader takes a failed read for the end of the text and would blame the JSON, so
            // its message is dropped when the stream itself is at fault.
            if (in.bad()) {
                result.outcome = ImportOutcome::Unreadable;
                result.detail.clear();
            }
            return result;
        }
        if (auto problem = jokeOf(object, options.keepNumbers, joke)) {
            result.outcome = ImportOutcome::BadRecord;
            result.line = reader.line();
            result.detail = *problem;
            return result;
        }
        const long line = reader.line();
        // store() can succeed without adding, when the duplicate screen leaves the joke out.
        // Comparing the counts keeps a favourite from being keyed by a record that is not its own.
        const long added = result.jokesAdded;
        if (!sink.store(joke.joke, joke.type, {line, line}, reader.consumed())) return result;
        // The key of the joke as stored, on the record just added.
        if (joke.favourite && result.jokesAdded > added)
            result.favouriteKeys.push_back(jokeKeyOf(table, fields));
    }
    // The file "[]" is well formed but ends up here.
    if (result.jokesAdded == 0) result.outcome = ImportOutcome::EmptyFile;
    return result;
}

}  // namespace data
