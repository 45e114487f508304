/*
 * Stores two kinds of small files about a working copy. The record, next to the working copy,
 * holds the database's path and the identities of its two files as text lines; it is written
 * through workingCopyRecordText and read back through parseWorkingCopyRecord, which accepts a
 * complete record or nothing. The name file, in a shared "open" folder, pairs a working copy with
 * its database, and otherProgramHasOpen searches these files and removes those whose working copy
 * is no longer in use.
 */
#include "data/working_copy_record.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "data/joke_state.h"
#include "platform/file_replacement.h"
#include "platform/paths.h"

namespace data {
namespace {

constexpr const char* kFirstLine = "jestwell working copy 1";

// Keeps a path on one line of the record. The percent sign is escaped as well, or a path that
// really contains "%0A" would come back with a line break; it is written as "%250A" instead.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '%') {
            out += "%25";
        } else if (c == '\r') {
            out += "%0D";
        } else if (c == '\n') {
            out += "%0A";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // At the end of the text substr gives fewer than two characters, which match no code, so a
        // cut-off escape is refused. Only the three codes escaped writes are accepted, in
        // capitals.
        const std::string code = text.substr(i + 1, 2);
        if (code == "25") {
            out += '%';
        } else if (code == "0D") {
            out += '\r';
        } else if (code == "0A") {
            out += '\n';
        } else {
            return std::nullopt;
        }
        // Skips the two code characters; the loop's own increment skips the percent sign.
        i += 2;
    }
    return out;
}

std::string identityText(const FileIdentity& file) {
    std::ostringstream out;
    // parseIdentity reads these five values in the same order, so a change here needs the same
    // change there.
    out << (file.exists ? 1 : 0) << ' ' << file.device << ' ' << file.file << ' ' << file.size
        << ' ' << file.written;
    return out.str();
}

std::optional<FileIdentity> parseIdentity(const std::string& text) {
    std::istringstream in(text);
    FileIdentity file;
    int exists = 0;
    if (!(in >> exists >> file.device >> file.file >> file.size >> file.written)) {
        return std::nullopt;
    }
    file.exists = exists != 0;
    return file;
}

}  // namespace

std::string workingCopyRecordPath(const std::string& workingDbf) {
    return withExtension(workingDbf, "rec");
}

std::string workingCopyRecordText(const WorkingCopyRecord& record) {
    return std::string(kFirstLine) + "\ndatabase=" + escaped(record.database) +
           "\ndbf=" + identityText(record.opened.dbf) + "\ndbt=" + identityText(record.opened.dbt) +
           "\n";
}

std::optional<WorkingCopyRecord> parseWorkingCopyRecord(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    // The first line must match exactly, so a file of another format, or an empty one, is refused
    // before its keys are looked at.
    if (!std::getline(in, line) || line != kFirstLine) return std::nullopt;
    WorkingCopyRecord record;
    bool database = false;
    bool dbf = false;
    bool dbt = false;
    while (std::getline(in, line)) {
        // The split is at the first equals sign, so a path that contains one stays whole:
        // "database=/a=b.dbf" gives "/a=b.dbf". Lines without the sign and unknown keys are passed
        // over.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "database") {
            const std::optional<std::string> path = unescaped(value);
            if (!path || path->empty()) return std::nullopt;
            record.database = *path;
            database = true;
        } else if (key == "dbf" || key == "dbt") {
            const std::optional<FileIdentity> file = parseIdentity(value);
            if (!file) return std::nullopt;
            (key == "dbf" ? record.opened.dbf : record.opened.dbt) = *file;
            (key == "dbf" ? dbf : dbt) = true;
        }
    }
    // A record cut short by a full disk tells nothing reliable.
    if (!database || !dbf || !dbt) return std::nullopt;
    return record;
}

