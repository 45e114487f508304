// Sets (or with nullopt unsets) an environment variable for one scope, on
// every system. Windows keeps no empty variables: there an empty value
// unsets the variable, which the program treats alike.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

inline void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
#if defined(_WIN32)
    ::_putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
#endif
}

inline std::optional<std::string> environmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name)), m_old(environmentValue(m_name)) {
        setEnvironment(m_name, value);
    }
    ~ScopedEnv() { setEnvironment(m_name, m_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace test_support
