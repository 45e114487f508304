// Text converted between UTF-8 and the code pages of tables. The first byte
// picks the code page. Every byte of an 8-bit code page converts to UTF-8
// and back unchanged; a double-byte code page's text reads as valid UTF-8,
// and what it holds whole reads back the same after a round trip; UTF-8 that
// a code page holds whole converts back to itself; the text for a terminal
// is always valid UTF-8; a cut never splits a character.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/code_page.h"

namespace {

// Every code page the language driver byte of a table can name, one that
// none names (read as 1252) and UTF-8.
constexpr int kCodePages[] = {437,
                              737,
                              850,
                              852,
                              857,
                              860,
                              861,
                              863,
                              865,
                              866,
                              874,
                              932,
                              936,
                              949,
                              950,
                              1250,
                              1251,
                              1252,
                              1253,
                              1254,
                              1255,
                              1256,
                              1257,
                              10000,
                              10006,
                              10007,
                              10029,
                              0,
                              platform::kUtf8CodePage};

bool isDoubleByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int codePage = kCodePages[data[0] % std::size(kCodePages)];
    const std::string_view bytes = fuzz::bytesOf(data + 1, size - 1);

    const std::string utf8 = platform::fromCodePage(codePage, bytes);
    if (!platform::isValidUtf8(utf8)) std::abort();
    const platform::CodePageText back = platform::toCodePage(codePage, utf8);
    if (codePage == platform::kUtf8CodePage || isDoubleByte(codePage)) {
        // Invalid sequences read as U+FFFD, which no code page writes back.
        if (back.complete() && platform::fromCodePage(codePage, back.bytes) != utf8) std::abort();
    } else if (!back.complete() || back.bytes != bytes) {
        std::abort();
    }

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
