// The print device on a QPrinter: a system printer or a PDF file. Lines are
// drawn in a fixed-pitch font of 10 points, the printer's "default font",
// so the rules under a heading are as long as the heading.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "print/print_device.h"

namespace print {

struct PrinterSetup;

class QtPrintDevice final : public PrintDevice {
  public:
    // A device on setup, or null with the reason in why when its printer is
    // not there (any more).
    static std::unique_ptr<QtPrintDevice> create(const PrinterSetup& setup, std::string& why);

    explicit QtPrintDevice(const PrinterSetup& setup);
    ~QtPrintDevice() override;
    QtPrintDevice(const QtPrintDevice&) = delete;
    QtPrintDevice& operator=(const QtPrintDevice&) = delete;

    FontMetrics defaultFontMetrics() override;
    int pageHeight() override;
    void setAbortCheck(AbortCheck check) override { m_abortCheck = std::move(check); }

    // Nothing reaches the printer before the first page: a document without
    // pages prints no blank sheet and writes no file.
    int startDocument() override;
    int startPage() override;
    int textOut(int x, int y, std::string_view text) override;
    int endPage() override;
    int endDocument() override;
    // Stops the printer's job; a PDF file written so far is removed.
    void abandonDocument() override;

    QPrinter& printer() { return m_printer; }
    static QFont defaultFont();
    // The default font's metrics on printer, as a device on it reports them.
    static FontMetrics fontMetricsOn(QPrinter& printer);

  private:
    // Runs the abort check. When it says stop, the step reports
    // kPrintAppAbort and the document stays open: the job ends it with the
    // pages printed so far.
    bool goOn();

    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    QFont m_font;
    int m_ascent = 0;
    AbortCheck m_abortCheck;
    QElapsedTimer m_sinceCheck;
    bool m_documentOpen = false;
    bool m_firstPage = true;
};

}  // namespace print
