// A CSV file imported as the companion's import --format csv and the
// program's Import read it: imported, or refused with the line and reason.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::importAndRead(fuzz::bytesOf(data, size), data::ExchangeFormat::Csv);
    return 0;
}
