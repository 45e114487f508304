/*
 * Writes jokes as JSON and reads JSON text back one joke object at a time. On the writing side
 * jokeJson builds the members and jsonObject joins them, with jsonString quoting names and texts.
 * On the reading side JsonObjectReader::next keeps its place in the outer array between calls and
 * has readValue descend into each object; every byte passes through peek and get, which also count
 * the lines. The first error is kept and ends the reading for good.
 */
#include "data/exchange/json_text.h"

#include "data/joke_record.h"

namespace data {

// Bytes from 0x80 up pass unchanged, so UTF-8 in gives UTF-8 out.
std::string jsonString(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        // A plain char may be signed: the byte 0xC3 would then be negative and be taken for a
        // control character below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string jsonObject(const std::vector<JsonMember>& members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ", ";
        out += jsonString(members[i].first);
        out += ": ";
        // The value goes in as it is and must already be JSON; a string needs jsonString first.
        out += members[i].second;
    }
    out += '}';
    return out;
}

std::string withLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows it: "a\r\nb" becomes "a\nb", and a lone CR stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string jokeJson(const Joke& joke, std::string_view typeName, bool favourite) {
    std::vector<JsonMember> members{{"number", std::to_string(joke.number)},
                                    {"type", jsonString(typeName)},
                                    {"title", jsonString(joke.title)},
                                    {"text", jsonString(withLfLineEnds(joke.text))},
                                    {"memo", jsonString(withLfLineEnds(joke.memo))}};
    // Written only when true; the import takes a missing member as no favourite.
    if (favourite) members.emplace_back("favourite", "true");
    return jsonObject(members);
}

}  // namespace data

#include "platform/code_page.h"
#include "platform/utf8.h"

