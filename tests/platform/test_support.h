// Small helpers shared by the platform tests.
#pragma once

#include <optional>
#include <string>

#include "scratch_folder.h"

namespace platform::test {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// A fresh folder removed after the test.
using TempFolder = test_support::ScratchFolder;

}  // namespace platform::test
