// Text converted between UTF-8 and the code pages of tables. The first byte
// picks the code page. Every byte of a code page converts to UTF-8 and back
// unchanged; UTF-8 that a code page holds whole converts back to itself; the
// text for a terminal is always valid UTF-8; a cut never splits a character.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/code_page.h"

namespace {
constexpr int kCodePages[] = {437, 850, 852, 866, 1250, 1251, 1252, 0};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int codePage = kCodePages[data[0] % std::size(kCodePages)];
    const std::string_view bytes = fuzz::bytesOf(data + 1, size - 1);

    const std::string utf8 = platform::fromCodePage(codePage, bytes);
    if (!platform::isValidUtf8(utf8)) std::abort();
    const platform::CodePageText back = platform::toCodePage(codePage, utf8);
    if (!back.complete() || back.bytes != bytes) std::abort();

    const platform::CodePageText narrowed = platform::toCodePage(codePage, bytes);
    if (platform::isValidUtf8(bytes) && narrowed.complete() &&
        platform::fromCodePage(codePage, narrowed.bytes) != bytes)
        std::abort();

    const std::string shown = platform::withoutInvalidUtf8(bytes);
    if (!platform::isValidUtf8(shown)) std::abort();
    if (platform::isValidUtf8(bytes) && shown != bytes) std::abort();
    const std::string cut = platform::firstCharacters(bytes, bytes.size() / 2);
    if (bytes.substr(0, cut.size()) != cut) std::abort();
    if (platform::isValidUtf8(bytes) && !platform::isValidUtf8(cut)) std::abort();
    static_cast<void>(platform::describeCharacters(narrowed.unmapped));
    return 0;
}