bool writeWorkingCopyRecord(const std::string& workingDbf, const WorkingCopyRecord& record) {
    const std::string path = workingCopyRecordPath(workingDbf);
    const std::filesystem::path file = platform::fileSystemPath(path);
    std::error_code error;
    // Runs only when no record is found; an existing one keeps the permissions it has. Errors in
    // these steps are not reported, and the result comes from replaceFile alone.
    if (!std::filesystem::exists(file, error)) {
        // Made first, for the user alone: the replacement keeps its permissions,
        // and the record names the user's files.
        std::ofstream{file, std::ios::binary};
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, error);
    }
    return platform::replaceFile(path, workingCopyRecordText(record));
}

std::optional<WorkingCopyRecord> readWorkingCopyRecord(const std::string& workingDbf) {
    // Read in binary, so the text reaches the parser byte for byte. A record that cannot be opened
    // gives none, as does one the parser refuses.
    std::ifstream in(platform::fileSystemPath(workingCopyRecordPath(workingDbf)), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // A record is a few lines; anything larger is none of ours.
    if (text.str().size() > 64 * 1024) return std::nullopt;
    return parseWorkingCopyRecord(text.str());
}

namespace {

std::string openNamesFolder() {
    return platform::stateFolder() + "/open";
}

std::string openNamePath(const std::string& workingDbf) {
    return openNamesFolder() + "/" + databaseFileKey(workingDbf);
}

// A working copy that exists and that no running program holds is stale.
bool inUse(const std::string& workingDbf) {
    std::error_code missing;
    if (!std::filesystem::exists(platform::fileSystemPath(workingDbf), missing)) return false;
    const std::string folder =
        platform::utf8Path(platform::fileSystemPath(workingDbf).parent_path());
    // The search compares exact text, so workingDbf has to be spelled as findStaleWorkingCopies
    // spells its results; otherwise a stale copy would count as in use.
    const std::vector<std::string> stale = findStaleWorkingCopies(folder);
    return std::find(stale.begin(), stale.end(), workingDbf) == stale.end();
}

}  // namespace

void writeWorkingCopyDatabaseName(const std::string& workingDbf, const std::string& database) {
    std::error_code error;
    // The folder has to exist first, because opening a stream creates no folders. The working copy
    // goes on the first line and the database on the second, the order otherProgramHasOpen reads
    // them in.
    std::filesystem::create_directories(platform::fileSystemPath(openNamesFolder()), error);
    std::ofstream(platform::fileSystemPath(openNamePath(workingDbf)),
                  std::ios::binary | std::ios::trunc)
        << workingDbf << "\n"
        << database << "\n";
}

void removeWorkingCopyDatabaseName(const std::string& workingDbf) {
    std::error_code error;
    std::filesystem::remove(platform::fileSystemPath(openNamePath(workingDbf)), error);
}

bool otherProgramHasOpen(const std::string& database, const std::string& ownDbf) {
    bool found = false;
    std::error_code error;
    // A missing or unreadable folder sets error, so the loop does not run and the answer is false.
    // The walk goes on after a match, so that stale name files further along are removed too.
    for (std::filesystem::directory_iterator it(platform::fileSystemPath(openNamesFolder()), error),
         end;
         !error && it != end; it.increment(error)) {
        std::ifstream in(it->path(), std::ios::binary);
        std::string working;
        std::string named;
        // A file without both lines is left alone, neither counted nor removed. The caller's own
        // working copy is skipped, or it would find itself.
        if (!std::getline(in, working) || !std::getline(in, named) || working == ownDbf) continue;
        // Closed before the removal below, since Windows may refuse to delete a file that is still
        // open.
        in.close();
        if (!inUse(working)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        } else if (named == database) {
            found = true;
        }
    }
    return found;
}

void removeWorkingCopyRecord(const std::string& workingDbf) {
    std::error_code error;
    // With the error code passed in, a failed removal throws nothing, and a record already gone is
    // no error.
    std::filesystem::remove(platform::fileSystemPath(workingCopyRecordPath(workingDbf)), error);
}

}  // namespace data