namespace data {

namespace {

// Lies outside 0 to 255, the range peek() gives for a byte, so no byte can be mistaken for it.
constexpr int kEnd = -1;

// A character for an error message: printable ASCII in quotes, other bytes in hexadecimal, such as
// "the byte 0x0a" for a line feed.
std::string shown(int c) {
    if (c == kEnd) return "the end of the text";
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("the byte 0x") + kHex[(c >> 4) & 0xF] + kHex[c & 0xF];
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// When a name occurs twice the last one counts. The pointer leads into this value's items and does
// not outlive them; null means no such member, or a value that is no object.
const JsonValue* JsonValue::member(std::string_view name) const {
    const JsonValue* found = nullptr;
    if (kind != Kind::Object) return found;
    for (const auto& [key, value] : items)
        if (key == name) found = &value;
    return found;
}

std::string describeJsonKind(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Boolean:
            return "true or false";
        case JsonValue::Kind::Number:
            return "a number";
        case JsonValue::Kind::String:
            return "a string";
        case JsonValue::Kind::Array:
            return "an array";
        case JsonValue::Kind::Object:
            break;
    }
    return "an object";
}

JsonObjectReader::JsonObjectReader(std::istream& in, std::size_t stringLimit)
    : m_input(in), m_limit(stringLimit) {}

int JsonObjectReader::peek() {
    // The cast keeps bytes from 0x80 up positive, apart from kEnd.
    return m_input.fill() ? static_cast<unsigned char>(m_input.available().front()) : kEnd;
}

int JsonObjectReader::get() {
    const int c = peek();
    // The end is not consumed, so further calls give kEnd again.
    if (c == kEnd) return c;
    m_input.take(1);
    // Counting the LF alone makes a CR LF one line.
    if (c == '\n') ++m_line;
    return c;
}

void JsonObjectReader::skipBlanks() {
    for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek()) get();
}

// Returns false so that a caller can fail and return in one statement. The first message stays: a
// later, vaguer one from an outer caller does not replace it.
bool JsonObjectReader::fail(std::string what) {
    if (m_error.empty()) m_error = std::move(what);
    m_place = Place::Done;
    return false;
}

// Looks at the offending character without consuming it, so call this before any get() of it.
bool JsonObjectReader::expected(const char* what) {
    return fail(std::string(what) + " expected, " + shown(peek()) + " found");
}

// Goes from Start to InArray, then between AfterElement and InArray for each joke, and through
// AfterValue to Done. For "[{},{}]" two calls give Object and the third reads the ']' and gives
// End. A single object without an array goes straight to AfterValue.
JsonObjectReader::Read JsonObjectReader::next(JsonValue& object) {
    // An error sticks: each later call reports it again instead of reading on from the middle of a
    // value.
    if (!m_error.empty()) return Read::Error;
    if (m_place == Place::Start) {
        if (peek() == 0xEF) {  // a byte order mark
            for (const int byte : {0xEF, 0xBB, 0xBF}) {
                if (get() != byte) {
                    fail("text that is not UTF-8 at its start");
                    return Read::Error;
                }
            }
        }
        skipBlanks();
        if (peek() == '[') {
            get();
            skipBlanks();
            if (peek() == ']') {
                get();
                m_place = Place::AfterValue;
            } else {
                m_place = Place::InArray;
            }
        } else if (peek() == '{') {
            m_objectLine = m_line;
            if (!readValue(object, 0)) return Read::Error;
            m_place = Place::AfterValue;
            return Read::Object;
        } else {
            expected("an array of jokes ('[') or a joke ('{')");
            return Read::Error;
        }
    }
    if (m_place == Place::AfterElement) {
        skipBlanks();
        const int c = peek();
        if (c != ',' && c != ']') {
            expected("a ',' or ']'");
            return Read::Error;
        }
        get();
        // After a comma an element has to follow, so "[{},]" fails below with a joke expected and
        // ']' found.
        m_place = c == ',' ? Place::InArray : Place::AfterValue;
    }
    if (m_place == Place::AfterValue) {
        skipBlanks();
        // Anything but blanks after the closing bracket or the single object is an error, found
        // only on the call after the last joke.
        if (peek() != kEnd) {
            expected("the end of the text");
            return Read::Error;
        }
        m_place = Place::Done;
        return Read::End;
    }
    if (m_place == Place::Done) return Read::End;

    // In the array, at an element.
    skipBlanks();
    // Taken before the object is read, as reading it moves m_line on to its last line.
    m_objectLine = m_line;
    if (peek() != '{') {
        // Another kind of value is read whole so that the message can name it: "[3]" gives "a joke
        // (an object) expected, a number found". If that value is itself broken, its own error
        // stands.
        if (peek() == '[' || peek() == '"' || peek() == '-' || isDigit(peek()) || peek() == 't' ||
            peek() == 'f' || peek() == 'n') {
            JsonValue other;
            if (readValue(other, 0)) {
                // Puts the line back to where the element starts, since it may span several.
                m_line = m_objectLine;
                fail("a joke (an object) expected, " + describeJsonKind(other.kind) + " found");
            }
            return Read::Error;
        }
        expected("a joke ('{')");
        return Read::Error;
    }
    if (!readValue(object, 0)) return Read::Error;
    m_place = Place::AfterElement;
    return Read::Object;
}

bool JsonObjectReader::readValue(JsonValue& value, std::size_t depth) {
    // Bounds the recursion, so that deep nesting in a file ends in an error and not in an
    // exhausted stack. The outermost value has depth 0.
    if (depth >= kDepth) return fail("values nested more than " + std::to_string(kDepth) + " deep");
    // Clears what an earlier object left in value; next() may be given the same one each time.
    value = JsonValue();
    skipBlanks();
    const int c = peek();
    if (c == '{' || c == '[') {
        const bool object = c == '{';
        const char close = object ? '}' : ']';
        value.kind = object ? JsonValue::Kind::Object : JsonValue::Kind::Array;
        get();
        skipBlanks();
        if (peek() == close) {
            get();
            return true;
        }
        for (;;) {
            std::string name;
            if (object) {
                skipBlanks();
                if (peek() != '"') return expected("a member name ('\"')");
                get();
                if (!readString(name)) return false;
                skipBlanks();
                if (peek() != ':') return expected("a ':' after the member name");
                get();
            }
            // The item is added first and then filled in place. The reference stays valid during
            // the call, as deeper levels append to the child's items and not to this list.
            // Elements of an array have an empty name.
            value.items.push_back({std::move(name), JsonValue()});
            if (!readValue(value.items.back().value, depth + 1)) return false;
            skipBlanks();
            const int after = peek();
            if (after == close) {
                get();
                return true;
            }
            // After a comma the loop demands another member or value, so a comma before the
            // closing bracket is an error.
            if (after != ',') return expected(object ? "a ',' or '}'" : "a ',' or ']'");
            get();
        }
    }
    if (c == '"') {
        get();
        value.kind = JsonValue::Kind::String;
        return readString(value.text);
    }
    if (c == '-' || isDigit(c)) {
        value.kind = JsonValue::Kind::Number;
        return readNumber(value.text);
    }
    if (c == 't' || c == 'f') {
        value.kind = JsonValue::Kind::Boolean;
        value.boolean = c == 't';
        return readWord(c == 't' ? "true" : "false");
    }
    // The kind stays as the reset above left it.
    if (c == 'n') return readWord("null");
    return expected("a value");
}

// Checks the word's own letters only; for "nullx" the caller meets the x where it expects a comma
// or a bracket.
bool JsonObjectReader::readWord(const char* word) {
    for (const char* at = word; *at != '\0'; ++at) {
        if (peek() != *at) return expected((std::string("\"") + word + "\"").c_str());
        get();
    }
    return true;
}

// Collects the number as written, without converting it, so no digits are lost and no range
// applies here.
bool JsonObjectReader::readNumber(std::string& text) {
    const auto digits = [&] {
        if (!isDigit(peek())) return false;
        while (isDigit(peek())) text += static_cast<char>(get());
        return true;
    };
    if (peek() == '-') text += static_cast<char>(get());
    // A leading 0 stands alone: of "012" only the 0 is taken, and the caller then fails on the 1.
    if (peek() == '0') {
        text += static_cast<char>(get());
    } else if (!digits()) {
        return expected("a digit");
    }
    if (peek() == '.') {
        text += static_cast<char>(get());
        if (!digits()) return expected("a digit");
    }
    if (peek() == 'e' || peek() == 'E') {
        text += static_cast<char>(get());
        if (peek() == '+' || peek() == '-') text += static_cast<char>(get());
        if (!digits()) return expected("a digit");
    }
    return true;
}

// The backslash has been consumed by readString.
bool JsonObjectReader::readEscape(std::string& text) {
    const int c = get();
    switch (c) {
        case '"':
        case '\\':
        case '/':
            text += static_cast<char>(c);
            return true;
        case 'b':
            text += '\b';
            return true;
        case 'f':
            text += '\f';
            return true;
        case 'n':
            text += '\n';
            return true;
        case 'r':
            text += '\r';
            return true;
        case 't':
            text += '\t';
            return true;
        case 'u':
            break;
        default:
            return fail("an unknown escape \\" + (c == kEnd ? std::string() : std::string(1, c)) +
                        " in a string");
    }
    // Reads four digits from the highest down: 00e9 gives 14 * 16 + 9 = 233.
    const auto unit = [&](char32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = get();
            int digit = -1;
            if (isDigit(h)) digit = h - '0';
            if (h >= 'a' && h <= 'f') digit = h - 'a' + 10;
            if (h >= 'A' && h <= 'F') digit = h - 'A' + 10;
            if (digit < 0) return fail("four hexadecimal digits expected after \\u");
            value = value * 16 + static_cast<char32_t>(digit);
        }
        return true;
    };
    char32_t code = 0;
    if (!unit(code)) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
        char32_t low = 0;
        if (get() != '\\' || get() != 'u' || !unit(low) || low < 0xDC00 || low > 0xDFFF) {
            return fail("a \\u escape of half a character (a surrogate without its pair)");
        }
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
        return fail("a \\u escape of half a character (a surrogate without its pair)");
    }
    platform::appendUtf8(text, code);
    return true;
}

// Starts after the opening quote and consumes the closing one.
bool JsonObjectReader::readString(std::string& text) {
    text.clear();
    for (;;) {
        const int c = get();
        // Must come before the test for control characters, since kEnd is below 0x20 too.
        if (c == kEnd) return fail("a string is never closed");
        if (c == '"') break;
        if (c < 0x20) {
            return fail(
                "a line break or control character inside a string (JSON writes it as "
                "\\n, \\t...)");
        }
        if (c == '\\') {
            if (!readEscape(text)) return false;
        } else {
            text += static_cast<char>(c);
        }
        // Measured in decoded bytes while the string grows, so an unclosed string does not gather
        // the rest of a large file. Exactly m_limit bytes still pass.
        if (text.size() > m_limit) {
            m_tooLong = true;
            return fail("a string longer than " + std::to_string(m_limit) + " bytes");
        }
    }
    // Checked on the finished string, because a character of several bytes arrives one byte at a
    // time.
    if (!platform::isValidUtf8(text)) return fail("a string that is not UTF-8");
    return true;
}

}  // namespace data
