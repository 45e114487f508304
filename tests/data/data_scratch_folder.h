// The data tests' scratch folder, where working copies go, and small helpers
// for looking at files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "file_bytes.h"
#include "platform/paths.h"
#include "scoped_env.h"
#include "scratch_folder.h"

namespace data_test {

// The shared scratch folder, with TEMP pointing into it and TMP unset while
// the test runs, and the current folder put back afterwards.
class ScratchFolder : public test_support::ScratchFolder {
  public:
    // Working copies go to their own folder unless a test says otherwise.
    ScratchFolder()
        : temp(file("temp")),
          m_madeTemp(std::filesystem::create_directory(temp)),
          m_temp("TEMP", temp),
          m_tmp("TMP", std::nullopt),
          m_data("XDG_DATA_HOME", m_dataFolder.path()),
          m_cwd(std::filesystem::current_path()) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(m_cwd, ignored);
    }

    std::string temp;  // where TEMP points
    // The path of name in temp, joined as the program joins a folder and a name.
    std::string inTemp(const std::string& name) const {
        return temp + platform::kPathSeparator + name;
    }

  private:
    bool m_madeTemp;
    test_support::ScratchFolder m_dataFolder;  // apart: tests look at what lies in this one
    test_support::ScopedEnv m_temp;
    test_support::ScopedEnv m_tmp;
    test_support::ScopedEnv m_data;  // the backups Save keeps
    std::filesystem::path m_cwd;
};

using test_support::readFile;
using test_support::writeFile;

// True for anything of that name, a link to nothing included.
inline bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

using test_support::namesIn;

}  // namespace data_test
