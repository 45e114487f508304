// The few calls on files that differ between POSIX and Windows, for the
// database file code that is the same on both. Internal to src/data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/database_files.h"

namespace data::files {

// Common code. Files beside a database are named ".jwl-" and a hash of its
// name: pairTag. besidePair is tag + suffix in the folder of the real .dbf.
std::string pairTag(const std::string& realDbf);
std::string besidePair(const std::string& realDbf, const std::string& suffix);
// The hidden file that DatabaseLock locks.
std::string lockFilePath(const std::string& dbfPath);

std::string folderOf(const std::string& path);
std::string baseNameOf(const std::string& path);

// The file a save writes: a link is followed to the file it names, so the
// user's link stays a link. On Windows the path as it is.
std::string realTarget(const std::string& path);

// Whether the name is taken, also by a dangling link.
bool entryExists(const std::string& path);
// Whether a file that exists may be replaced by this user (a file marked
// read-only is kept, as writing into it would be refused). True when absent.
bool mayReplace(const std::string& path);

bool renameOver(const std::string& from, const std::string& to);
bool hardLink(const std::string& existing, const std::string& link);
// True when the file is gone afterwards.
bool removeFile(const std::string& path);
// Pushes the file's contents, or a folder's names, to the disk.
bool syncFile(const std::string& path);
void syncFolder(const std::string& folder);

// The names in a folder (no "." and "..").
std::vector<std::string> namesIn(const std::string& folder);
// A plain file (no link, no folder) of this user.
bool isOwnPlainFile(const std::string& path);

std::uint64_t processId();

// Creates path as a new, empty file (never through an existing name) with
// the permissions of permissionsOf when that file exists. False with
// `taken` set when the name exists already.
bool createNewFile(const std::string& path, const std::string& permissionsOf, bool& taken);
// Whether a copy has the disk write what it copied while it goes on: for
// the files a replacement flushes before it commits, so that the flush has
// little left to wait for. Never for working copies, which need not reach
// the disk at all.
enum class WriteOut { Later, WhileCopying };

// Copies source over the contents of the existing file target.
CopyOutcome copyInto(const std::string& source, const std::string& target,
                     const CopyProgress& progress = {}, WriteOut writeOut = WriteOut::Later);

// Has the disk start writing the file's changes without waiting for it,
// where the system can: flushing two files one after the other then waits
// for both at once.
void startWriting(const std::string& path);

// Common code. One file's copy, telling its own bytes to its progress.
using FileCopy = std::function<CopyOutcome(const CopyProgress& progress)>;
// Runs both copies at the same time, the .dbt's on a thread of its own, and
// tells progress (on the calling thread only) the bytes of both. A failure
// or a stop of either stops the other at its next chunk.
PairCopyOutcome copyPairAtOnce(const FileCopy& dbf, const FileCopy& dbt,
                               const CopyProgress& progress);
// Writes bytes as the new file path and flushes it to the disk.
bool writeNewFile(const std::string& path, const std::string& bytes);
// The whole file when it is a plain file of this user of at most limit bytes.
bool readOwnSmallFile(const std::string& path, std::size_t limit, std::string& out);

}  // namespace data::files
