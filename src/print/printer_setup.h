// The stored printer setup: the printer (or PDF file) the print job prints
// on and its page layout. Fetched from the system's default printer at
// start-up, replaced by Print Setup (command 106).
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <functional>
#include <optional>

#include "print/print_job.h"

class QWidget;

namespace platform {
class Profile;
}

namespace print {

struct PrinterSetup {
    QString printerName;  // a system printer; empty when the pages go to a PDF file
    QString pdfFile;      // the PDF file; empty for a system printer
    QPageLayout pageLayout;
    int copies = 1;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;

    bool isPdf() const { return !pdfFile.isEmpty(); }
};

// The default printer's setup; none when the system has no default printer.
std::optional<PrinterSetup> fetchDefaultPrinterSetup();

// The setup chosen in an earlier run, kept in the settings (PrintPrinter or
// PrintPdfFile, PrintPaper, PrintOrientation, PrintCopies, PrintDuplex,
// PrintColor); none when there is none, or its printer is gone.
std::optional<PrinterSetup> storedPrinterSetup(const platform::Profile& profile);
void storePrinterSetup(platform::Profile& profile, const PrinterSetup& setup);

// What printer is set up for; none when it names neither a printer nor a file.
std::optional<PrinterSetup> printerSetupFrom(const QPrinter& printer);
void applyPrinterSetup(const PrinterSetup& setup, QPrinter& printer);

// The program's one stored printer setup. The main window, the display
// window and the editor run Print Setup on it; the print job makes its
// devices from it.
class QtPrinterSetup : public PrinterSource {
  public:
    // Shows the dialog on printer, owned by owner; true when the user confirmed.
    using DialogRunner = std::function<bool(QPrinter& printer, QWidget* owner)>;
    // The same for the print dialog of a document of `pages` pages (0 when
    // not known), which also offers the copies and a page range.
    using PrintDialogRunner =
        std::function<bool(QPrinter& printer, QWidget* owner, long long pages)>;

    explicit QtPrinterSetup(std::optional<PrinterSetup> setup = std::nullopt);

    const std::optional<PrinterSetup>& setup() const { return m_setup; }
    void setSetup(std::optional<PrinterSetup> setup) { m_setup = std::move(setup); }

    // The window that owns Print Setup: the main window.
    void setDialogOwner(QWidget* owner) { m_owner = owner; }
    // Tests answer Print Setup without a person; the default shows Qt's
    // print dialog, which lists the system's printers and offers a PDF file.
    void setDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }
    void setPrintDialogRunner(PrintDialogRunner runner) { m_printRunner = std::move(runner); }
    // Told of every setup the user chooses, so that it is kept for the next run.
    void setChangedHook(std::function<void(const PrinterSetup&)> hook) {
        m_changed = std::move(hook);
    }

    bool hasPrinter() const override { return m_setup.has_value(); }
    std::unique_ptr<PrintDevice> createPrintDevice(std::string& why) override;
    // Print Setup (106): opened on the stored setup, which takes what the
    // user chose when the dialog is confirmed and stays as it was otherwise.
    bool printSetup() override;
    std::string fileToReplace() const override;
    // On the printer the print dialog opens on: the stored one, else the
    // system's default, else Qt's own (a PDF file of the usual paper), so
    // that the dialog shows the pages even before a printer was chosen.
    int textLinesPerPage() override;
    // The print dialog before a document of `pages` pages: printer, copies
    // and pages. The printer chosen becomes the stored one; range gets the
    // pages chosen. False when the user cancelled (nothing changes then).
    bool printDialog(long long pages, PageRange& range);

    static bool runPrintDialog(QPrinter& printer, QWidget* owner);
    static bool runDocumentPrintDialog(QPrinter& printer, QWidget* owner, long long pages);

  private:
    std::optional<PrinterSetup> m_setup;
    bool takeChosen(const QPrinter& printer);
    // The printer the print dialog opens on.
    void applyDialogStart(QPrinter& printer) const;

    QWidget* m_owner = nullptr;
    DialogRunner m_runner;
    PrintDialogRunner m_printRunner;
    std::function<void(const PrinterSetup&)> m_changed;
};

}  // namespace print
