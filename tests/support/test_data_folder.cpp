// Every test program keeps what the program keeps in the user's data and
// state folders (the backups its saves make, the names of the databases it
// has open) in a folder of its own, removed when it ends, never in the home
// folder of whoever runs the tests. Where the runner sets XDG_DATA_HOME and
// XDG_STATE_HOME, those are used (a fixture may set its own).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

class TestDataFolder {
  public:
    TestDataFolder() {
        if (std::getenv("XDG_DATA_HOME") != nullptr && std::getenv("XDG_STATE_HOME") != nullptr)
            return;
        std::error_code error;
#if defined(_WIN32)
        const int pid = ::_getpid();
#else
        const int pid = static_cast<int>(::getpid());
#endif
        m_path = std::filesystem::temp_directory_path(error) /
                 ("jestwell-test-data-" + std::to_string(pid));
        std::filesystem::create_directories(m_path, error);
        for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME"}) {
            if (std::getenv(name) != nullptr) continue;
            const std::string folder = (m_path / name).string();
#if defined(_WIN32)
            ::_putenv_s(name, folder.c_str());
#else
            ::setenv(name, folder.c_str(), 1);
#endif
        }
    }
    ~TestDataFolder() {
        // A child forked by a test ends through _exit, never through here.
        if (m_path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

  private:
    std::filesystem::path m_path;
};

const TestDataFolder kTestDataFolder;

}  // namespace
