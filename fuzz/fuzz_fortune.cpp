// A fortune file imported, and its .dat index made as strfile makes it.
#include "data/exchange/fortune_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    static_cast<void>(data::fortuneIndex(bytes));
    static_cast<void>(data::fortuneEntryOf(bytes));
    static_cast<void>(data::fortuneTitle(bytes, 40));
    fuzz::importAndRead(fuzz::bytesOf(data, size), data::ExchangeFormat::Fortune);
    return 0;
}
