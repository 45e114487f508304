/*
 * Builds one joke's tagged block in a single pass over its fields. While copying, it notes what an
 * import would read otherwise, so the bytes and the flag come from the same walk. Empty text adds
 * no line at all.
 */
#include "data/exchange/tagged_export.h"

namespace data {

namespace {

// Appends the lines of text, each ended by LF; true when one of them is tag.
bool appendLines(std::string& out, std::string_view text, std::string_view tag) {
    bool holdsTag = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // A CR goes only when an LF follows it: "a\r\n" becomes "a", while a CR ending the
        // unfinished last line stays.
        if (!line.empty() && line.back() == '\r' && end < text.size()) line.remove_suffix(1);
        holdsTag = holdsTag || line == tag;
        out += line;
        out += '\n';
        at = next;
    }
    return holdsTag;
}

}  // namespace

TaggedBlock taggedBlock(std::string_view typeName, std::string_view title, std::string_view text,
                        std::string_view memo) {
    TaggedBlock block;
    std::string& out = block.bytes;
    out.reserve(32 + typeName.size() + title.size() + text.size() + memo.size());
    out += "Type\n";
    out += typeName;
    out += "\nTitle\n";
    for (char c : title) {
        const bool lineBreak = c == '\r' || c == '\n';
        // The flag sticks once set. A CR LF in the title becomes two blanks, one per character.
        block.readsBackDifferently = block.readsBackDifferently || lineBreak;
        out += lineBreak ? ' ' : c;
    }
    out += "\nText\n";
    const bool textHoldsTag = appendLines(out, text, "Memo");
    out += "Memo\n";
    const bool memoHoldsTag = appendLines(out, memo, "Type");
    block.readsBackDifferently = block.readsBackDifferently || textHoldsTag || memoHoldsTag;
    return block;
}

}  // namespace data
