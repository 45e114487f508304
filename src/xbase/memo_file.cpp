/*
 * Reads and writes memo files, in which a table's long texts lie in whole blocks and are referred
 * to by block number, 0 standing for an empty text. Opening or creating a file fixes the style and
 * block size that all later offsets are computed from. Reading follows one of two paths: dBASE IV
 * texts state their length in a block header, while dBASE III texts are searched for an end mark,
 * with long searches remembered in a log shared under a mutex. Appending encodes texts into one
 * buffer, writes it after the last block and then updates the header.
 */
#include "xbase/memo_file.h"

#include <algorithm>
#include <cstring>

#include "xbase/ascii_case.h"
#include "xbase/byte_order.h"

namespace xbase::detail {

namespace {

constexpr char kDbase4Signature[4] = {'\xFF', '\xFF', '\x08', '\x00'};
constexpr std::size_t kDbase4BlockHeader = 8;
constexpr char kDbase4TextEnd = 0x1F;
constexpr char kDbase3TextEnd = 0x1A;
// Both the usual size of one search step and the least stretch worth entering in the log.
constexpr std::size_t kScanChunk = 64 * 1024;

}  // namespace

Status MemoFile::open(const std::string& path, MemoStyle style, Reading reading) {
    m_style = style;
    m_searched->runs.clear();
    m_blockSize = kMemoBlockSize;
    if (Status s = m_file.openExisting(path, reading); !s.ok()) {
        return Status::notFound("The memo file " + path + " is missing or cannot be opened");
    }
    if (m_file.size() < 4) {
        m_file.close();
        return Status::damaged("The memo file " + path +
                               " is damaged: it is empty or has no header");
    }
    // The block size takes bytes 20 and 21, hence at least 22 bytes; if they can't be read, the
    // default stays.
    if (style == MemoStyle::Dbase4 && m_file.size() >= 22) {
        char sizeBytes[2];
        if (m_file.readAt(20, sizeBytes, 2).ok()) {
            const std::uint32_t given = getLittle16(sizeBytes);
            // dBASE IV allows other block sizes in multiples of 64 bytes;
            // anything else is taken for the usual 512.
            if (given >= 64 && given % 64 == 0) {
                // For example, 1024 is accepted (16 * 64), while 100 leaves the block size at 512.
                m_blockSize = given;
            }
        }
    }
    return Status();
}

Status MemoFile::create(const std::string& path, MemoStyle style, std::string_view tableName) {
    m_style = style;
    m_searched->runs.clear();
    m_blockSize = kMemoBlockSize;
    if (Status s = m_file.createReplacing(path); !s.ok()) {
        return s;
    }
    std::string header(kMemoBlockSize, '\0');
    // The header fills block 0, so the first free block is 1.
    putLittle32(header.data(), 1);
    if (style == MemoStyle::Dbase4) {
        for (std::size_t i = 0; i < tableName.size() && i < 8; ++i) {
            header[8 + i] = upperAscii(tableName[i]);
        }
        putLittle16(header.data() + 20, static_cast<std::uint16_t>(kMemoBlockSize));
    } else {
        header[16] = 0x03;
    }
    return m_file.writeAt(0, header.data(), header.size());
}

// An empty view alone doesn't mean failure: block 0 and a text of no length give one too, with
// `problem` left null. The view may lie in `scratch`, so it holds only until that buffer is used
// again.
std::string_view MemoFile::read(std::uint32_t block, ReadBuffer& scratch,
                                const char** problem) const {
    const auto damaged = [problem](const char* why) {
        if (problem != nullptr) {
            *problem = why;
        }
        return std::string_view();
    };
    if (problem != nullptr) {
        *problem = nullptr;
    }
    if (block == 0) {
        return {};
    }
    if (!m_file.isOpen()) {
        return damaged("the memo file is not open");
    }
    const std::uint64_t size = m_file.size();
    // Widened before multiplying: block 8388608 of 512 bytes starts at 4 GiB, which 32 bits cannot
    // hold.
    const std::uint64_t start = static_cast<std::uint64_t>(block) * m_blockSize;
    if (start >= size) {
        return damaged("its block lies past the end of the memo file");
    }
    if (m_style == MemoStyle::Dbase3) {
        return readUpToEndMark(start, scratch, problem);
    }
    // dBASE IV: every memo starts with its header, so a block without one
    // (a reference into the middle of a memo, a .dbt that belongs to another
    // table or holds no memos at all) is damage, known without a search.
    if (start + kDbase4BlockHeader > size) {
        return damaged("its block header runs past the end of the memo file");
    }
    const std::string_view head = m_file.view(start, kDbase4BlockHeader, scratch);
    if (head.size() != kDbase4BlockHeader) {
        return damaged("it cannot be read");
    }
    if (std::memcmp(head.data(), kDbase4Signature, 4) != 0) {
        return damaged("its block does not start with a memo header");
    }
    // The stored length counts the 8 header bytes, so 13 means a text of 5. It must be taken from
    // `head` before the next view, which may reuse `scratch`.
    const std::uint32_t stored = getLittle32(head.data() + 4);
    if (stored < kDbase4BlockHeader) {
        return damaged("its stored length is shorter than its block header");
    }
    const std::uint64_t length = stored - kDbase4BlockHeader;
    if (length > kLongestMemo) {
        return damaged("its stored length is beyond the longest memo that is read (64 MB)");
    }
    if (start + kDbase4BlockHeader + length > size) {
        return damaged("its length runs past the end of the memo file");
    }
    const std::string_view text =
        m_file.view(start + kDbase4BlockHeader, static_cast<std::size_t>(length), scratch);
    return text.size() == length ? text : damaged("it cannot be read");
}

// Alternates between the log and the file: a logged run covering `at` is skipped or supplies the
// mark, and the gap up to the next run is searched chunk by chunk.
std::string_view MemoFile::readUpToEndMark(std::uint64_t start, ReadBuffer& scratch,
                                           const char** problem) const {
    const auto damaged = [problem](const char* why) {
        if (problem != nullptr) {
            *problem = why;
        }
        return std::string_view();
    };
    const std::uint64_t size = m_file.size();
    // The text cannot be longer than kLongestMemo: the mark must come by then.
    const std::uint64_t searchEnd = std::min(size, start + kLongestMemo + 1);
    SearchLog& log = *m_searched;
    std::uint64_t at = start;
    std::uint64_t mark = 0;
    bool found = false;
    std::uint64_t freshFrom = start;  // where the bytes this call searched itself begin
    while (!found && at < searchEnd) {
        std::uint64_t freshEnd = searchEnd;
        {
            // Bytes searched before need no second look.
            std::lock_guard<std::mutex> lock(log.mutex);
            if (log.version != m_file.version()) {
                log.runs.clear();
                log.version = m_file.version();
            }
            // The first run starting after `at`; only the one before it can cover `at`.
            auto next = log.runs.upper_bound(at);
            if (next != log.runs.begin()) {
                const auto& [runStart, run] = *std::prev(next);
                // In a run that found a mark, `end` is the mark's own position, so reaching it is
                // a hit. In one without, `end` is the first byte not yet searched.
                if (at < run.end || (run.found && at == run.end)) {
                    found = run.found;
                    mark = run.end;
                    at = run.end;
                    freshFrom = at;
                    continue;
                }
            }
            // Stopping where the next run begins lets the following pass take over its result.
            if (next != log.runs.end()) {
                freshEnd = std::min(freshEnd, next->first);
            }
        }
        const std::uint64_t chunkBytes =
            std::max<std::uint64_t>(1, kScanChunk / m_blockSize) * m_blockSize;
        while (at < freshEnd) {
            const std::size_t chunk =
                static_cast<std::size_t>(std::min<std::uint64_t>(chunkBytes, freshEnd - at));
            const std::string_view bytes = m_file.view(at, chunk, scratch);
            if (bytes.size() != chunk) {
                return damaged("it cannot be read");
            }
            const void* end = std::memchr(bytes.data(), kDbase3TextEnd, bytes.size());
            if (end != nullptr) {
                found = true;
                mark = at + static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data());
                break;
            }
            at += chunk;
        }
        const std::uint64_t searchedTo = found ? mark : at;
        if (searchedTo - freshFrom >= kScanChunk) {
            // Only long searches are worth remembering; a short one costs little again.
            std::lock_guard<std::mutex> lock(log.mutex);
            // The search ran without the lock, so its result is logged only if the log still
            // describes the file's present version.
            if (log.version == m_file.version()) {
                log.runs[freshFrom] = Searched{searchedTo, found};
            }
        }
        freshFrom = at;
    }
    if (!found) {
        return damaged(searchEnd < size
                           ? "it has no end mark within the longest memo that is read (64 MB)"
                           : "it has no end mark before the end of the memo file");
    }
    // A mark taken from the log may lie beyond `searchEnd`, because the search that found it could
    // have started later in the file.
    if (mark - start > kLongestMemo) {
        return damaged("it has no end mark within the longest memo that is read (64 MB)");
    }
    // The chunks may have overwritten each other in `scratch`, so the whole text is viewed anew,
    // without its mark.
    return m_file.view(start, static_cast<std::size_t>(mark - start), scratch);
}

