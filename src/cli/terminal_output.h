// Output to a terminal. A joke may hold control characters (an escape
// sequence that sets the window title or clears the screen): written to a
// terminal, they would act rather than show, so they are shown escaped, as
// ls shows such characters of a file name. To a pipe or a file the bytes go
// as they are.
#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace cli {

// The text with each control character but tab and line feed written as
// "\xHH" (C0 and DEL) or "\u00HH" (C1, U+0080 to U+009F, in UTF-8).
std::string withControlsEscaped(std::string_view text);

// A stream buffer that passes what is written on to another with the
// control characters escaped as withControlsEscaped does, also when a
// character's bytes come in two writes.
class ControlEscapingBuffer : public std::streambuf {
  public:
    explicit ControlEscapingBuffer(std::streambuf& target) : m_target(target) {}
    ~ControlEscapingBuffer() override;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

  private:
    bool put(std::string_view text);
    std::streambuf& m_target;
    bool m_afterC2 = false;  // the last byte was 0xC2, which starts a C1 control in UTF-8
    bool m_failed = false;
};

// True when the process's standard output is a terminal.
bool standardOutputIsTerminal();

}  // namespace cli
