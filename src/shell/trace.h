// The program's trace: a line on standard error at the main steps of
// start-up and shutdown, written only when the environment variable
// JESTWELL_TRACE is set (to anything but empty). Nothing depends on it.
#pragma once

#include <string_view>

namespace shell {

bool traceEnabled();
void trace(std::string_view line);

}  // namespace shell
