#include "shell/trace.h"

#include <cstdio>
#include <cstdlib>

namespace shell {

bool traceEnabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("JESTWELL_TRACE");
        return value != nullptr && *value != '\0';
    }();
    return enabled;
}

void trace(std::string_view line) {
    if (traceEnabled()) {
        std::fprintf(stderr, "jestwell: %.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stderr);
    }
}

}  // namespace shell
