// A CSV file imported as the companion's import --format csv and the
// program's Import read it: imported, or refused with the line and reason.
#include <sstream>

#include "data/csv_file.h"
#include "data/exchange_import.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ImportTarget target;
    std::istringstream in{std::string(fuzz::bytesOf(data, size))};
    static_cast<void>(data::importCsvStream(*target.table, target.fields, target.types, in));
    fuzz::readEveryRecord(*target.table);
    return 0;
}
