// Freeing the space of the old files a replacement let go, on POSIX
// systems: their names go at once, their last descriptors close on a
// thread, or in a process of their own that outlives the command.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/database_files.h"
#include "files/database_files_system.h"

#ifdef __linux__
#include <sys/syscall.h>
#endif

namespace data {

namespace {

// Closes the descriptors [first, last]. Only calls a child of a program that
// may have had threads can make between fork and _exit.
void closeDescriptors(unsigned first, unsigned last) {
#ifdef __linux__
    if (::syscall(SYS_close_range, first, last, 0u) == 0) return;
#endif
    const unsigned end = std::min(last, 65535u);
    for (unsigned fd = first; fd <= end; ++fd) ::close(static_cast<int>(fd));
}

// Closes every descriptor but those kept, which are in ascending order.
void closeAllBut(const std::vector<int>& kept) {
    unsigned next = 0;
    for (const int fd : kept) {
        const auto at = static_cast<unsigned>(fd);
        if (at > next) closeDescriptors(next, at - 1);
        next = at + 1;
    }
    closeDescriptors(next, ~0u);
}

// Hands the last descriptors of removed files to a process of their own,
// which closes them, and so frees their space, once this process has closed
// its own. That process keeps nothing else: not the database's lock, not the
// caller's standard output, so nobody waiting for either waits for it.
// Files up to this size together are freed at once: a process of its own
// would cost more than it saves.
constexpr off_t kFreedAtOnceUpTo = off_t{32} << 20;

off_t bytesHeld(const std::vector<int>& held) {
    off_t bytes = 0;
    for (const int fd : held) {
        struct stat st;
        if (::fstat(fd, &st) == 0) bytes += st.st_blocks * 512;
    }
    return bytes;
}

void freeInProcessOfItsOwn(std::vector<int> held) {
    int gate[2];
    if (bytesHeld(held) <= kFreedAtOnceUpTo || ::pipe2(gate, O_CLOEXEC) != 0) {
        for (const int fd : held) ::close(fd);
        return;
    }
    // Everything the grandchild needs is ready before fork: it allocates nothing.
    std::vector<int> kept = held;
    kept.push_back(gate[0]);
    std::sort(kept.begin(), kept.end());
    const pid_t child = ::fork();
    if (child == 0) {
        // The grandchild is nobody's to wait for.
        if (::fork() == 0) {
            closeAllBut(kept);
            char byte;
            while (::read(gate[0], &byte, 1) != 0 && errno == EINTR) {
            }
            closeDescriptors(0, ~0u);
        }
        ::_exit(0);
    }
    // The gate opens when this process has closed its copies: the last
    // close, which frees, is then the grandchild's. Without a child (fork
    // failed) the space is freed here, at once.
    for (const int fd : held) ::close(fd);
    ::close(gate[1]);
    ::close(gate[0]);
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace

bool BackgroundRemoval::remove(const std::vector<std::string>& paths) {
    // A file held open loses its name at once; its space goes with the last
    // descriptor, which the thread closes.
    std::vector<int> held;
    bool removed = true;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        removed = files::removeFile(path) && removed;
        if (fd >= 0) held.push_back(fd);
    }
    if (held.empty()) return removed;
    wait();
    if (m_freeingBy == FreeingBy::ProcessOfItsOwn) {
        freeInProcessOfItsOwn(std::move(held));
        return removed;
    }
    m_freeing = std::thread([held = std::move(held)] {
        for (const int fd : held) ::close(fd);
    });
    return removed;
}

}  // namespace data

#endif  // !_WIN32
