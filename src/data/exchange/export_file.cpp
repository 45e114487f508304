/*
 * Writes an export so that a regular target changes only when the new content is complete. The
 * constructor sorts the target by its kind: pipes and character devices are opened directly, and
 * regular or new files get a copy beside them. The caller checks problem, fills the stream and
 * calls commit, which closes the stream and renames the copy. An empty m_part marks direct
 * writing, and m_done tells the destructor whether a copy is left to remove.
 */
#include "data/exchange/export_file.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/paths.h"
#include "platform/translation.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace data {

namespace {

namespace fs = std::filesystem;

// Opening a pipe for writing waits until a program opens it for reading.
// Asked without waiting, the system says at once whether one has: then the
// open that follows does not wait either.
bool pipeIsRead(const std::string& path) {
#ifdef _WIN32
    static_cast<void>(path);
    return true;
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ENXIO is the answer for a pipe without a reader. Any other error counts as read here, so
    // that the constructor's own open fails and reports CannotCreate.
    if (fd < 0) return errno != ENXIO;
    ::close(fd);
    return true;
#endif
}

}  // namespace

bool isOneOf(const std::string& path, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        // With an error code, equivalent returns false for a missing file instead of throwing, so
        // a new target matches nothing.
        std::error_code error;
        if (fs::equivalent(platform::fileSystemPath(path), platform::fileSystemPath(file), error))
            return true;
    }
    return false;
}

ExportFile::ExportFile(std::string path, const std::vector<std::string>& databaseFiles)
    : m_path(std::move(path)) {
    if (isOneOf(m_path, databaseFiles)) {
        m_problem = ExportFileProblem::DatabaseFile;
        return;
    }
    std::error_code error;
    // status follows links, so a link to a folder is refused like the folder. A path with nothing
    // there goes to the default case and gets a copy.
    const fs::file_type type = fs::status(platform::fileSystemPath(m_path), error).type();
    switch (type) {
        case fs::file_type::directory:
            m_problem = ExportFileProblem::Folder;
            return;
        case fs::file_type::socket:
        case fs::file_type::block:
            m_problem = ExportFileProblem::NotAFile;
            return;
        case fs::file_type::fifo:
            if (!pipeIsRead(m_path)) {
                m_problem = ExportFileProblem::PipeNotRead;
                return;
            }
            [[fallthrough]];
        case fs::file_type::character:
            // m_part stays empty on this way, which keeps commit from renaming anything over a
            // pipe or device.
            m_out.open(platform::fileSystemPath(m_path), std::ios::binary | std::ios::out);
            break;
        default:
            openCopyBeside();
            break;
    }
    // One check serves both ways of opening, since each leaves m_out closed when it fails.
    if (!m_out.is_open()) m_problem = ExportFileProblem::CannotCreate;
}

void ExportFile::openCopyBeside() {
    // A name of its own, never a file that is there already (the user's
    // "jokes.txt.part", say, which the rename would take away).
    std::random_device random;
    for (int attempt = 0; attempt < 100 && !m_out.is_open(); ++attempt) {
        // The copy lies in the target's own folder, so the rename stays within one file system. A
        // name looks like "jokes.txt.4711.part".
        m_part = m_path + "." + std::to_string(random() % 1000000) + ".part";
        std::error_code error;
        // symlink_status looks at the link itself, so even a link that leads nowhere counts as a
        // name in use.
        if (fs::exists(fs::symlink_status(platform::fileSystemPath(m_part), error))) continue;
        m_out.open(platform::fileSystemPath(m_part), std::ios::binary | std::ios::trunc);
    }
}

ExportFile::~ExportFile() {
    // After a failed creation m_part still holds the last name tried, which may belong to somebody
    // else's file, so nothing is removed then.
    if (m_done || m_part.empty() || m_problem != ExportFileProblem::None) return;
    m_out.close();
    std::error_code error;
    fs::remove(platform::fileSystemPath(m_part), error);
}

bool ExportFile::commit() {
    // Closing writes out what is still buffered, so a full disk may show only here. fail also
    // reports errors of earlier writes.
    m_out.close();
    if (m_out.fail()) return false;
    if (m_part.empty()) return m_done = true;
    std::error_code error;
    fs::rename(platform::fileSystemPath(m_part), platform::fileSystemPath(m_path), error);
    // When the rename fails m_done stays false, and the destructor removes the copy.
    m_done = !error;
    return m_done;
}

std::string exportFileProblemText(ExportFileProblem problem) {
    const char* text = "";
    switch (problem) {
        case ExportFileProblem::None:
            break;
        case ExportFileProblem::DatabaseFile:
            text = JESTWELL_TRANSLATABLE(
                "data::texts",
                "The file is one of the database's own files; writing it would destroy the "
                "database.");
            break;
        case ExportFileProblem::Folder:
            text = JESTWELL_TRANSLATABLE("data::texts", "The name is that of a folder.");
            break;
        case ExportFileProblem::NotAFile:
            text = JESTWELL_TRANSLATABLE("data::texts",
                                         "The name is neither a file nor a pipe nor a device "
                                         "that text can be written to.");
            break;
        case ExportFileProblem::PipeNotRead:
            text = JESTWELL_TRANSLATABLE("data::texts",
                                         "The name is that of a pipe that no program reads.");
            break;
        case ExportFileProblem::CannotCreate:
            text = JESTWELL_TRANSLATABLE("data::texts", "The file could not be created.");
            break;
    }
    return platform::translate("data::texts", text);
}

}  // namespace data
