// The print device: what the print job needs from a printer. The Qt device
// draws on a QPrinter (a real printer or a PDF file); tests record the calls.
//
// Every step returns zero or more for success and a negative failure code
// for failure; the codes are the ones the printing messages have a text for.
// Coordinates are device units, y grows downwards and is the top of a line.
#pragma once

#include <functional>
#include <string_view>

namespace print {

inline constexpr int kPrintGeneralError = -1;  // "Unknown general error"
inline constexpr int kPrintAppAbort = -2;      // the abort check asked to stop
inline constexpr int kPrintUserAbort = -3;     // stopped by the system's print manager
inline constexpr int kPrintOutOfDisk = -4;
inline constexpr int kPrintOutOfMemory = -5;

// Metrics of the device's default font, in device units.
struct FontMetrics {
    int height = 0;           // ascent plus descent
    int externalLeading = 0;  // extra space the font asks for between lines
    int averageCharWidth = 0;
};

// Called by the device while it works; true to go on, false to stop the
// document (the device then gives the document up and fails the step with
// kPrintAppAbort).
using AbortCheck = std::function<bool()>;

class PrintDevice {
  public:
    virtual ~PrintDevice() = default;

    virtual FontMetrics defaultFontMetrics() = 0;
    // Height of the printable area.
    virtual int pageHeight() = 0;
    virtual void setAbortCheck(AbortCheck check) = 0;

    virtual int startDocument() = 0;
    virtual int startPage() = 0;
    // text is UTF-8; it is drawn as it stands, control characters included.
    virtual int textOut(int x, int y, std::string_view text) = 0;
    virtual int endPage() = 0;
    virtual int endDocument() = 0;
    // Gives up the open document: nothing more of it is printed or written.
    // Harmless when no document is open.
    virtual void abandonDocument() = 0;
};

}  // namespace print
