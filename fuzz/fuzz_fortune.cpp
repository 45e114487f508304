// A fortune file imported, and its .dat index made as strfile makes it.
#include <sstream>

#include "data/exchange_import.h"
#include "data/fortune_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    static_cast<void>(data::fortuneIndex(bytes));
    static_cast<void>(data::fortuneEntryOf(bytes));
    static_cast<void>(data::fortuneTitle(bytes, 40));

    fuzz::ImportTarget target;
    std::istringstream in{std::string(bytes)};
    static_cast<void>(data::importFortuneStream(*target.table, target.fields, 0, in));
    fuzz::readEveryRecord(*target.table);
    return 0;
}
