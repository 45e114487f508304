/*
 * Reads and writes whole files in binary mode, so line endings keep their bytes; a file that can't
 * be opened reads as empty.
 */
#include "test_support.h"

#include <fstream>
#include <sstream>

namespace platform::test {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace platform::test
