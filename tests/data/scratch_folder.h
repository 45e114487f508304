// A fresh folder per test, with TEMP, TMP and the current folder put back
// afterwards, and small helpers for looking at files.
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

namespace data_test {

// Redirects process-wide state for the lifetime of one object: the constructor saves the
// environment and current folder before changing them, and the destructor restores them before
// deleting the tree. Objects whose lifetimes overlap must end in reverse order, or the later
// restore brings back a folder already deleted.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jestwell-data-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, which then holds
        // the real name.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        m_path = pattern;
        for (const char* name : {"TEMP", "TMP"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to "", so the destructor
            // unsets the first and restores the second as empty.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        m_cwd = std::filesystem::current_path().string();
        // Working copies go to their own folder unless a test says otherwise.
        temp = m_path + "/temp";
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
        std::error_code ignored;
        // A test may have taken rights away from the folder; without owner access its entries
        // could not be listed or deleted. Only the top folder is changed, and the error_code
        // overloads keep the destructor from throwing.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    std::string temp;  // where TEMP points

  private:
    std::string m_path;
    std::string m_cwd;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

inline std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as "", just like an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link counts as existing.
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
