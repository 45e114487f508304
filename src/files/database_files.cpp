// What the database files share on every system: the names of working
// copies and of the files beside a database.
#include "files/database_files.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "files/database_files_calls.h"
#include "files/database_files_system.h"
#include "platform/paths.h"

namespace data {

FileError fileError(std::string operation, std::string path, int systemError) {
    return {std::move(operation), std::move(path), systemError, {}};
}

std::string FileError::reason() const {
    if (!detail.empty()) return detail;
    if (systemError == 0) return {};
#ifdef _WIN32
    std::string text = std::system_category().message(systemError);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
#else
    return std::generic_category().message(systemError);
#endif
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    if (last == '/' || last == platform::kPathSeparator) return folder + name;
    return folder + platform::kPathSeparator + name;
}

bool isWorkingCopyName(std::string_view name) {
    // "jwl" + 1 to 5 digits + ".dbf": only names this program makes.
    if (name.size() < 8 || name.compare(0, 3, "jwl") != 0) return false;
    if (name.compare(name.size() - 4, 4, ".dbf") != 0) return false;
    const std::string_view digits = name.substr(3, name.size() - 7);
    return !digits.empty() && digits.size() <= 5 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string workingCopyPath(const std::string& folder, int number, std::string_view extension) {
    std::string name = "jwl" + std::to_string(number) + ".";
    name += extension;
    return pathInFolder(folder, name);
}

std::unique_ptr<WorkingCopy> WorkingCopy::create(const std::string& folder, FileError* error) {
    FileError unused;
    FileError& failed = error != nullptr ? *error : unused;
    const files::Calls& calls = files::calls();
    for (int n = 0; n < kWorkingCopyLimit; ++n) {
        const std::string dbf = workingCopyPath(folder, n, "dbf");
        const std::string dbt = workingCopyPath(folder, n, "dbt");
        if (files::entryExists(dbf) || files::entryExists(dbt)) continue;
        // The next name only when this one is taken; any other failure ends the search.
        std::intptr_t dbfHandle = -1;
        if (!calls.createLocked(dbf, dbfHandle, failed)) {
            if (files::isNameTaken(failed)) continue;
            return nullptr;
        }
        std::intptr_t dbtHandle = -1;
        if (!calls.createLocked(dbt, dbtHandle, failed)) {
            files::abandonCreatedFile(dbf, dbfHandle);
            if (files::isNameTaken(failed)) continue;
            return nullptr;
        }
        failed = {};
        std::unique_ptr<WorkingCopy> copy(new WorkingCopy());
        copy->m_number = n;
        copy->m_dbfPath = dbf;
        copy->m_dbtPath = dbt;
        copy->m_dbfFd = dbfHandle;
        copy->m_dbtFd = dbtHandle;
        return copy;
    }
    failed = fileError("create", workingCopyPath(folder, kWorkingCopyLimit - 1, "dbf"),
                       files::nameTakenErrorCode());
    failed.detail = "every name of a working copy there is taken";
    return nullptr;
}

const std::string& WorkingCopy::path(std::string_view extension) const {
    return extension == "dbt" ? m_dbtPath : m_dbfPath;
}

void replaceExtension(std::string& path, std::string_view extension) {
    if (path.size() < 3) {
        path += extension;
        return;
    }
    if (extension.size() != 3) {
        path.replace(path.size() - 3, 3, extension);
        return;
    }
    // In capitals when the replaced characters are capitals, as the engine
    // pairs JOKES.DBF with JOKES.DBT (a case-sensitive file system would
    // otherwise look for JOKES.dbt); else as given. Characters that already
    // are the extension stay as the name has them: Jokes.Dbf is that file,
    // not Jokes.dbf.
    const std::string_view replaced = std::string_view(path).substr(path.size() - 3);
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (std::equal(replaced.begin(), replaced.end(), extension.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); })) {
        return;
    }
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const bool capitals = std::none_of(replaced.begin(), replaced.end(), isLower) &&
                          std::any_of(replaced.begin(), replaced.end(), isUpper);
    std::string wanted(extension);
    if (capitals) {
        for (char& c : wanted) {
            if (isLower(c)) c = static_cast<char>(c - 'a' + 'A');
        }
    }
    path.replace(path.size() - 3, 3, wanted);
}

std::string withExtension(std::string path, std::string_view extension) {
    replaceExtension(path, extension);
    return path;
}

PairCopyOutcome WorkingCopy::fillPair(const std::string& dbfSource, const std::string& dbtSource,
                                      const CopyProgress& progress) {
    return files::copyPairAtOnce(
        [&](const CopyProgress& told, FileError& error) {
            return fill("dbf", dbfSource, told, &error);
        },
        [&](const CopyProgress& told, FileError& error) {
            return fill("dbt", dbtSource, told, &error);
        },
        progress);
}

