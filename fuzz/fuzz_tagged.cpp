// A tagged text file (Type, Title, Text and Memo lines) imported as Import
// Text File and the companion's import read it.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::importAndRead(fuzz::bytesOf(data, size), data::ExchangeFormat::Tagged);
    return 0;
}
