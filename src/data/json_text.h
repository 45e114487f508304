// JSON text (RFC 8259) for the companion's output: strings and the objects
// of jokes and list rows, built by hand since the joke layer needs no more.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// and the memo with LF line breaks, as scripts expect them.
std::string jokeJson(const Joke& joke, std::string_view typeName);

}  // namespace data
