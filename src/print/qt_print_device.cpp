/*
 * Prints a document by painting text lines on a QPrinter. The steps run in the order
 * startDocument, startPage, textOut, endPage, endDocument, and report 1 or a kPrint failure
 * result. The painter is begun only with the first page, so its active state tells the later steps
 * whether there is any output to finish or throw away. The abort check is asked at page starts and
 * ends, and between lines when enough time has passed.
 */
#include "print/qt_print_device.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPrinterInfo>

#include "print/printer_setup.h"

namespace print {

namespace {

// Between lines the abort check runs at most this often: often enough for
// the windows to stay responsive, rarely enough to cost nothing.
constexpr qint64 kCheckIntervalMs = 20;

}  // namespace

std::unique_ptr<QtPrintDevice> QtPrintDevice::create(const PrinterSetup& setup, std::string& why) {
    if (setup.isPdf()) {
        const QFileInfo file(setup.pdfFile);
        const QFileInfo folder(file.absolutePath());
        // A new file needs a writable folder, and a file already there must be writable itself.
        // Testing both here gives the user a reason before any page is started.
        if (!folder.isDir() || !folder.isWritable() || (file.exists() && !file.isWritable())) {
            why = "the PDF file " + QDir::toNativeSeparators(setup.pdfFile).toStdString() +
                  " cannot be written to.";
            return nullptr;
        }
    } else if (QPrinterInfo::printerInfo(setup.printerName).isNull()) {
        why = "the printer \"" + setup.printerName.toStdString() + "\" is not available.";
        return nullptr;
    }
    auto device = std::make_unique<QtPrintDevice>(setup);
    if (!device->m_printer.isValid()) {
        why = "the printer \"" + setup.printerName.toStdString() + "\" cannot be opened.";
        return nullptr;
    }
    return device;
}

QtPrintDevice::QtPrintDevice(const PrinterSetup& setup) : m_font(defaultFont()) {
    applyPrinterSetup(setup, m_printer);
    m_printer.setCreator(QStringLiteral("Jestwell"));
    // This follows applyPrinterSetup because a page layout carries its own full-page mode and
    // would override an earlier call. Positions and pageHeight() then refer to the area inside the
    // margins.
    m_printer.setFullPage(false);
    m_ascent = QFontMetrics(m_font, &m_printer).ascent();
}

QtPrintDevice::~QtPrintDevice() {
    if (m_painter.isActive()) {
        abandonDocument();
    }
}

QFont QtPrintDevice::defaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

FontMetrics QtPrintDevice::fontMetricsOn(QPrinter& printer) {
    const QFontMetrics metrics(defaultFont(), &printer);
    return {metrics.height(), metrics.leading(), metrics.averageCharWidth()};
}

// The ascent is measured again along with the metrics, so textOut matches them even if the printer
// was changed through printer() in the meantime.
FontMetrics QtPrintDevice::defaultFontMetrics() {
    m_ascent = QFontMetrics(m_font, &m_printer).ascent();
    return fontMetricsOn(m_printer);
}

int QtPrintDevice::pageHeight() {
    return m_printer.height();
}

bool QtPrintDevice::goOn() {
    // Restarted before the check, so the check's own running time counts: after one that took 30
    // ms the next textOut asks again at once.
    m_sinceCheck.restart();
    return !m_abortCheck || m_abortCheck();
}

int QtPrintDevice::startDocument() {
    m_documentOpen = true;
    m_firstPage = true;
    m_sinceCheck.start();
    return 1;
}

int QtPrintDevice::startPage() {
    if (!m_documentOpen) {
        return kPrintGeneralError;
    }
    if (!goOn()) {
        return kPrintAppAbort;
    }
    // Beginning the painter already opens the first sheet; calling newPage() for it too would put
    // a blank sheet in front.
    if (m_firstPage) {
        if (!m_painter.begin(&m_printer)) {
            return kPrintGeneralError;
        }
        // The font has to be set after begin(), which resets the painter's state.
        m_painter.setFont(m_font);
        m_firstPage = false;
    } else if (!m_printer.newPage()) {
        return kPrintGeneralError;
    }
    return 1;
}

int QtPrintDevice::textOut(int x, int y, std::string_view text) {
    if (m_sinceCheck.elapsed() >= kCheckIntervalMs && !goOn()) {
        return kPrintAppAbort;
    }
    if (!m_painter.isActive()) {
        return kPrintGeneralError;
    }
    // y is the top of the line, but drawText expects the baseline. With an ascent of 80, a line at
    // y 200 is drawn at 280.
    m_painter.drawText(QPoint(x, y + m_ascent),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return 1;
}

int QtPrintDevice::endPage() {
    if (!goOn()) {
        return kPrintAppAbort;
    }
    // The page is handed to the printer when the next one starts or the document ends.
    return m_painter.isActive() ? 1 : kPrintGeneralError;
}

int QtPrintDevice::endDocument() {
    if (!m_documentOpen) {
        return kPrintGeneralError;
    }
    // Cleared before anything can fail, so a second call, or a page started afterwards, gets
    // kPrintGeneralError.
    m_documentOpen = false;
    if (!m_painter.isActive()) {
        return 1;  // no page: nothing to print
    }
    if (!m_painter.end() || m_printer.printerState() == QPrinter::Error) {
        return kPrintGeneralError;
    }
    // Checked only after the painter has ended, when the file is complete. size() is also 0 for a
    // file that does not exist.
    if (m_printer.outputFormat() == QPrinter::PdfFormat &&
        QFileInfo(m_printer.outputFileName()).size() == 0) {
        return kPrintOutOfDisk;  // the file could not be written
    }
    return 1;
}

void QtPrintDevice::abandonDocument() {
    m_documentOpen = false;
    // Without an active painter nothing of this document was written, or it is already finished,
    // so a file at that path must be left alone.
    if (!m_painter.isActive()) {
        return;
    }
    // Aborting comes before end(), which would otherwise complete the job; the file is removed
    // last, once the painter has let go of it.
    m_printer.abort();
    m_painter.end();
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty()) {
        // Half a document is no document.
        QFile::remove(m_printer.outputFileName());
    }
}

}  // namespace print
