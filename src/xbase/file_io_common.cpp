// The parts of File that are the same on every system; file_io.cpp (POSIX)
// and file_io_windows.cpp hold the system calls.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "xbase/file_io.h"

namespace xbase::detail {

namespace {

// What a ReadBuffer reads: the bytes asked for alone when the reader jumps
// about (a list row asked out of turn, a sorted walk), from kLeastAhead
// doubling up to kMostAhead while the reads go on through the file in order
// (a scan), so that a scan costs few reads.
constexpr std::size_t kLeastAhead = 16 * 1024;
constexpr std::size_t kMostAhead = 512 * 1024;
// A jump costs a system call, holding the file about one read of all of it:
// a Reading::Held file is held once one reader has jumped about this often,
// or once per 8 KB of the file when that is more, so that a short walk over
// a few rows of a large table does not read all of it.
constexpr std::uint64_t kLeastJumpsBeforeHolding = 2048;
constexpr std::uint64_t kBytesPerJumpBeforeHolding = 8192;

}  // namespace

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
        m_reading = other.m_reading;
        m_held = std::move(other.m_held);
        m_heldSize = std::exchange(other.m_heldSize, 0);
        m_heldRoom = std::exchange(other.m_heldRoom, 0);
        m_holding = std::exchange(other.m_holding, false);
        m_size = other.m_size;
        m_version = other.m_version;
        m_path = std::move(other.m_path);
        m_map = std::exchange(other.m_map, nullptr);
        m_mapLength = std::exchange(other.m_mapLength, 0);
        m_mapFailed = other.m_mapFailed;
    }
    return *this;
}

std::string_view File::view(std::uint64_t offset, std::size_t length, ReadBuffer& buffer) const {
    if (length == 0 || offset + length > m_size) {
        return {};
    }
    if (m_reading == Reading::Mapped && mapAtLeast(offset + length)) {
        return std::string_view(m_map + offset, length);
    }
    if (m_holding && offset + length <= m_heldSize) {
        return std::string_view(m_held.get() + offset, length);
    }
    return copyView(offset, length, buffer);
}

void File::prepareWhole() const {
    if (m_reading == Reading::Mapped) {
        mapAtLeast(m_size);
    }
}

void File::holdWhole() const {
    prepareWhole();
    if (m_reading == Reading::Held) {
        hold();
    }
}

void File::hold() const {
    if (m_holding || !m_open || m_size > kMostHeld) {
        return;  // too large to hold: each reader's buffer still
    }
    m_heldRoom = static_cast<std::size_t>(m_size + m_size / 8);
    m_held.reset(new char[m_heldRoom]);
    m_heldSize = readFromStart(m_held.get(), static_cast<std::size_t>(m_size));
    m_holding = true;
}

std::size_t File::readFromStart(char* out, std::size_t size) const {
    // Pieces read at the same time: copying a large file out of the system's
    // cache is bound by one core, not by memory.
    constexpr std::size_t kPiece = 4 << 20;
    constexpr unsigned kMostThreads = 8;
    const std::size_t pieces = (size + kPiece - 1) / kPiece;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstFailed{pieces};
    auto work = [&] {
        for (std::size_t piece = next++; piece < pieces; piece = next++) {
            const std::size_t at = piece * kPiece;
            if (!readAt(at, out + at, std::min(kPiece, size - at)).ok()) {
                std::size_t failed = firstFailed.load();
                while (piece < failed && !firstFailed.compare_exchange_weak(failed, piece)) {
                }
            }
        }
    };
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(
        pieces, std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()))));
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (...) {
            break;  // no more threads to be had: the rest is read here
        }
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    // As far as the file can be read: bytes another program cut off since it
    // was opened are read (and fail) through the buffers.
    return std::min(size, firstFailed.load() * kPiece);
}

void File::dropHeld() const {
    m_held.reset();
    m_heldSize = 0;
    m_heldRoom = 0;
    m_holding = false;
}

void File::heldWrite(std::uint64_t offset, const void* bytes, std::size_t length) {
    if (!m_holding) {
        return;
    }
    if (offset > m_heldSize || offset + length > kMostHeld) {
        dropHeld();  // the copy cannot follow: read through the buffers again
        return;
    }
    const auto at = static_cast<std::size_t>(offset);
    if (at + length > m_heldRoom) {
        // Room for the appends to come, as a growing table needs.
        const std::size_t room = std::max(at + length, m_heldRoom + m_heldRoom / 2);
        std::unique_ptr<char[]> grown(new char[room]);
        std::memcpy(grown.get(), m_held.get(), m_heldSize);
        m_held = std::move(grown);
        m_heldRoom = room;
    }
    std::memcpy(m_held.get() + at, bytes, length);
    m_heldSize = std::max(m_heldSize, at + length);
}

std::string_view File::copyView(std::uint64_t offset, std::size_t length,
                                ReadBuffer& buffer) const {
    const bool current = buffer.m_version == m_version && offset >= buffer.m_start;
    if (current && offset + length <= buffer.m_start + buffer.m_held) {
        return std::string_view(buffer.m_bytes.data() + (offset - buffer.m_start), length);
    }
    const bool onward = current && offset <= buffer.m_start + buffer.m_held;
    if (!onward && buffer.m_mayHold && m_reading == Reading::Held && !m_holding &&
        ++buffer.m_jumps >=
            std::max(kLeastJumpsBeforeHolding, m_size / kBytesPerJumpBeforeHolding)) {
        // Jumping about costs a read each time: the whole file costs one.
        hold();
        if (m_holding && offset + length <= m_heldSize) {
            return std::string_view(m_held.get() + offset, length);
        }
    }
    buffer.m_ahead = !onward ? 0 : std::clamp(buffer.m_ahead * 2, kLeastAhead, kMostAhead);
    const std::size_t want = static_cast<std::size_t>(
        std::max<std::uint64_t>(length, std::min<std::uint64_t>(buffer.m_ahead, m_size - offset)));
    if (buffer.m_bytes.size() < want) {
        buffer.m_bytes.resize(want);
    } else if (buffer.m_bytes.size() > 2 * kMostAhead && want <= kMostAhead) {
        std::string(want, '\0').swap(buffer.m_bytes);  // keep no huge buffer after a huge memo
    }
    buffer.m_version = 0;
    // The bytes ahead may be gone (another program cut the file short): then
    // the bytes asked for alone.
    std::size_t held = want;
    if (!readAt(offset, buffer.m_bytes.data(), want).ok()) {
        held = length;
        if (want == length || !readAt(offset, buffer.m_bytes.data(), length).ok()) {
            return {};
        }
    }
    buffer.m_start = offset;
    buffer.m_held = held;
    buffer.m_version = m_version;
    return std::string_view(buffer.m_bytes.data(), length);
}

void File::prefetch(std::uint64_t offset, std::size_t length) const {
#if defined(__GNUC__) || defined(__clang__)
    const char* bytes = m_map != nullptr ? m_map : m_holding ? m_held.get() : nullptr;
    const std::size_t held = m_map != nullptr ? m_mapLength : m_heldSize;
    if (length == 0 || bytes == nullptr || offset + length > held) {
        return;
    }
    constexpr std::size_t kCacheLine = 64;
    const char* first = bytes + offset;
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