void BackgroundRemoval::wait() {
    if (m_freeing.joinable()) m_freeing.join();
}

BackgroundRemoval::~BackgroundRemoval() {
    wait();
}

PairIdentity identifyPair(const std::string& dbfPath, const std::string& dbtPath) {
    return {identifyFile(dbfPath), identifyFile(dbtPath)};
}

namespace files {

namespace {

std::atomic<const Calls*> g_calls{nullptr};

}  // namespace

const Calls& calls() {
    const Calls* replaced = g_calls.load();
    return replaced != nullptr ? *replaced : systemCalls();
}

ScopedCalls::ScopedCalls(Calls replacement)
    : m_previous(g_calls.load()), m_calls(std::move(replacement)) {
    g_calls.store(&m_calls);
}

ScopedCalls::~ScopedCalls() {
    g_calls.store(m_previous);
}

bool removeFile(const std::string& path) {
    FileError ignored;
    return calls().remove(path, ignored);
}

std::string pairTag(const std::string& realDbf) {
    // A hash of the name without its extension keeps the names beside a
    // database short, whatever the length of its own name.
    std::string stem = baseNameOf(realDbf);
    if (stem.size() >= 3) stem.resize(stem.size() - 3);
#ifdef _WIN32
    // One file whatever the case of its name.
    for (char& c : stem) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
#endif
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    for (const char c : stem) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(".jwl-") + hex;
}

std::string besidePair(const std::string& realDbf, const std::string& suffix) {
    return pathInFolder(folderOf(realDbf), pairTag(realDbf) + suffix);
}

namespace {

bool failed(CopyOutcome outcome) {
    return outcome != CopyOutcome::Copied && outcome != CopyOutcome::Stopped;
}

// What the .dbt's thread tells the calling thread: its bytes so far, and
// how it ended.
class MemoCopyState {
  public:
    void copied(std::uint64_t bytes) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_bytes = bytes;
        }
        m_changed.notify_one();
    }
    void finished(CopyOutcome outcome, FileError error) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
            m_outcome = outcome;
            m_error = std::move(error);
        }
        m_changed.notify_one();
    }
    std::uint64_t bytes() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }
    // Waits until the copy has gone on from `seen` bytes or ended; its bytes
    // then, and whether it has ended.
    std::uint64_t waitBeyond(std::uint64_t seen, bool& done) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done || m_bytes != seen; });
        done = m_done;
        return m_bytes;
    }
    // After the thread has ended.
    CopyOutcome outcome() const { return m_outcome; }
    const FileError& error() const { return m_error; }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_bytes = 0;
    bool m_done = false;
    CopyOutcome m_outcome = CopyOutcome::Copied;
    FileError m_error;
};

}  // namespace

PairCopyOutcome copyPairAtOnce(const FileCopy& dbf, const FileCopy& dbt,
                               const CopyProgress& progress) {
    std::atomic<bool> stop{false};
    MemoCopyState memo;
    // The calling thread's alone: the table's bytes and the last sum told.
    std::uint64_t tableBytes = 0;
    std::uint64_t told = 0;
    const auto tell = [&](std::uint64_t memoBytes) {
        if (stop) return false;
        const std::uint64_t sum = tableBytes + memoBytes;
        if (progress && sum != told) {
            told = sum;
            if (!progress(sum)) stop = true;
        }
        return !stop;
    };

    std::jthread memoThread([&] {
        FileError error;
        const CopyOutcome outcome = dbt(
            [&](std::uint64_t copied) {
                memo.copied(copied);
                return !stop;
            },
            error);
        if (outcome != CopyOutcome::Copied) stop = true;
        memo.finished(outcome, std::move(error));
    });
    FileError tableError;
    const CopyOutcome table = dbf(
        [&](std::uint64_t copied) {
            tableBytes = copied;
            return tell(memo.bytes());
        },
        tableError);
    if (table != CopyOutcome::Copied) stop = true;
    // The memo file is the larger one as a rule: its progress is told on
    // until it ends.
    bool memoDone = false;
    std::uint64_t memoBytes = memo.bytes();
    while (!memoDone) {
        memoBytes = memo.waitBeyond(memoBytes, memoDone);
        if (!memoDone) tell(memoBytes);
    }
    memoThread.join();
    if (table == CopyOutcome::Copied && memo.outcome() == CopyOutcome::Copied) tell(memoBytes);

    if (failed(memo.outcome())) return {memo.outcome(), "dbt", memo.error()};
    if (failed(table)) return {table, "dbf", tableError};
    if (stop) return {CopyOutcome::Stopped, {}, {}};
    return {};
}

}  // namespace files

}  // namespace data
