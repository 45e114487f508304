// The database file code's calls with faults put in: the k-th call fails
// (and, as asked, every one after it) with an input/output error, or a
// power cut at the k-th call forgets everything not yet flushed, as a disk
// that lost its power would. Counts every call, so that a test can try
// each k until one is beyond the last call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "files/database_files_calls.h"

namespace test_support {

class FaultyCalls {
  public:
    enum class Fault {
        Once,      // the k-th call fails, the others go on
        Onward,    // the k-th call and every one after it fail
        PowerCut,  // from the k-th call on nothing happens, and cut() forgets what was not flushed
    };

    // failAt 0: no call fails. saved is a folder on the same file system
    // as the database (for the power cut), outside the database's folder.
    FaultyCalls(int failAt, Fault fault, std::filesystem::path saved = {})
        : m_failAt(failAt), m_fault(fault), m_saved(std::move(saved)) {}

    // Also fails the n-th call (counted from the first).
    void alsoFail(int n) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_alsoFailing.push_back(n);
    }

    // Every call made so far.
    int count() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    // Whether a call failed.
    bool failedAny() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_failed;
    }

    data::files::Calls calls() {
        using data::FileError;
        using data::files::Calls;
        const Calls& real = data::files::systemCalls();
        Calls c;
        c.rename = [this, &real](const std::string& from, const std::string& to, FileError& e) {
            if (fails("rename", from, e)) return false;
            const std::string saved = keep(to);
            if (!real.rename(from, to, e)) return false;
            note({Change::Renamed, to, from, saved});
            return true;
        };
        c.link = [this, &real](const std::string& existing, const std::string& link, FileError& e) {
            if (fails("link", existing, e)) return false;
            if (!real.link(existing, link, e)) return false;
            note({Change::Made, link, {}, {}});
            return true;
        };
        c.remove = [this, &real](const std::string& path, FileError& e) {
            if (fails("remove", path, e)) return false;
            const std::string saved = keep(path);
            if (!real.remove(path, e)) return false;
            if (!saved.empty()) note({Change::Removed, path, {}, saved});
            return true;
        };
        c.syncFile = [this, &real](const std::string& path, FileError& e) {
            if (fails("flush", path, e)) return false;
            if (!real.syncFile(path, e)) return false;
            flushed(path);
            return true;
        };
        c.syncFolder = [this, &real](const std::string& folder, FileError& e) {
            if (fails("flush the folder", folder, e)) return false;
            if (!real.syncFolder(folder, e)) return false;
            flushedFolder(folder);
            return true;
        };
        c.createNew = [this, &real](const std::string& path, const std::string& permissionsOf,
                                    FileError& e) {
            if (fails("create", path, e)) return false;
            if (!real.createNew(path, permissionsOf, e)) return false;
            note({Change::Made, path, {}, {}});
            return true;
        };
        c.writeNew = [this, &real](const std::string& path, const std::string& bytes,
                                   FileError& e) {
            if (fails("create", path, e)) return false;
            if (!real.writeNew(path, bytes, e)) return false;
            note({Change::Made, path, {}, {}});  // its bytes are flushed, its name is not
            return true;
        };
        c.copyInto = [this, &real](const std::string& source, const std::string& target,
                                   const data::CopyProgress& progress,
                                   data::files::WriteOut writeOut, FileError& e) {
            if (fails("write", target, e)) return data::CopyOutcome::TargetUnwritable;
            const data::CopyOutcome outcome = real.copyInto(source, target, progress, writeOut, e);
            note({Change::Written, target, {}, {}});
            return outcome;
        };
        c.createLocked = [this, &real](const std::string& path, std::intptr_t& handle,
                                       FileError& e) {
            if (fails("create", path, e)) return false;
            if (!real.createLocked(path, handle, e)) return false;
            note({Change::Made, path, {}, {}});
            return true;
        };
        c.openLockFile = [this, &real](const std::string& path, const std::string& permissionsOf,
                                       std::intptr_t& handle, FileError& e) {
            if (fails("open the lock", path, e)) return false;
            const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path));
            if (!real.openLockFile(path, permissionsOf, handle, e)) return false;
            if (!existed) note({Change::Made, path, {}, {}});
            return true;
        };
        c.tryLock = [this, &real](std::intptr_t handle, data::LockMode mode, FileError& e) {
            if (fails("lock", {}, e)) return data::files::LockTry::Failed;
            return real.tryLock(handle, mode, e);
        };
        return c;
    }

    // The power went: what was not flushed is gone, the latest change first.
    // Files still open (locks, working copies) are left to their holders.
    void cut() {
        namespace fs = std::filesystem;
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::error_code ignored;
        for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) {
            switch (change->kind) {
                case Change::Made:
                    fs::remove(change->path, ignored);
                    break;
                case Change::Written:
                    fs::resize_file(change->path, 0, ignored);
                    break;
                case Change::Renamed:
                    fs::rename(change->path, change->from, ignored);
                    if (!change->saved.empty()) fs::rename(change->saved, change->path, ignored);
                    break;
                case Change::Removed:
                    fs::rename(change->saved, change->path, ignored);
                    break;
            }
        }
        m_changes.clear();
    }

  private:
    struct Change {
        enum Kind { Made, Written, Renamed, Removed } kind;
        std::string path;   // the name made, written, renamed to or removed
        std::string from;   // Renamed: the name it had
        std::string saved;  // the file that had the name before, kept for cut()
    };

    bool fails(const char* operation, const std::string& path, data::FileError& error) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        const bool fail =
            (m_failAt > 0 &&
             (m_fault == Fault::Once ? m_count == m_failAt : m_count >= m_failAt)) ||
            std::find(m_alsoFailing.begin(), m_alsoFailing.end(), m_count) != m_alsoFailing.end();
        if (!fail) return false;
        m_failed = true;
        error = data::fileError(operation, path, data::files::inputOutputErrorCode());
        return true;
    }

    // A second name for what path names now, which cut() puts back.
    std::string keep(const std::string& path) {
        namespace fs = std::filesystem;
        if (m_fault != Fault::PowerCut) return {};
        std::error_code error;
        if (!fs::exists(fs::symlink_status(path, error))) return {};
        const std::lock_guard<std::mutex> lock(m_mutex);
        const fs::path saved = m_saved / std::to_string(++m_kept);
        fs::create_directories(m_saved, error);
        fs::create_hard_link(path, saved, error);
        return error ? std::string() : saved.string();
    }

    void note(Change change) {
        if (m_fault != Fault::PowerCut) return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Bytes not yet flushed move with their file's name.
        if (change.kind == Change::Renamed) {
            for (Change& earlier : m_changes) {
                if (earlier.kind == Change::Written && earlier.path == change.from) {
                    earlier.path = change.path;
                }
            }
        }
        m_changes.push_back(std::move(change));
    }

    void flushed(const std::string& path) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_changes,
                      [&](const Change& c) { return c.kind == Change::Written && c.path == path; });
    }

    void flushedFolder(const std::string& folder) {
        namespace fs = std::filesystem;
        const std::lock_guard<std::mutex> lock(m_mutex);
        const fs::path flushedFolder = fs::weakly_canonical(folder);
        std::erase_if(m_changes, [&](const Change& c) {
            return c.kind != Change::Written &&
                   fs::weakly_canonical(fs::path(c.path)).parent_path() == flushedFolder;
        });
    }

    mutable std::mutex m_mutex;
    int m_failAt;
    Fault m_fault;
    std::filesystem::path m_saved;
    int m_count = 0;
    int m_kept = 0;
    bool m_failed = false;
    std::vector<int> m_alsoFailing;
    std::vector<Change> m_changes;
};

}  // namespace test_support
