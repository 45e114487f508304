// Writes keys <prefix>0 ... <prefix>N-1 into a settings file, one write each,
// as a second running copy of the program would.
// Usage: platform_profile_writer <file> <prefix> <count>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/profile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s file prefix count\n", argv[0]);
        return 2;
    }
    platform::Profile profile(argv[1]);
    const std::string prefix = argv[2];
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const std::string key = prefix + std::to_string(i);
        if (!profile.writeString(key, "value of " + key + " complete")) {
            std::fprintf(stderr, "write of %s failed\n", key.c_str());
            return 1;
        }
    }
    return 0;
}
