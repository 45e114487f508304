/*
 * Writes diagnostic lines to standard error and reads the environment variables that ask for them;
 * each line is flushed as soon as it is written.
 */
#include "shell/trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace shell {

bool traceEnabled() {
    // Looked up once, at the first call; later changes to the environment have no effect.
    static const bool enabled = [] {
        const char* value = std::getenv("JESTWELL_TRACE");
        return value != nullptr && *value != '\0';
    }();
    return enabled;
}

void trace(std::string_view line) {
    if (traceEnabled()) {
        // A string_view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "jestwell: %.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stderr);
    }
}

BenchRun benchRun() {
    const char* value = std::getenv("JESTWELL_BENCH");
    if (value == nullptr) return BenchRun::None;
    const std::string_view run(value);
    if (run == "start") return BenchRun::Start;
    if (run == "save") return BenchRun::Save;
    return BenchRun::None;
}

void timingLine(std::string_view what) {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(since).count();
    std::fprintf(stderr, "jestwell: %.*s at %.6f\n", static_cast<int>(what.size()), what.data(),
                 seconds);
    std::fflush(stderr);
}

}  // namespace shell
