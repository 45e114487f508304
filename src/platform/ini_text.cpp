#include "platform/ini_text.h"

#include <vector>

#include "platform/case_fold.h"

namespace platform::ini {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

enum class Kind { Other, Section, Key };

struct Line {
    std::string_view body;  // without the line end
    std::string_view end;   // "\n", "\r\n" or "" for a last line without one
    Kind kind = Kind::Other;
    std::string_view name;    // section or key name, trimmed
    std::size_t valueAt = 0;  // key lines: offset in body where the value starts
};

bool isComment(const Line& line) {
    std::string_view lead = trim(line.body);
    return !lead.empty() && lead.front() == ';';
}

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    bool first = true;
    while (!text.empty()) {
        Line line;
        // CR LF, LF and a bare CR each end a line: a CR left at the end of the
        // file must not join the next key written to the value before it.
        const std::size_t stop = text.find_first_of("\r\n");
        line.body = text.substr(0, stop);
        std::size_t endLength = 0;
        if (stop != std::string_view::npos) {
            endLength = text.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
        }
        line.end = text.substr(line.body.size(), endLength);
        text.remove_prefix(line.body.size() + endLength);

        std::string_view content = line.body;
        // A byte order mark in front of the first line is not part of a name.
        if (first && content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
        first = false;
        std::string_view lead = content;
        while (!lead.empty() && isBlank(lead.front())) lead.remove_prefix(1);
        if (!lead.empty() && lead.front() == '[') {
            line.kind = Kind::Section;
            std::string_view inner = lead.substr(1);
            std::size_t close = inner.find(']');
            line.name = trim(inner.substr(0, close));
        } else if (!lead.empty() && lead.front() != ';') {
            std::size_t eq = lead.find('=');
            if (eq != std::string_view::npos) {
                line.kind = Kind::Key;
                line.name = trim(lead.substr(0, eq));
                std::size_t at = static_cast<std::size_t>(lead.data() - line.body.data()) + eq + 1;
                while (at < line.body.size() && isBlank(line.body[at])) ++at;
                line.valueAt = at;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// [begin, end) of the lines after the first header of that section; begin
// is the header's index, or lines.size() when the section is missing.
struct SectionRange {
    std::size_t header;
    std::size_t end;
};

SectionRange findSection(const std::vector<Line>& lines, std::string_view section) {
    std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Section || !equalIgnoringCase(lines[i].name, wanted)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != Kind::Section) ++end;
        return {i, end};
    }
    return {lines.size(), lines.size()};
}

std::size_t findKey(const std::vector<Line>& lines, SectionRange range, std::string_view key) {
    std::string_view wanted = trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind == Kind::Key && equalIgnoringCase(lines[i].name, wanted)) return i;
    }
    return lines.size();
}

// The line end the file uses, from its first line; LF for a file of one line.
std::string_view lineEndOf(std::string_view text) {
    const std::size_t stop = text.find_first_of("\r\n");
    if (stop == std::string_view::npos) return "\n";
    if (text.compare(stop, 2, "\r\n") == 0) return "\r\n";
    return text[stop] == '\r' ? "\r" : "\n";
}

}  // namespace

std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
    std::vector<Line> lines = splitLines(text);
    SectionRange range = findSection(lines, section);
    if (range.header == lines.size()) return std::nullopt;
    std::size_t at = findKey(lines, range, key);
    if (at == lines.size()) return std::nullopt;
    std::string_view value = trim(lines[at].body.substr(lines[at].valueAt));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

std::string setValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
    std::vector<Line> lines = splitLines(text);
    const std::string_view nl = lineEndOf(text);
    // Reading trims the value, so its outer blanks would never be seen; and
    // blanks after the '=' already count as the line's layout, which a
    // rewrite keeps. Writing them would let them pile up with every write.
    value = trim(value);
    const std::string keyLine = std::string(trim(key)) + "=" + std::string(value);
    SectionRange range = findSection(lines, section);

    std::string out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    auto put = [&out](const Line& line) {
        out.append(line.body);
        out.append(line.end);
    };

    if (range.header == lines.size()) {
        out.append(text);
        if (!out.empty() && out.back() != '\n') out.append(nl);
        if (!lines.empty() && !trim(lines.back().body).empty()) out.append(nl);
        out.append("[").append(trim(section)).append("]").append(nl);
        out.append(keyLine).append(nl);
        return out;
    }

    std::size_t at = findKey(lines, range, key);
    if (at != lines.size()) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i != at) {
                put(lines[i]);
                continue;
            }
            out.append(lines[i].body.substr(0, lines[i].valueAt));
            out.append(value);
            out.append(lines[i].end);
        }
        return out;
    }

    // A new key goes after the section's last key. A comment or blank line
    // after that belongs to what follows (often a comment on the next
    // section), so it stays below. In a section without keys, the new key
    // goes below the comment lines that stand right under the header.
    std::size_t after = range.header;
    bool keyFound = false;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind != Kind::Section && !isComment(lines[i]) &&
            !trim(lines[i].body).empty()) {
            after = i;
            keyFound = true;
        }
    }
    if (!keyFound) {
        while (after + 1 < range.end && isComment(lines[after + 1])) ++after;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        put(lines[i]);
        if (i == after) {
            if (lines[i].end.empty()) out.append(nl);
            out.append(keyLine).append(nl);
        }
    }
    return out;
}

bool isWritable(std::string_view key, std::string_view value) {
    auto breaksLine = [](std::string_view s) {
        return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
    };
    std::string_view name = trim(key);
    if (name.empty() || breaksLine(key) || breaksLine(value)) return false;
    if (name.find('=') != std::string_view::npos) return false;
    return name.front() != '[' && name.front() != ';';
}

}  // namespace platform::ini
