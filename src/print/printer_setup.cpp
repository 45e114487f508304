/*
 * Converts between a QPrinter and the plain PrinterSetup value, and keeps the one setup that print
 * devices are made from. printerSetupFrom reads a printer into a setup and applyPrinterSetup
 * writes one back, so the default printer, the dialog and the device share the same conversions.
 * Print Setup works on a temporary QPrinter filled from the stored setup, and replaces the store
 * only once the result has been read back.
 */
#include "print/printer_setup.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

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

// Only one of pdfFile and printerName gets filled, and isPdf() relies on that to tell the two
// apart. A PDF printer without a file name gives no setup, because an empty pdfFile would read as
// a system printer.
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

// Format and destination go first, so that layout, copies, colour and duplex are set on the output
// just chosen.
void applyPrinterSetup(const PrinterSetup& setup, QPrinter& printer) {
    if (setup.isPdf()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(setup.pdfFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(setup.printerName);
    }
    // A default-constructed QPageLayout is not valid; skipping it keeps the printer's own layout.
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

bool QtPrinterSetup::printSetup() {
    QPrinter printer(QPrinter::HighResolution);
    if (m_setup) {
        applyPrinterSetup(*m_setup, printer);
    }
    const bool confirmed = m_runner ? m_runner(printer, m_owner) : runPrintDialog(printer, m_owner);
    if (!confirmed) {
        return false;
    }
    // A confirmed dialog that leaves neither a printer nor a file name changes nothing: the old
    // setup stays and the result is false.
    if (auto chosen = printerSetupFrom(printer)) {
        m_setup = std::move(chosen);
        return true;
    }
    return false;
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
    // A native dialog may have no Qt button box, so both lookups are checked.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
            ok->setText(QObject::tr("OK"));
        }
    }
    return dialog.exec() == QDialog::Accepted;
}

std::string QtPrinterSetup::fileToReplace() const {
    // A file that cannot be written is not offered for replacing: opening
    // the device then says why it cannot be printed to.
    const QFileInfo file(m_setup ? m_setup->pdfFile : QString());
    // An empty result means there is nothing to ask, for example with a system printer or a PDF
    // file that does not exist yet.
    if (!m_setup || !m_setup->isPdf() || !file.exists() || !file.isWritable()) {
        return {};
    }
    return QDir::toNativeSeparators(m_setup->pdfFile).toStdString();
}

}  // namespace print
