/*
 * Carries printer choices between three forms: a live QPrinter, a PrinterSetup, and the settings
 * of a profile. Both dialogs take the same path: a fresh QPrinter is filled from a setup, the
 * dialog changes it, and printerSetupFrom reads it back. Once confirmed, takeChosen makes the
 * result the stored setup and tells the changed hook, so a cancelled dialog alters nothing. The
 * stored setup is then what devices are created from and what the question about replacing a file
 * looks at.
 */
#include "print/printer_setup.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "platform/profile.h"
#include "platform/translation.h"
#include "print/print_texts.h"
#include "print/qt_print_device.h"

namespace print {

std::optional<PrinterSetup> fetchDefaultPrinterSetup() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return std::nullopt;
    }
    const QPrinter printer(info, QPrinter::HighResolution);
    return printerSetupFrom(printer);
}

// Exactly one of printerName and pdfFile is filled, chosen by the output format, because isPdf()
// tells the two kinds apart by pdfFile alone. A format without its name gives none, so a returned
// setup always names a target.
std::optional<PrinterSetup> printerSetupFrom(const QPrinter& printer) {
    PrinterSetup setup;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) {
            return std::nullopt;
        }
        setup.pdfFile = printer.outputFileName();
    } else {
        if (printer.printerName().isEmpty()) {
            return std::nullopt;
        }
        setup.printerName = printer.printerName();
    }
    setup.pageLayout = printer.pageLayout();
    setup.copies = printer.copyCount();
    setup.colorMode = printer.colorMode();
    setup.duplex = printer.duplex();
    return setup;
}

// The target is set before the layout, copies, colour and duplex, because switching the output
// format or the printer can bring in that printer's own page defaults, which would replace values
// set earlier.
void applyPrinterSetup(const PrinterSetup& setup, QPrinter& printer) {
    if (setup.isPdf()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(setup.pdfFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(setup.printerName);
    }
    // A default-constructed setup has an invalid layout; the printer then keeps the layout it
    // already has.
    if (setup.pageLayout.isValid()) {
        printer.setPageLayout(setup.pageLayout);
    }
    printer.setCopyCount(setup.copies);
    printer.setColorMode(setup.colorMode);
    printer.setDuplex(setup.duplex);
}

QtPrinterSetup::QtPrinterSetup(std::optional<PrinterSetup> setup) : m_setup(std::move(setup)) {}

std::unique_ptr<PrintDevice> QtPrinterSetup::createPrintDevice(std::string& why) {
    if (!m_setup) {
        why = "no printer is set up";
        return nullptr;
    }
    return QtPrintDevice::create(*m_setup, why);
}

// The choice is read into a local first, so a printer that names no target leaves m_setup
// untouched and the hook silent. The hook runs after the assignment, so code it calls already sees
// the new setup.
bool QtPrinterSetup::takeChosen(const QPrinter& printer) {
    auto chosen = printerSetupFrom(printer);
    if (!chosen) {
        return false;
    }
    m_setup = std::move(chosen);
    if (m_changed) {
        m_changed(*m_setup);
    }
    return true;
}

// Without a stored setup the dialog opens on Qt's own defaults; the system's default printer is
// not looked up here, unlike in applyDialogStart. A runner that was set replaces the Qt dialog,
// and its answer is handled the same way.
bool QtPrinterSetup::printSetup() {
    QPrinter printer(QPrinter::HighResolution);
    if (m_setup) {
        applyPrinterSetup(*m_setup, printer);
    }
    const bool confirmed = m_runner ? m_runner(printer, m_owner) : runPrintDialog(printer, m_owner);
    return confirmed && takeChosen(printer);
}

void QtPrinterSetup::applyDialogStart(QPrinter& printer) const {
    if (m_setup) {
        applyPrinterSetup(*m_setup, printer);
    } else if (auto fallback = fetchDefaultPrinterSetup()) {
        applyPrinterSetup(*fallback, printer);
    }
}

int QtPrinterSetup::textLinesPerPage() {
    QPrinter printer(QPrinter::HighResolution);
    applyDialogStart(printer);
    // With full page off, height() is the printable height inside the margins. QtPrintDevice sets
    // the same, so the lines counted here agree with the pages it prints.
    printer.setFullPage(false);
    // The print:: prefix is needed: the member of the same name would otherwise hide the free
    // function.
    return print::textLinesPerPage(QtPrintDevice::fontMetricsOn(printer), printer.height());
}

// The number of copies does not come back through range; it travels in the stored setup. When the
// result is false, range is left as the caller passed it.
bool QtPrinterSetup::printDialog(long long pages, PageRange& range) {
    QPrinter printer(QPrinter::HighResolution);
    applyDialogStart(printer);
    printer.setPrintRange(QPrinter::AllPages);
    const bool confirmed = m_printRunner ? m_printRunner(printer, m_owner, pages)
                                         : runDocumentPrintDialog(printer, m_owner, pages);
    if (!confirmed || !takeChosen(printer)) {
        return false;
    }
    range = PageRange{};
    // The print range must be tested as well as fromPage(), because the dialog presets the pages
    // to the whole document and fromPage() is then 1 even when all pages are printed. An end
    // before the start is raised to it: from 5 to 3 prints page 5 only.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        range.first = printer.fromPage();
        range.last = std::max(printer.toPage(), printer.fromPage());
    }
    return true;
}

