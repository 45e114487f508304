// Small helpers shared by the platform tests.
#pragma once

#include <QTemporaryDir>
#include <optional>
#include <string>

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
class TempFolder {
  public:
    std::string path() const { return m_dir.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }

  private:
    QTemporaryDir m_dir;
};

}  // namespace platform::test
