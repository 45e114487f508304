// Small helpers shared by the platform tests.
#pragma once

#include <string>

#include "scoped_env.h"
#include "scratch_folder.h"

namespace platform::test {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

using test_support::ScopedEnv;

// A fresh folder removed after the test.
using TempFolder = test_support::ScratchFolder;

}  // namespace platform::test
