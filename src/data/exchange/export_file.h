// The file an export writes, for the program's Export and the companion's
// export alike. A regular file (or a new one) is written beside its path and
// renamed over it when whole, so that a failure leaves the old file as it
// was. A pipe or a device (/dev/null) is written directly; a pipe that no
// program reads is refused at once rather than waited on. A target that is
// one of the database's own files, reached by any spelling or link, is
// refused: writing it would destroy the database being read.
#pragma once

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace data {

enum class ExportFileProblem {
    None,
    DatabaseFile,  // the target is one of the database's files
    Folder,        // the target names a folder
    NotAFile,      // a socket or a block device (a disk)
    PipeNotRead,   // a pipe that no program has open for reading
    CannotCreate,  // the file (or the copy beside it) could not be created
};

class ExportFile {
  public:
    // databaseFiles: the files of the database being exported (.dbf, .dbt).
    ExportFile(std::string path, const std::vector<std::string>& databaseFiles);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    ExportFileProblem problem() const { return m_problem; }
    // REQUIRES: problem() == None
    std::ostream& stream() { return m_out; }
    // Finishes the file: flushes it and, for a regular file, renames the copy
    // over the target. False when a step failed; the target is then as it was.
    [[nodiscard]] bool commit();

  private:
    void openCopyBeside();

    std::string m_path;
    std::string m_part;  // the copy beside the target; empty when written directly
    std::ofstream m_out;
    ExportFileProblem m_problem = ExportFileProblem::None;
    bool m_done = false;
};

// What the user is told of problem (not None), in the user's language.
std::string exportFileProblemText(ExportFileProblem problem);

// True when path leads to the same file as one of files (by device and
// inode, by file id on Windows); false for a path that leads to no file.
bool isOneOf(const std::string& path, const std::vector<std::string>& files);

}  // namespace data
