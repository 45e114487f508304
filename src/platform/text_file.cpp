/*
 * Turns files of uncertain encoding into UTF-8, either whole or line by line, and opens regular
 * files with a reason when that fails. decodeTextFile judges all the bytes together, whereas
 * TextLineReader judges each line. The reader draws on ChunkedInput: fill must succeed before
 * available is looked at, and take then moves on within that chunk. Its first outcome other than a
 * line is kept and repeated.
 */
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/code_page.h"
#include "platform/paths.h"

namespace platform {

DecodedText decodeTextFile(std::string_view bytes) {
    DecodedText result;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const bool bom = bytes.substr(0, kBom.size()) == kBom;
    // The mark itself never becomes text, even in a file that is not UTF-8
    // after it: it would otherwise stand in front of the first line.
    if (bom) bytes.remove_prefix(kBom.size());
    // One invalid byte anywhere turns the whole file to Windows-1252, even after a byte order
    // mark.
    if (isValidUtf8(bytes)) {
        result.text = std::string(bytes);
        result.encoding = bom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
    } else {
        result.text = fromCp1252(bytes);
        result.encoding = TextEncoding::Windows1252;
    }
    return result;
}

bool readTextFile(const std::string& path, DecodedText* result) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail state of buffer, not of in, so it still reads as an empty text.
    buffer << in.rdbuf();
    if (in.bad()) return false;
    *result = decodeTextFile(buffer.str());
    return true;
}

}  // namespace platform

namespace platform {

OpenedFile openRegularFile(const std::string& name, std::ifstream& in) {
    OpenedFile opened;
    const std::filesystem::path path = fileSystemPath(name);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before error, because a missing file may set error too and would then be reported as
    // Unreadable.
    if (status.type() == std::filesystem::file_type::not_found) {
        opened.outcome = FileOpening::Missing;
        opened.reason = "no such file";
        return opened;
    }
    if (error) {
        opened.outcome = FileOpening::Unreadable;
        opened.reason = error.message();
        return opened;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        opened.outcome = FileOpening::NotRegular;
        opened.reason = status.type() == std::filesystem::file_type::directory
                            ? "it is a folder, not a file"
                            : "it is a device, a pipe or a socket, not a file";
        return opened;
    }
    // Cleared so that an older error is not given as the reason for this one.
    errno = 0;
    in.open(path, std::ios::binary);
    if (!in) {
        opened.outcome = FileOpening::Unreadable;
        opened.reason = errno != 0 ? std::generic_category().message(errno) : "it cannot be opened";
        return opened;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // If the size cannot be had, the file still counts as Opened and size stays -1.
    if (!error) opened.size = static_cast<long long>(size);
    return opened;
}

ChunkedInput::ChunkedInput(std::istream& in) : m_in(in), m_chunk(std::size_t{1} << 16) {}

bool ChunkedInput::readChunk() {
    // The last, short read sets the end and fail states but still delivers its bytes; this check
    // ends the input on the call after it.
    if (!m_in.good()) return false;
    m_in.read(m_chunk.data(), static_cast<std::streamsize>(m_chunk.size()));
    m_size = static_cast<std::size_t>(m_in.gcount());
    m_at = 0;
    return m_size > 0;
}

TextLineReader::TextLineReader(std::istream& in, std::size_t lineLimit)
    : m_input(in), m_limit(lineLimit) {}

TextLineReader::Read TextLineReader::finish(Read outcome) {
    m_ended = true;
    m_stop = outcome;
    return outcome;
}

// Consumes the Ctrl+Z bytes at the reading position; true when the file
// ends after them.
bool TextLineReader::onlyEndMarksFollow() {
    while (m_input.fill()) {
        if (m_input.available().front() != '\x1A') return false;
        m_input.take(1);
    }
    return true;
}

TextLineReader::Read TextLineReader::next(std::string& line) {
    if (m_ended) return m_stop;
    m_raw.clear();
    bool endOfFile = false;
    for (;;) {
        if (!m_input.fill()) {
            if (m_input.failed()) return finish(Read::Failed);
            endOfFile = true;
            break;
        }
        if (!m_started) {
            m_started = true;
            // The mark may straddle a chunk only in a file shorter than it.
            constexpr std::string_view kBom = "\xEF\xBB\xBF";
            if (m_input.available().substr(0, kBom.size()) == kBom) {
                m_input.take(kBom.size());
                // Back to fill, since the mark may have been the whole chunk: a file holding
                // nothing else then gives End.
                continue;
            }
        }
        const std::string_view chunk = m_input.available();
        const auto taken =
            static_cast<std::size_t>(std::find_if(chunk.begin(), chunk.end(),
                                                  [](char c) { return c == '\n' || c == '\x1A'; }) -
                                     chunk.begin());
        // Checked before appending, so m_raw never outgrows the limit. A CR counts, its LF does
        // not: with a limit of 10, ten characters and LF pass, ten and CR LF are too long.
        if (m_raw.size() + taken > m_limit) {
            m_line += 1;
            return finish(Read::TooLong);
        }
        m_raw.append(chunk.substr(0, taken));
        m_input.take(taken);
        // No line end in this chunk, so the line goes on in the next one.
        if (taken == chunk.size()) continue;
        if (chunk[taken] == '\n') {
            m_input.take(1);
            // Removed from m_raw rather than looked for in the chunk, so a CR LF split between two
            // chunks works too. Only one CR goes.
            if (!m_raw.empty() && m_raw.back() == '\r') m_raw.pop_back();
            break;
        }
        if (!onlyEndMarksFollow()) {
            m_line += 1;
            return finish(Read::StrayEndMark);
        }
        endOfFile = true;
        break;
    }
    // "a" and "a" with LF both give one line and then End; an empty line closed by LF is still a
    // line.
    if (endOfFile && m_raw.empty()) return finish(Read::End);
    ++m_line;
    if (m_codePage != 0) {
        line = fromCodePage(m_codePage, m_raw);
    } else if (isValidUtf8(m_raw)) {
        // The swap avoids a copy; whatever line held before is cleared from m_raw on the next
        // call.
        line.swap(m_raw);
    } else {
        line = fromCp1252(m_raw);
        ++m_cp1252Lines;
    }
    // A last line without LF is handed out now, and End waits for the next call.
    if (endOfFile) {
        m_ended = true;
        m_stop = Read::End;
    }
    return Read::Line;
}

}  // namespace platform