// A count of 0 or less means the length is not known: the caption then names no pages and no page
// range is offered.
bool QtPrinterSetup::runDocumentPrintDialog(QPrinter& printer, QWidget* owner, long long pages) {
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName("printDialog");
    const std::string title =
        pages > 0 ? platform::fillIn(platform::translate("print::texts", texts::kPrintJokesPages),
                                     {std::to_string(pages)})
                  : texts::translated(texts::kPrintCaption);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages > 0);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (pages > 0) {
        // The dialog takes int page numbers, so a count of 3000000000 is cut to INT_MAX instead of
        // overflowing in the cast.
        const int last = static_cast<int>(std::min<long long>(pages, INT_MAX));
        dialog.setMinMax(1, last);
        printer.setFromTo(1, last);
    }
    return dialog.exec() == QDialog::Accepted;
}

namespace {

constexpr const char* kPrinterKey = "PrintPrinter";
constexpr const char* kPdfFileKey = "PrintPdfFile";
constexpr const char* kPaperKey = "PrintPaper";
constexpr const char* kOrientationKey = "PrintOrientation";
constexpr const char* kCopiesKey = "PrintCopies";
constexpr const char* kDuplexKey = "PrintDuplex";
constexpr const char* kColorKey = "PrintColor";
constexpr std::size_t kNameChars = 520;

}  // namespace

std::optional<PrinterSetup> storedPrinterSetup(const platform::Profile& profile) {
    PrinterSetup setup;
    setup.printerName = QString::fromStdString(profile.getString(kPrinterKey, "", kNameChars));
    setup.pdfFile = QString::fromStdString(profile.getString(kPdfFileKey, "", kNameChars));
    // If both names are stored the PDF file wins, and the printer name is cleared to keep the
    // setup to one target. Only the folder has to exist, as the file itself is created by
    // printing.
    if (setup.isPdf()) {
        setup.printerName.clear();
        if (!QFileInfo(setup.pdfFile).absoluteDir().exists()) {
            return std::nullopt;
        }
    } else if (setup.printerName.isEmpty() ||
               QPrinterInfo::printerInfo(setup.printerName).isNull()) {
        return std::nullopt;  // none chosen yet, or the printer is gone
    }
    // The paper by its name ("A4", "Letter"); an unknown name reads as A4.
    const std::string paper = profile.getString(kPaperKey, "A4", 64);
    QPageSize size(QPageSize::A4);
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto each = static_cast<QPageSize::PageSizeId>(id);
        // Sizes are compared by key, the form storePrinterSetup writes. Unlike QPageSize's name,
        // the key is not translated, so the setting still matches after a change of language.
        if (QPageSize::key(each).toStdString() == paper) {
            size = QPageSize(each);
            break;
        }
    }
    const auto orientation =
        profile.getInt(kOrientationKey, 0) == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Margins are not among the settings, so a restored layout starts with 10 mm on each side.
    setup.pageLayout =
        QPageLayout(size, orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // A damaged setting still gives a usable number: 0 becomes 1 and 5000 becomes 999.
    setup.copies = std::clamp(profile.getInt(kCopiesKey, 1), 1, 999);
    const int duplex = profile.getInt(kDuplexKey, QPrinter::DuplexNone);
    // The number is checked before the cast, so a stored value outside the enum, such as 7, turns
    // into single-sided printing and never into an invalid mode.
    setup.duplex = duplex >= QPrinter::DuplexNone && duplex <= QPrinter::DuplexShortSide
                       ? static_cast<QPrinter::DuplexMode>(duplex)
                       : QPrinter::DuplexNone;
    setup.colorMode = profile.getInt(kColorKey, QPrinter::Color) == QPrinter::GrayScale
                          ? QPrinter::GrayScale
                          : QPrinter::Color;
    return setup;
}

// Both target keys are written each time, the unused one as an empty text. Otherwise an old PDF
// file name would stay behind and win over a newly chosen printer in storedPrinterSetup.
void storePrinterSetup(platform::Profile& profile, const PrinterSetup& setup) {
    // An invalid layout gives an invalid size, which is stored as A4, the same default the reader
    // uses.
    const QPageSize size = setup.pageLayout.isValid() ? setup.pageLayout.pageSize() : QPageSize();
    profile.writeStrings({
        {kPrinterKey, setup.isPdf() ? std::string() : setup.printerName.toStdString()},
        {kPdfFileKey, setup.pdfFile.toStdString()},
        {kPaperKey, size.isValid() ? QPageSize::key(size.id()).toStdString() : std::string("A4")},
        {kOrientationKey,
         setup.pageLayout.orientation() == QPageLayout::Landscape ? std::string("1") : "0"},
        {kCopiesKey, std::to_string(setup.copies)},
        {kDuplexKey, std::to_string(static_cast<int>(setup.duplex))},
        {kColorKey, std::to_string(static_cast<int>(setup.colorMode))},
    });
}

bool QtPrinterSetup::runPrintDialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName("printSetup");
    dialog.setWindowTitle(QString::fromStdString(texts::translated(texts::kPrintSetupTitle)));
    // It only chooses the printer and the paper; what to print is the caller's.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    // A dialog drawn by the platform may have no Qt button box, so both the box and its button are
    // looked up and may be null.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
            ok->setText(QObject::tr("OK"));
        }
    }
    return dialog.exec() == QDialog::Accepted;
}

// An empty result means there is nothing to ask: no setup, a system printer, a file that does not
// exist yet, or one that is not writable.
std::string QtPrinterSetup::fileToReplace() const {
    // A file that cannot be written is not offered for replacing: opening
    // the device then says why it cannot be printed to.
    const QFileInfo file(m_setup ? m_setup->pdfFile : QString());
    if (!m_setup || !m_setup->isPdf() || !file.exists() || !file.isWritable()) {
        return {};
    }
    return QDir::toNativeSeparators(m_setup->pdfFile).toStdString();
}

}  // namespace print
