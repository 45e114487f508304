// The parts of File that are the same on every system; file_io.cpp (POSIX)
// and file_io_windows.cpp hold the system calls.
#include <atomic>
#include <utility>

#include "xbase/file_io.h"

namespace xbase::detail {

void File::changed() {
    static std::atomic<std::uint64_t> s_versions{0};
    m_version = ++s_versions;
}

File::~File() {
    close();
}

File::File(File&& other) noexcept {
    *this = std::move(other);
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        takeHandle(other);
        m_open = std::exchange(other.m_open, false);
        m_readOnly = other.m_readOnly;
        m_size = other.m_size;
        m_version = other.m_version;
        m_path = std::move(other.m_path);
        m_map = std::exchange(other.m_map, nullptr);
        m_mapLength = std::exchange(other.m_mapLength, 0);
        m_mapFailed = other.m_mapFailed;
    }
    return *this;
}

std::string_view File::view(std::uint64_t offset, std::size_t length, std::string& fallback) const {
    if (length == 0 || offset + length > m_size) {
        return {};
    }
    if (mapAtLeast(offset + length)) {
        return std::string_view(m_map + offset, length);
    }
    fallback.resize(length);
    if (!readAt(offset, fallback.data(), length).ok()) {
        return {};
    }
    return std::string_view(fallback.data(), length);
}

void File::prefetch(std::uint64_t offset, std::size_t length) const {
#if defined(__GNUC__) || defined(__clang__)
    if (length == 0 || m_map == nullptr || offset + length > m_mapLength) {
        return;
    }
    constexpr std::size_t kCacheLine = 64;
    const char* first = m_map + offset;
    for (std::size_t at = 0; at < length; at += kCacheLine) {
        __builtin_prefetch(first + at);
    }
    __builtin_prefetch(first + length - 1);
#else
    (void)offset;
    (void)length;
#endif
}

}  // namespace xbase::detail
