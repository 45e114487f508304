// Reading text files of unknown encoding: UTF-8 with or without a byte
// order mark, else Windows-1252 (what older tools wrote on Windows).
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Utf8, Utf8WithBom, Windows1252 };

struct DecodedText {
    std::string text;  // UTF-8, without a byte order mark
    TextEncoding encoding = TextEncoding::Utf8;
};

// The bytes of a whole file as UTF-8 text, without a byte order mark. A file
// that is not valid UTF-8 throughout is read as Windows-1252, so no byte is
// lost either way.
DecodedText decodeTextFile(std::string_view bytes);

// Reads and decodes a file; false when it cannot be read.
bool readTextFile(const std::string& path, DecodedText* result);

}  // namespace platform
