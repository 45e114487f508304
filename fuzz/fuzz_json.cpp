// JSON imported as the companion's import --format json and the program's
// Import read it: what export writes, the objects of list and show, and
// anything else refused with the line and the reason.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::importAndRead(fuzz::bytesOf(data, size), data::ExchangeFormat::Json);
    return 0;
}
