#include <errno.h>
#include <iconv.h>

#include <cstdio>
#include <map>

#include "platform/system_code_page.h"
#include "platform/utf8.h"

namespace platform::detail {
namespace {

// iconv's name for a code page of the given Windows number.
std::string iconvName(int codePage) {
    switch (codePage) {
        case 10000:
            return "MACINTOSH";
        case 10006:
            return "MAC-GREEK";  // the C library has none by that name: unknown
        case 10007:
            return "MAC-CYRILLIC";
        case 10029:
            return "MAC-CENTRALEUROPE";
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        default:
            // ISO 8859 by the numbers Windows gives its parts.
            if (codePage > 28590 && codePage <= 28606) {
                return "ISO-8859-" + std::to_string(codePage - 28590);
            }
            return "CP" + std::to_string(codePage);
    }
}

// One conversion descriptor per thread, code page and direction: iconv keeps
// state in it, and opening one per call costs more than the conversion.
class Converters {
  public:
    ~Converters() {
        for (auto& [key, cd] : m_open) {
            if (cd != nullptr) iconv_close(cd);
        }
    }
    // Null when iconv knows no such code page.
    iconv_t get(int codePage, bool toUtf8) {
        const auto key = std::make_pair(codePage, toUtf8);
        auto found = m_open.find(key);
        if (found != m_open.end()) return found->second;
        const std::string name = iconvName(codePage);
        iconv_t cd = toUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1)) cd = nullptr;
        m_open.emplace(key, cd);
        return cd;
    }

  private:
    std::map<std::pair<int, bool>, iconv_t> m_open;
};

iconv_t converter(int codePage, bool toUtf8) {
    thread_local Converters converters;
    iconv_t cd = converters.get(codePage, toUtf8);
    if (cd != nullptr) iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start
    return cd;
}

// Converts all of in; false at the first sequence the converter refuses
// (in then starts with it).
bool convert(iconv_t cd, std::string_view& in, std::string& out) {
    char buffer[256];
    while (!in.empty()) {
        char* source = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char* target = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(cd, &source, &left, &target, &room);
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        in.remove_prefix(in.size() - left);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    // A converter may hold a character back to see what follows (Hebrew
    // points combine with their letter): it is given out at the end.
    char* target = buffer;
    std::size_t room = sizeof buffer;
    iconv(cd, nullptr, nullptr, &target, &room);
    out.append(buffer, static_cast<std::size_t>(target - buffer));
    return true;
}

}  // namespace

bool isDoubleByteCodePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool systemHighHalf(int codePage, std::array<char16_t, 128>& out) {
    iconv_t cd = converter(codePage, true);
    if (cd == nullptr) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        std::string_view in(&byte, 1);
        std::string utf8;
        out[i] = undefinedByte(0x80 + i);
        if (!convert(cd, in, utf8) || utf8.empty()) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        std::size_t at = 0;
        const char32_t c = decodeUtf8(utf8, at);
        if (c != kInvalidUtf8 && c < 0x10000) out[i] = static_cast<char16_t>(c);
    }
    return true;
}

bool systemDecode(int codePage, std::string_view bytes, std::string& utf8) {
    iconv_t cd = converter(codePage, true);
    if (cd == nullptr) return false;
    utf8.clear();
    while (!convert(cd, bytes, utf8)) {
        appendUtf8(utf8, U'\uFFFD');
        bytes.remove_prefix(1);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
}

bool systemEncodeCharacter(int codePage, char32_t c, std::string& out) {
    iconv_t cd = converter(codePage, false);
    if (cd == nullptr) return false;
    std::string utf8;
    appendUtf8(utf8, c);
    std::string_view in(utf8);
    std::string bytes;
    if (!convert(cd, in, bytes)) return false;
    out += bytes;
    return true;
}

}  // namespace platform::detail
