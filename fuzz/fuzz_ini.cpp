// The settings file's text as the profile reads and edits it. The input is
// the file, then a section and a key to look up, and a value to set the
// key to in the program's own section, each after a NUL. A value that may
// be written is read back as written.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/ini_text.h"

namespace {

// The next part of the input up to a NUL (all that is left when none).
std::string_view nextPart(std::string_view& input) {
    const std::size_t end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return part;
}

// Without the blanks a read drops around a value.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::bytesOf(data, size);
    const std::string_view text = nextPart(input);
    const std::string_view section = nextPart(input);
    const std::string_view key = nextPart(input);
    const std::string_view value = nextPart(input);

    static_cast<void>(platform::ini::findValue(text, section, key));
    static_cast<void>(platform::ini::findValue(text, "VIREVE", "NumTypes"));
    // The program writes its own section only.
    if (!platform::ini::isWritable(key, value)) return 0;
    const std::string edited = platform::ini::setValue(text, "VIREVE", key, value);
    const std::optional<std::string> read = platform::ini::findValue(edited, "VIREVE", key);
    if (!read) std::abort();
    // A value in matching quotes loses them when read.
    const std::string_view written = trimmed(value);
    if (*read != written &&
        !(written.size() >= 2 && *read == written.substr(1, written.size() - 2)))
        std::abort();
    return 0;
}
