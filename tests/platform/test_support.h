// Small helpers shared by the platform tests.
#pragma once

#include <string>

#include "file_bytes.h"
#include "scoped_env.h"
#include "scratch_folder.h"

namespace platform::test {

using test_support::readFile;
using test_support::writeFile;

using test_support::ScopedEnv;

// A fresh folder removed after the test.
using TempFolder = test_support::ScratchFolder;

}  // namespace platform::test
