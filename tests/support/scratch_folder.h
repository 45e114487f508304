// A fresh folder for one test, removed with everything in it afterwards
// (folders a test made read-only included). Standard library only, so that
// every test program can use it, the engine's built for Windows too.
#pragma once

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace test_support {

class ScratchFolder {
  public:
    ScratchFolder() {
#if defined(_WIN32)
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const auto path = std::filesystem::temp_directory_path() /
                              ("jestwell-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(path, error)) m_path = path.string();
        }
#else
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jestwell-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
#endif
        if (m_path.empty()) ADD_FAILURE() << "cannot make a scratch folder";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored)) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const {
        return m_path;
    }
    // The path of `name` inside the folder.
    std::string file(const std::string& name) const {
        return (std::filesystem::path(m_path) / name).string();
    }
    std::string operator/(const std::string& name) const {
        return file(name);
    }

  private:
    std::string m_path;
};

}  // namespace test_support
