// What both systems' replacements share: the temporaries that writers
// killed between making one and renaming it left beside the file.
#include "platform/file_replacement.h"

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/paths.h"

namespace platform {

namespace {

// A name replaceFile gives its temporaries: the file's name, a dot and one
// to six digits.
bool isTemporaryName(const std::string& name, const std::string& of) {
    if (name.size() < of.size() + 2 || name.size() > of.size() + 7) return false;
    if (name.compare(0, of.size(), of) != 0 || name[of.size()] != '.') return false;
    for (std::size_t i = of.size() + 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

}  // namespace

void removeStaleTemporaries(const std::string& path, std::chrono::seconds olderThan) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::absolute(fileSystemPath(path), error);
    if (error) return;
    const std::string name = utf8Path(file.filename());
    // A temporary lives for the moment of a write; one older than that was
    // left by a writer that is gone.
    const auto stale = fs::file_time_type::clock::now() - olderThan;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const fs::path candidate = it->path();
        if (!isTemporaryName(utf8Path(candidate.filename()), name)) continue;
        std::error_code ignored;
        if (!fs::is_regular_file(fs::symlink_status(candidate, ignored))) continue;
        if (fs::last_write_time(candidate, ignored) > stale || ignored) continue;
        fs::remove(candidate, ignored);
    }
}

}  // namespace platform
