/*
 * Keeps at most one shared library open through QLibrary and hands out addresses of its symbols.
 * load() turns a folder and a bare name into an absolute path and fills m_library, which resolve()
 * then needs. Both report failure by their result and leave the reason in m_error.
 */
#include "platform/library.h"

#include <QFileInfo>
#include <QLibrary>

#include "platform/paths.h"
#include "platform/translation.h"

namespace platform {

Library::Library() = default;

Library::~Library() {
    // Destroying a QLibrary does not unload its library, so this has to be explicit.
    unload();
}

bool Library::load(const std::string& fileName) {
    return load(fileName, programFolder());
}

bool Library::load(const std::string& fileName, const std::string& folder) {
    unload();
    m_error.clear();
    // Both separators are refused on every platform: "sub\a.so" fails on Linux too.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string::npos) {
        m_error = platform::fillIn(
            platform::translate("platform::Library", "Not a plain library file name: %1"),
            {fileName});
        return false;
    }
    // An empty folder would otherwise give "/a.so", a file in the root.
    if (folder.empty()) {
        m_error = platform::translate("platform::Library", "The program's folder is unknown.");
        return false;
    }
    m_path = folder + kPathSeparator + fileName;
    // An absolute path is never looked up on the search path; checking that
    // the file exists first stops QLibrary from trying other names for it.
    QFileInfo info(QString::fromStdString(m_path));
    if (!info.isAbsolute()) info.setFile(info.absoluteFilePath());
    if (!info.isFile()) {
        m_error = platform::fillIn(platform::translate("platform::Library", "No such library: %1"),
                                   {m_path});
        return false;
    }
    // Held locally until it has loaded, so m_library is non-null only after success.
    auto library = std::make_unique<QLibrary>(info.absoluteFilePath());
    if (!library->load()) {
        m_error = library->errorString().toStdString();
        return false;
    }
    m_library = std::move(library);
    return true;
}

void* Library::resolve(const char* name) {
    if (!m_library) {
        m_error = platform::translate("platform::Library", "No library loaded.");
        return nullptr;
    }
    QFunctionPointer function = m_library->resolve(name);
    // Success leaves m_error untouched, so callers must test the pointer, not the text.
    if (function == nullptr) {
        m_error = m_library->errorString().toStdString();
        return nullptr;
    }
    return reinterpret_cast<void*>(function);
}

bool Library::isLoaded() const {
    return m_library != nullptr;
}

// Addresses obtained from resolve() must not be used after this.
void Library::unload() {
    if (m_library) {
        m_library->unload();
        m_library.reset();
    }
}

}  // namespace platform