// Taken from the file size, rounded up, not from the header's field: 1025 bytes give block 3.
// Block 0 is never given out.
std::uint32_t MemoFile::nextBlock() const {
    const std::uint64_t blocks = (m_file.size() + m_blockSize - 1) / m_blockSize;
    return blocks < 1 ? 1 : static_cast<std::uint32_t>(blocks);
}

// Room for the text and its framing, in whole blocks: a dBASE III text of 510 bytes plus two marks
// fills 512, one of 511 needs 1024.
std::uint64_t MemoFile::spanFor(std::size_t length) const {
    const std::uint64_t used =
        m_style == MemoStyle::Dbase4 ? kDbase4BlockHeader + length + 1 : length + 2;
    return (used + m_blockSize - 1) / m_blockSize * m_blockSize;
}

void MemoFile::encode(std::string_view text, std::string& out) const {
    const std::size_t at = out.size();
    // Filling with NUL pads the last block; `p` is taken afterwards because resizing may move the
    // buffer.
    out.resize(at + static_cast<std::size_t>(spanFor(text.size())), '\0');
    char* p = out.data() + at;
    if (m_style == MemoStyle::Dbase4) {
        std::memcpy(p, kDbase4Signature, 4);
        // The end byte is not counted, which matches how read() derives the text's length.
        putLittle32(p + 4, static_cast<std::uint32_t>(text.size() + kDbase4BlockHeader));
        std::memcpy(p + kDbase4BlockHeader, text.data(), text.size());
        p[kDbase4BlockHeader + text.size()] = kDbase4TextEnd;
    } else {
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = kDbase3TextEnd;
        p[text.size() + 1] = kDbase3TextEnd;
    }
}

