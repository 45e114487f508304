// A tagged text file (Type, Title, Text and Memo lines) imported as Import
// Text File and the companion's import read it.
#include <sstream>

#include "data/text_import.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ImportTarget target;
    std::istringstream in{std::string(fuzz::bytesOf(data, size))};
    static_cast<void>(data::importTaggedStream(*target.table, target.fields, target.types, in,
                                               static_cast<long long>(size)));
    fuzz::readEveryRecord(*target.table);
    return 0;
}
