// A shared library loaded at run time from the program's own folder, never
// through the system's search path (a library of that name elsewhere on the
// path must not be picked up in its place). Released when destroyed.
#pragma once

#include <memory>
#include <string>

class QLibrary;

namespace platform {

class Library {
  public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads `fileName` (a bare file name such as "libjestwell_spell.so") from
    // `folder`, by default programFolder(). A name with a folder part, "." or
    // ".." is refused. False with errorString() set on failure; a library
    // loaded before is released first.
    bool load(const std::string& fileName);
    bool load(const std::string& fileName, const std::string& folder);

    // The address of the C symbol `name`, or null when the library lacks it
    // (errorString() then says why).
    void* resolve(const char* name);

    template <typename Function>
    Function resolveFunction(const char* name) {
        return reinterpret_cast<Function>(resolve(name));
    }

    bool isLoaded() const;
    void unload();
    const std::string& errorString() const { return m_error; }
    const std::string& path() const { return m_path; }

  private:
    std::unique_ptr<QLibrary> m_library;
    std::string m_path;
    std::string m_error;
};

}  // namespace platform
