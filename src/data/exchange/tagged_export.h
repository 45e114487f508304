// Jokes written as the tagged text that Import Text File reads: per joke the
// lines "Type", its type name, "Title", the title, "Text", the lines of the
// text, "Memo", the lines of the memo. UTF-8, every line ended by LF.
//
// The format has no escape: a text line "Memo" would end the text early on
// import, and a memo line "Type" would begin a new joke. Such a joke is
// written as it is and reported, so that nobody is surprised by the import.
#pragma once

#include <string>
#include <string_view>

namespace data {

struct TaggedBlock {
    std::string bytes;
    // The import would read the joke otherwise: a tag line inside the text
    // or the memo, or a line break in the title (written as a blank).
    bool readsBackDifferently = false;
};

// texts: UTF-8; the text and the memo with CR LF (or LF) line breaks.
TaggedBlock taggedBlock(std::string_view typeName, std::string_view title, std::string_view text,
                        std::string_view memo);

}  // namespace data
