#include "platform/text_file.h"

#include <fstream>
#include <sstream>

#include "platform/code_page.h"

namespace platform {

DecodedText decodeTextFile(std::string_view bytes) {
    DecodedText result;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const bool bom = bytes.substr(0, kBom.size()) == kBom;
    // The mark itself never becomes text, even in a file that is not UTF-8
    // after it: it would otherwise stand in front of the first line.
    if (bom) bytes.remove_prefix(kBom.size());
    if (isValidUtf8(bytes)) {
        result.text = std::string(bytes);
        result.encoding = bom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
    } else {
        result.text = fromCp1252(bytes);
        result.encoding = TextEncoding::Windows1252;
    }
    return result;
}

bool readTextFile(const std::string& path, DecodedText* result) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    *result = decodeTextFile(buffer.str());
    return true;
}

}  // namespace platform
