#include "cli/terminal_output.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace cli {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

bool isC0OrDelete(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
}

// Appends bytes escaped; afterC2 carries a 0xC2 left over from the bytes
// before (it is appended once the byte after it shows what it began).
void appendEscaped(std::string& out, std::string_view bytes, bool& afterC2) {
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (afterC2) {
            afterC2 = false;
            if (c >= 0x80 && c <= 0x9F) {
                out += "\\u00";
                out += kDigits[c >> 4];
                out += kDigits[c & 0xF];
                continue;
            }
            out += '\xC2';
        }
        if (c == 0xC2) {
            afterC2 = true;
        } else if (isC0OrDelete(c)) {
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 0xF];
        } else {
            out += byte;
        }
    }
}

}  // namespace

std::string withControlsEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool afterC2 = false;
    appendEscaped(out, text, afterC2);
    if (afterC2) out += '\xC2';
    return out;
}

ControlEscapingBuffer::~ControlEscapingBuffer() {
    // A 0xC2 at the very end began no control: it goes out as it is.
    if (m_afterC2 && !m_failed) m_target.sputc('\xC2');
    m_target.pubsync();
}

bool ControlEscapingBuffer::put(std::string_view text) {
    if (m_failed) return false;
    std::string escaped;
    escaped.reserve(text.size() + 8);
    appendEscaped(escaped, text, m_afterC2);
    m_failed = m_target.sputn(escaped.data(), static_cast<std::streamsize>(escaped.size())) !=
               static_cast<std::streamsize>(escaped.size());
    return !m_failed;
}

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return put(std::string_view(&byte, 1)) ? c : traits_type::eof();
}

std::streamsize ControlEscapingBuffer::xsputn(const char* bytes, std::streamsize count) {
    return put(std::string_view(bytes, static_cast<std::size_t>(count))) ? count : 0;
}

int ControlEscapingBuffer::sync() {
    // A 0xC2 waiting for the byte after it stays: a flush between the two
    // bytes of a control must not let it through.
    return !m_failed && m_target.pubsync() == 0 ? 0 : -1;
}

bool standardOutputIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return ::isatty(STDOUT_FILENO) != 0;
#endif
}

}  // namespace cli
