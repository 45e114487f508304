// The .dbt memo file beside a table.
//
// Layout: block 0 is the header; memos start on block boundaries and are
// referenced from the record by their first block number (ten characters,
// blank for an empty memo).
//   header (512 bytes):
//     0..3   next free block (uint32, little-endian)
//     8..15  dBASE IV: the table's name without extension, NUL-padded
//     16     dBASE III: version 0x03
//     20..21 dBASE IV: block size in bytes (512)
//   dBASE IV memo: FF FF 08 00, the length including these 8 bytes (uint32),
//     the text, then 0x1F, the rest of the last block zero. The 0x1F lies
//     outside the stored length but inside the memo's own blocks (a text that
//     would fill its last block exactly gets one more block): readers that
//     take 8 bytes too many and cut at 0x1F then still see the exact text.
//   dBASE III memo: the text ended by 0x1A 0x1A, the rest of the block zero.
//
// A file whose last block is short, or that ends before its next free block,
// is sound: new memos go at the first block boundary at or after the end.
//
// Reading is bounded: no memo longer than kLongestMemo is read (a longer
// claim is damage), a dBASE IV block without its header is damage, and the
// search for a dBASE III end mark never reads the same bytes twice in a long
// run without one, so that reading every memo costs time linear in the size
// of the file, however its references point.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "xbase/dbf_format.h"
#include "xbase/file_io.h"
#include "xbase/xbase.h"

namespace xbase::detail {

constexpr std::uint32_t kMemoBlockSize = 512;
using xbase::kLongestMemo;

class MemoFile {
  public:
    Status open(const std::string& path, MemoStyle style, Reading reading);
    Status create(const std::string& path, MemoStyle style, std::string_view tableName);
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }

    // The text of the memo that starts at `block`; empty for block 0 and for
    // a damaged memo: its header missing (dBASE IV), its length or end
    // outside the file or beyond kLongestMemo. For such a damaged memo
    // `problem`, when given, receives why (else null). Several threads may
    // read at once, each with its own scratch.
    std::string_view read(std::uint32_t block, ReadBuffer& scratch,
                          const char** problem = nullptr) const;

    // Appends the non-empty texts in one write, then records the new next free
    // block in the header. blocks[i] receives the first block of texts[i], or
    // 0 for an empty text.
    Status append(const std::string_view* texts, std::size_t count, std::uint32_t* blocks);

    // Where the next memo will go.
    std::uint32_t nextBlock() const;
    std::uint32_t blockSize() const { return m_blockSize; }
    MemoStyle style() const { return m_style; }

    // The bytes one memo of `length` takes, whole blocks.
    std::uint64_t spanFor(std::size_t length) const;
    // Encodes one memo into `out` (whole blocks).
    void encode(std::string_view text, std::string& out) const;
    Status writeNextFree(std::uint32_t block);

    File& file() { return m_file; }
    const File& file() const { return m_file; }

  private:
    // Where the end mark of a dBASE III memo starting at `start` lies, or
    // none before the end of the file or kLongestMemo.
    std::string_view readUpToEndMark(std::uint64_t start, ReadBuffer& scratch,
                                     const char** problem) const;

    // Long searches already made: the bytes from a start up to an end contain
    // no end mark; `found` says the end is one. Kept while the file is
    // unchanged, so that references into one long run without an end mark
    // cost one search of it.
    struct Searched {
        std::uint64_t end;
        bool found;
    };
    struct SearchLog {
        std::mutex mutex;
        std::uint64_t version = 0;  // the file's write count the entries hold for
        std::map<std::uint64_t, Searched> runs;
    };

    File m_file;
    MemoStyle m_style = MemoStyle::Dbase4;
    std::uint32_t m_blockSize = kMemoBlockSize;
    std::string m_buffer;
    std::unique_ptr<SearchLog> m_searched = std::make_unique<SearchLog>();
};

}  // namespace xbase::detail