Status MemoFile::writeNextFree(std::uint32_t block) {
    char bytes[4];
    putLittle32(bytes, block);
    return m_file.writeAt(0, bytes, sizeof bytes);
}

// The numbers in `blocks` are set before anything is written, so they count only if the returned
// status is ok.
Status MemoFile::append(const std::string_view* texts, std::size_t count, std::uint32_t* blocks) {
    const std::uint32_t first = nextBlock();
    m_buffer.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (texts[i].empty()) {
            blocks[i] = 0;
            continue;
        }
        // The buffer always holds whole blocks: with `first` 5 and 1024 bytes buffered at 512
        // each, this text gets block 7.
        const std::uint64_t block = first + m_buffer.size() / m_blockSize;
        // Keeps the block after this text within 32 bits too, as the header must store it.
        // Refusing here leaves the file untouched.
        if (block + spanFor(texts[i].size()) / m_blockSize > UINT32_MAX) {
            return Status::refused("The memo file " + m_file.path() + " is full");
        }
        blocks[i] = static_cast<std::uint32_t>(block);
        encode(texts[i], m_buffer);
    }
    if (m_buffer.empty()) {
        return Status();
    }
    const Status written = m_file.writeAt(static_cast<std::uint64_t>(first) * m_blockSize,
                                          m_buffer.data(), m_buffer.size());
    // Computed before the swap below empties the buffer.
    const auto end = first + static_cast<std::uint32_t>(m_buffer.size() / m_blockSize);
    if (m_buffer.capacity() > (4u << 20)) {
        std::string().swap(m_buffer);  // keep no huge buffer after a huge memo
    }
    if (!written.ok()) {
        return written;
    }
    // Written last, so the header moves on only once the texts have been written.
    return writeNextFree(end);
}

}  // namespace xbase::detail
