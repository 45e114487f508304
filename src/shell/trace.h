// The program's trace: a line on standard error at the main steps of
// start-up and shutdown, written only when the environment variable
// JESTWELL_TRACE is set (to anything but empty). Nothing depends on it.
#pragma once

#include <string_view>

namespace shell {

bool traceEnabled();
void trace(std::string_view line);

// What the benchmarks ask through the environment variable JESTWELL_BENCH:
// "start" ends the program once its window answers after start-up; "save"
// first saves the open database as after an edit. Each writes its timing
// lines on standard error, whether JESTWELL_TRACE is set or not.
enum class BenchRun { None, Start, Save };
BenchRun benchRun();
// "jestwell: <what> at <seconds since the epoch>": the wall clock, so that
// the benchmark can subtract the time it started the program at.
void timingLine(std::string_view what);

}  // namespace shell
