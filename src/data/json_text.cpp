/*
 * Builds JSON by appending to strings: jokeJson converts line breaks, quotes each text through
 * jsonString and has jsonObject join the finished values.
 */
#include "data/json_text.h"

#include "data/joke_record.h"

namespace data {

std::string jsonString(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test
        // below 0x20; unsigned, they are copied unchanged.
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
        // Goes in as it is: text not passed through jsonString first would break the object.
        out += members[i].second;
    }
    out += '}';
    return out;
}

std::string withLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR without an LF right after it stays, even at the end.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string jokeJson(const Joke& joke, std::string_view typeName) {
    // Line breaks are converted before quoting: jsonString turns a CR into a backslash and an r,
    // which withLfLineEnds would miss.
    return jsonObject({{"number", std::to_string(joke.number)},
                       {"type", jsonString(typeName)},
                       {"title", jsonString(joke.title)},
                       {"text", jsonString(withLfLineEnds(joke.text))},
                       {"memo", jsonString(withLfLineEnds(joke.memo))}});
}

}  // namespace data
