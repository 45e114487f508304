// JSON text (RFC 8259): written for the companion's output (strings and the
// objects of jokes and list rows) and read by the import, built by hand
// since the joke layer needs no more.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_file.h"

namespace data {

// A JSON string of UTF-8 text, quotes included: '"', '\\' and the control
// characters escaped, everything else as it is.
std::string jsonString(std::string_view utf8);

// One member of an object: its name and its value, already JSON.
using JsonMember = std::pair<std::string_view, std::string>;

// {"name": value, ...} on one line.
std::string jsonObject(const std::vector<JsonMember>& members);

struct Joke;

// Text with CR LF line breaks (as the table keeps them) with LF alone, as
// terminals and scripts expect them.
std::string withLfLineEnds(std::string_view text);

// A joke as one object {"number", "type", "title", "text", "memo"}, the text
// and the memo with LF line breaks, as scripts expect them; a favourite of
// the user's has "favourite": true as well.
std::string jokeJson(const Joke& joke, std::string_view typeName, bool favourite = false);

// A value read from JSON text. A number keeps the text it was written as.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a string's UTF-8, a number's digits
    // An object's members, an array's values (with empty names). A struct of
    // its own, not a pair: a pair may not hold the type it is a member of.
    struct Item;
    std::vector<Item> items;

    // The member of an object named so (the last one of that name); null when none.
    const JsonValue* member(std::string_view name) const;
};

struct JsonValue::Item {
    std::string name;
    JsonValue value;
};

// "a string", "a number", "an object"...: what a message says was found.
std::string describeJsonKind(JsonValue::Kind kind);

// Reads the objects of a JSON text one by one, as it goes: an array of
// objects (what export writes, and list), or one object (what show
// writes). Only one object is held at a time, whatever the size of the file.
// A byte order mark at the start is skipped.
class JsonObjectReader {
  public:
    // The longest string read, in bytes; values nest at most kDepth deep.
    static constexpr std::size_t kDepth = 64;

    JsonObjectReader(std::istream& in, std::size_t stringLimit);

    enum class Read { Object, End, Error };
    // The next object of the text into object.
    Read next(JsonValue& object);

    // The line (1-based) the object last read began on; after an Error, the
    // line of the fault.
    long line() const { return m_error.empty() ? m_objectLine : m_line; }
    // What is wrong, after an Error: "a ',' or ']' expected, '}' found".
    const std::string& error() const { return m_error; }
    // Whether the Error was a string past the limit.
    bool tooLong() const { return m_tooLong; }
    // Bytes read so far.
    long long consumed() const { return m_input.taken(); }

  private:
    int peek();
    int get();
    void skipBlanks();
    bool fail(std::string what);
    bool expected(const char* what);
    bool readValue(JsonValue& value, std::size_t depth);
    bool readString(std::string& text);
    bool readNumber(std::string& text);
    bool readWord(const char* word);
    bool readEscape(std::string& text);

    platform::ChunkedInput m_input;
    std::size_t m_limit;
    long m_line = 1;
    long m_objectLine = 0;
    enum class Place { Start, InArray, AfterElement, AfterValue, Done } m_place = Place::Start;
    std::string m_error;
    bool m_tooLong = false;
};

}  // namespace data
