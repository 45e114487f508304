// The data tests' scratch folder, where working copies go, and small helpers
// for looking at files.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scratch_folder.h"

namespace data_test {

// The shared scratch folder, with TEMP pointing into it and TMP unset while
// the test runs, and the current folder put back afterwards.
class ScratchFolder : public test_support::ScratchFolder {
  public:
    ScratchFolder() : temp(file("temp")) {
        for (const char* name : {"TEMP", "TMP"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        m_cwd = std::filesystem::current_path().string();
        // Working copies go to their own folder unless a test says otherwise.
        std::filesystem::create_directory(temp);
        ::setenv("TEMP", temp.c_str(), 1);
        ::unsetenv("TMP");
    }
    ~ScratchFolder() {
        if (::chdir(m_cwd.c_str()) != 0) {
        }
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    std::string temp;  // where TEMP points

  private:
    std::string m_cwd;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The names in a folder.
inline std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace data_test
