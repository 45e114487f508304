// Reading text files of unknown encoding: UTF-8 with or without a byte
// order mark, else Windows-1252 (what older tools wrote on Windows).
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding { Utf8, Utf8WithBom, Windows1252 };

struct DecodedText {
    std::string text;  // UTF-8, without a byte order mark
    TextEncoding encoding = TextEncoding::Utf8;
};

// The bytes of a whole file as UTF-8 text, without a byte order mark. A file
// that is not valid UTF-8 throughout is read as Windows-1252, so no byte is
// lost either way.
DecodedText decodeTextFile(std::string_view bytes);

// Reads and decodes a file; false when it cannot be read.
bool readTextFile(const std::string& path, DecodedText* result);

enum class FileOpening {
    Opened,
    Missing,     // no file of that name
    NotRegular,  // a folder, a device, a pipe or a socket
    Unreadable,  // there, but it cannot be opened or read
};

struct OpenedFile {
    FileOpening outcome = FileOpening::Opened;
    std::string reason;   // for the user, when not Opened: what path is, or the system's reason
    long long size = -1;  // the file's size in bytes when Opened
};

// Opens path to be read as bytes, when it names a regular file (a link is
// followed). A device or a pipe is refused before it is opened: /dev/zero
// never ends, and a pipe without a writer would keep the open waiting forever.
OpenedFile openRegularFile(const std::string& path, std::ifstream& in);

// A stream read a chunk at a time, for readers that look at the bytes to
// come before they take them: only one chunk is ever held.
class ChunkedInput {
  public:
    // REQUIRES: in outlives the input; it is read as bytes.
    explicit ChunkedInput(std::istream& in);
    // True when there are bytes to read, reading the next chunk when this
    // one is used up; false at the stream's end or when it cannot be read.
    bool fill() { return m_at < m_size || readChunk(); }
    // The bytes of the chunk not taken yet.
    std::string_view available() const { return {m_chunk.data() + m_at, m_size - m_at}; }
    // REQUIRES: bytes <= available().size().
    void take(std::size_t bytes) {
        m_at += bytes;
        m_taken += static_cast<long long>(bytes);
    }
    // Bytes of the stream taken so far.
    long long taken() const { return m_taken; }
    // Whether the stream failed (rather than ended).
    bool failed() const { return m_in.bad(); }

  private:
    bool readChunk();

    std::istream& m_in;
    std::vector<char> m_chunk;
    std::size_t m_at = 0;
    std::size_t m_size = 0;
    long long m_taken = 0;
};

// The lines of a text file of unknown encoding, read as a stream: only one
// chunk of the file and the line under way are ever held, whatever the
// file's size. Each line decides for itself: a line that is valid UTF-8 is
// UTF-8, any other is Windows-1252 (one old line in a file that is UTF-8
// elsewhere spoils nothing but itself). A byte order mark at the start is
// skipped. LF and CR LF end a line; a bare CR stays in it. Ctrl+Z (0x1A)
// ends the file only where nothing but Ctrl+Z follows it, as DOS editors
// and padded CP/M records left it; anywhere else it is an error, so that
// nothing after it is lost without a word.
class TextLineReader {
  public:
    static constexpr std::size_t kDefaultLineLimit = std::size_t{1} << 20;

    enum class Read {
        Line,          // line holds the next line
        End,           // the file has no more lines
        TooLong,       // the line runs past the limit without a line end
        StrayEndMark,  // a Ctrl+Z that is not the file's end
        Failed,        // the stream could not be read
    };

    // REQUIRES: in outlives the reader; it is read as bytes.
    explicit TextLineReader(std::istream& in, std::size_t lineLimit = kDefaultLineLimit);

    // The next line as UTF-8, without its line end. After anything but Line,
    // every later call gives the same answer.
    Read next(std::string& line);

    // Reads every line in this code page (code_page.h) instead of deciding
    // per line between UTF-8 and Windows-1252; 0 goes back to deciding.
    void readAs(int codePage) { m_codePage = codePage; }
    // The lines read so far that were not UTF-8 and were read as Windows-1252.
    long linesReadAsWindows1252() const { return m_cp1252Lines; }

    // The number of the line last read; on an error, of the line at fault.
    long lineNumber() const { return m_line; }
    // Bytes of the file consumed so far.
    long long bytesRead() const { return m_input.taken(); }
    std::size_t lineLimit() const { return m_limit; }

  private:
    Read finish(Read outcome);
    bool onlyEndMarksFollow();

    ChunkedInput m_input;
    std::size_t m_limit;
    long m_line = 0;
    bool m_started = false;
    bool m_ended = false;
    Read m_stop = Read::Line;
    std::string m_raw;
    int m_codePage = 0;
    long m_cp1252Lines = 0;
};

}  // namespace platform
