/*
 * Runs print jobs and printer setups on Qt's own printing, mostly with a PDF file as the output,
 * whose pages are read back as text. QtPrinterSetup holds the setup from which the job gets its
 * device, and the abort dialog lets events run between steps, which is how a timer can press
 * Cancel in the middle of a document. Some setup tests put their own function in place of a
 * dialog; the last ones open the real dialog and answer it from the event loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "checked_prompts.h"
#include "pdf_text.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "print/abort_dialog.h"
#include "print/print_job.h"
#include "print/printer_setup.h"
#include "print/qt_print_device.h"

namespace {

using print::PrintOutcome;
using ::testing::ElementsAre;

// Paper, orientation and margins are fixed here, so the lines per page do not depend on the
// machine's default paper. No printer is named, as the output is a file.
print::PrinterSetup pdfSetup(const QString& file) {
    print::PrinterSetup setup;
    setup.pdfFile = file;
    setup.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return setup;
}

// Lines per page of the Qt device on a setup, as the job computes them.
int linesPerPage(const print::PrinterSetup& setup) {
    print::QtPrintDevice device(setup);
    const print::FontMetrics metrics = device.defaultFontMetrics();
    // A negative leading counts as none, and two lines of the page stay unused. The result
    // includes the credit line, so a page holds one text line less than this.
    return device.pageHeight() / (metrics.height + std::max(metrics.externalLeading, 0)) - 2;
}

class QtPrintTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    // The path is built from the folder, so the folder has to be declared first. The file goes
    // with the folder when the test ends.
    QString pdf = folder.filePath("jokes.pdf");
    print::QtPrinterSetup printers{pdfSetup(pdf)};
    print::QtAbortUi abortUi;
    test_support::CheckedPrompts prompts;
    print::PrintJob job{printers, abortUi, prompts};
};

TEST_F(QtPrintTest, PdfPagesCarryTheCreditLineAndEveryLineInOrder) {
    const int perPage = linesPerPage(*printers.setup());
    ASSERT_GT(perPage, 10);
    // With 60 lines a page, for example, this is 2 * 59 + 5 = 123 lines: 59, 59 and 5 below the
    // three credit lines.
    const int lineCount = 2 * (perPage - 1) + 5;  // two full pages and a bit
    std::string text;
    for (int i = 1; i <= lineCount; ++i) text += "Line number " + std::to_string(i) + "\r\n";

    EXPECT_EQ(job.printText(text, 60, true, "Printed by Jestwell - test"), PrintOutcome::Printed);
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_EQ(abortUi.dialog(), nullptr);
    ASSERT_TRUE(QFile::exists(pdf));

    QString error;
    const auto pages = print_test::pdfPages(pdf, &error);
    ASSERT_EQ(pages.size(), 3u) << error.toStdString();
    // The number runs on across the pages, so a line lost or printed twice at a page change shows
    // up at once.
    int next = 1;
    for (const auto& page : pages) {
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.front(), "Printed by Jestwell - test");
        for (std::size_t i = 1; i < page.size(); ++i) {
            EXPECT_EQ(page[i], "Line number " + std::to_string(next++));
        }
    }
    EXPECT_EQ(next, lineCount + 1);
    EXPECT_EQ(pages[0].size(), static_cast<std::size_t>(perPage));
}

// The job starts and ends a document even for empty text, so the device may not create the file
// before a first page begins.
TEST_F(QtPrintTest, DocumentWithoutLinesWritesNoFile) {
    EXPECT_EQ(job.printText("", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(QtPrintTest, CancelInTheDialogKeepsThePagesPrintedSoFarInAWholeFile) {
    const int perPage = linesPerPage(*printers.setup());
    std::string text;
    // A page takes perPage - 1 text lines, so the whole text needs more than 20 pages. Fewer than
    // 20 in the file prove that the Cancel cut it short.
    for (int i = 1; i <= 20 * perPage; ++i) text += "Line " + std::to_string(i) + "\r\n";
    bool sawDialog = false;
    QTimer cancelWhenWriting;
    // printText does not return before the document is over, so the click has to come from an
    // event handled inside it. With interval 0 the timer fires whenever the job lets events run.
    cancelWhenWriting.setInterval(0);
    QObject::connect(&cancelWhenWriting, &QTimer::timeout, [&] {
        print::AbortDialog* dialog = abortUi.dialog();
        if (dialog == nullptr || !QFile::exists(pdf)) return;  // once the first page is begun
        sawDialog = dialog->isVisible() && dialog->windowTitle() == "Printing";
        dialog->findChild<QPushButton*>("cancel")->click();
        // Left running, the timer would also cancel the second document below.
        cancelWhenWriting.stop();
    });
    cancelWhenWriting.start();

    EXPECT_EQ(job.printText(text, 60, true, "credit"), PrintOutcome::Cancelled);
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_EQ(abortUi.dialog(), nullptr);
    // The file is a whole document: the pages up to the Cancel, in order.
    QString error;
    const auto cancelled = print_test::pdfPages(pdf, &error);
    ASSERT_FALSE(cancelled.empty()) << error.toStdString();
    EXPECT_LT(cancelled.size(), 20u);
    int next = 1;
    for (const auto& page : cancelled) {
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.front(), "credit");
        for (std::size_t i = 1; i < page.size(); ++i)
            EXPECT_EQ(page[i], "Line " + std::to_string(next++));
    }

    // The next document prints in full, over the file once the user agrees.
    prompts.queueAnswer(platform::Answer::Yes);
    EXPECT_EQ(job.printText("After the cancel", 60, true, "credit"), PrintOutcome::Printed);
    const auto pages = print_test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], ElementsAre("credit", "After the cancel"));
}

TEST_F(QtPrintTest, AnExistingPdfFileIsReplacedOnlyWhenTheUserAgrees) {
    {
        // The inner block closes the file, so its 19 bytes are on disk before the job looks at it.
        QFile existing(pdf);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the user's own file");
    }
    prompts.queueAnswer(platform::Answer::No);
    // Refusing to replace the file has the same outcome as having no printer: nothing is printed
    // and no device is used.
    EXPECT_EQ(job.printText("text", 60, true, "credit"), PrintOutcome::NoPrinter);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].buttons, platform::Buttons::YesNo);
    EXPECT_THAT(
        prompts.messages()[0].text,
        ::testing::HasSubstr(QDir::toNativeSeparators(pdf).toStdString() + " already exists."));
    EXPECT_EQ(QFileInfo(pdf).size(), 19);  // kept as it was

    prompts.queueAnswer(platform::Answer::Yes);
    EXPECT_EQ(job.printText("text", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_EQ(prompts.messages().size(), 2u);
    EXPECT_THAT(print_test::pdfPages(pdf), ElementsAre(ElementsAre("credit", "text")));
}

TEST_F(QtPrintTest, PdfInAFolderThatDoesNotExistIsReportedAndPrintSetupOffered) {
    // The missing folder is not created on the way. The job reports the path, and the queued No
    // declines the setup it offers.
    printers.setSetup(pdfSetup(folder.filePath("missing/jokes.pdf")));
    prompts.queueAnswer(platform::Answer::No);
    EXPECT_EQ(job.printText("text", 60, true, "credit"), PrintOutcome::NoPrinter);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_THAT(prompts.messages()[0].text, ::testing::HasSubstr("cannot be written to"));
}

TEST_F(QtPrintTest, ReadOnlyPdfFileIsReportedAndKept) {
    {
        QFile existing(pdf);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the user's own file");
    }
    QFile::setPermissions(pdf, QFileDevice::ReadOwner);
    // A process with full rights can write in spite of the file mode, so the case cannot be set up
    // there.
    if (QFileInfo(pdf).isWritable()) GTEST_SKIP() << "running with rights that ignore file modes";
    prompts.queueAnswer(platform::Answer::No);
    EXPECT_EQ(job.printText("text", 60, true, "credit"), PrintOutcome::NoPrinter);
    // A single message means that the write check comes ahead of the question about replacing the
    // file, which also exists here.
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_THAT(prompts.messages()[0].text, ::testing::HasSubstr("cannot be written to"));
    EXPECT_EQ(QFileInfo(pdf).size(), 19);
}

TEST(QtPrintDevice, PrinterThatIsNotThereCannotBeOpened) {
    print::PrinterSetup setup;
    setup.printerName = "No Such Printer 4711";
    std::string why;
    // Failure is told by a null device and a reason in why, which has to name the printer so that
    // the user knows which one is meant.
    EXPECT_EQ(print::QtPrintDevice::create(setup, why), nullptr);
    EXPECT_THAT(why, ::testing::HasSubstr("No Such Printer 4711"));
}

TEST(AbortDialog, ShowsPrintingAndEveryWayOutOnlyAsksToStop) {
    int cancels = 0;
    print::QtAbortUi ui;
    ui.open([&] { ++cancels; });
    print::AbortDialog* dialog = ui.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "AbrtDlg");
    EXPECT_EQ(dialog->windowTitle(), "Printing");
    EXPECT_TRUE(dialog->isVisible());
    // Other windows stay usable while a document prints, so one of them may change its text or ask
    // for another print in the meantime.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->findChild<QLabel*>("nowPrinting")->text(), "Now Printing ...");
    ui.showPage(3, 12);
    EXPECT_EQ(dialog->findChild<QLabel*>("nowPrinting")->text(), "Now Printing page 3 of 12 ...");
    ui.showPage(4, 0);  // a count not known
    EXPECT_EQ(dialog->findChild<QLabel*>("nowPrinting")->text(), "Now Printing page 4 ...");
    QPushButton* cancel = dialog->findChild<QPushButton*>("cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(cancel->isDefault());

    cancel->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key directly and at once, so the dialog needs neither the keyboard
    // focus nor a running event loop. Return works through the default button, which is Cancel.
    QApplication::sendEvent(dialog, &escape);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog, &enter);
    dialog->close();
    // Click, Escape, Return and close make one call each. Repeated requests are passed on, so the
    // callback has to bear being called more than once.
    EXPECT_EQ(cancels, 4);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays until the document ends";

    ui.close();
    EXPECT_EQ(ui.dialog(), nullptr);
}

TEST(AbortDialog, OutlivesTheWindowThatOpenedIt) {
    int cancels = 0;
    print::QtAbortUi ui;
    auto* window = new QWidget;
    window->show();
    // The dialog attaches itself to the active window, so the window must be made active before
    // open.
    QApplication::setActiveWindow(window);
    ui.open([&] { ++cancels; });
    ASSERT_NE(ui.dialog(), nullptr);
    // The tie is between the native windows only. As a child object of the window, the dialog
    // would be deleted along with it and take the Cancel button away.
    EXPECT_EQ(ui.dialog()->windowHandle()->transientParent(), window->windowHandle());
    delete window;  // a window closed while the abort check let it work
    ASSERT_NE(ui.dialog(), nullptr) << "Cancel must stay within reach";
    ui.dialog()->findChild<QPushButton*>("cancel")->click();
    EXPECT_EQ(cancels, 1);
    ui.close();
    EXPECT_EQ(ui.dialog(), nullptr);
}

TEST(PrinterSetup, SurvivesTheTripThroughAPrinter) {
    print::PrinterSetup setup;
    setup.pdfFile = "/tmp/listing.pdf";
    setup.pageLayout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                   QMarginsF(10, 12, 14, 16), QPageLayout::Millimeter);
    setup.copies = 2;
    setup.colorMode = QPrinter::GrayScale;
    QPrinter printer(QPrinter::HighResolution);
    // The printer only carries the settings; nothing is painted on it, so no file is written.
    print::applyPrinterSetup(setup, printer);
    const auto back = print::printerSetupFrom(printer);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->pdfFile, setup.pdfFile);
    EXPECT_TRUE(back->printerName.isEmpty());
    // isEquivalentTo compares the paper's size and leaves its name out of account.
    EXPECT_TRUE(back->pageLayout.pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    EXPECT_EQ(back->pageLayout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(back->copies, 2);
    EXPECT_EQ(back->colorMode, QPrinter::GrayScale);
}

TEST(PrinterSetup, PrintSetupTakesWhatTheUserConfirmedAndKeepsTheSetupOtherwise) {
    print::QtPrinterSetup printers;
    EXPECT_FALSE(printers.hasPrinter());

    // The runner takes the place of the dialog: it gets a printer to change and returns true for a
    // confirmed dialog, false for a cancelled one.
    printers.setDialogRunner([](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/tmp/chosen.pdf");
        return true;
    });
    EXPECT_TRUE(printers.printSetup());
    ASSERT_TRUE(printers.hasPrinter());
    EXPECT_EQ(printers.setup()->pdfFile, "/tmp/chosen.pdf");

    // The dialog opens on the stored setup; Cancel leaves it as it was.
    QString shownFile;
    printers.setDialogRunner([&](QPrinter& printer, QWidget*) {
        shownFile = printer.outputFileName();
        // The change is made on the printer handed to the runner, not on the stored setup, so
        // returning false is enough to drop it.
        printer.setOutputFileName("/tmp/other.pdf");
        return false;
    });
    EXPECT_FALSE(printers.printSetup());
    EXPECT_EQ(shownFile, "/tmp/chosen.pdf");
    EXPECT_EQ(printers.setup()->pdfFile, "/tmp/chosen.pdf");
}

// The print dialog of a document: it opens with the page count as its
// range's end; what the user chose becomes the stored setup, told to the
// hook that keeps it, and the range chosen comes back.
TEST(PrinterSetup, ThePrintDialogShowsThePagesAndGivesTheRangeChosen) {
    print::QtPrinterSetup printers;
    // Before any printer was chosen the pages are counted on the one the
    // dialog opens on: a PDF file of the usual paper holds some 60 lines a page.
    EXPECT_GT(printers.textLinesPerPage(), 40);
    EXPECT_LT(printers.textLinesPerPage(), 100);
    std::vector<QString> kept;
    printers.setChangedHook([&](const print::PrinterSetup& s) { kept.push_back(s.pdfFile); });
    long long shownPages = -1;
    printers.setPrintDialogRunner([&](QPrinter& printer, QWidget*, long long pages) {
        shownPages = pages;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/tmp/listing.pdf");
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(3, 5);
        return true;
    });
    print::PageRange range;
    ASSERT_TRUE(printers.printDialog(12, range));
    EXPECT_EQ(shownPages, 12);
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 5);
    EXPECT_EQ(printers.setup()->pdfFile, "/tmp/listing.pdf");
    EXPECT_EQ(kept, std::vector<QString>{"/tmp/listing.pdf"});

    // All pages, and Cancel changes nothing.
    printers.setPrintDialogRunner([](QPrinter& printer, QWidget*, long long) {
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });
    // The range still holds 3 to 5 from the first dialog, so choosing all pages has to overwrite
    // it. First 1 with last 0 stands for the whole document.
    ASSERT_TRUE(printers.printDialog(12, range));
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.last, 0);
    printers.setPrintDialogRunner([](QPrinter& printer, QWidget*, long long) {
        printer.setOutputFileName("/tmp/other.pdf");
        return false;
    });
    EXPECT_FALSE(printers.printDialog(12, range));
    EXPECT_EQ(printers.setup()->pdfFile, "/tmp/listing.pdf");
    // The two confirmed dialogs made one call each, the second although the file was the same; the
    // cancelled one made none.
    EXPECT_EQ(kept.size(), 2u);
}

// The setup the user chose comes back at the next run; one whose printer is
// gone does not, so that the system's default is taken instead.
TEST(PrinterSetup, TheChosenSetupIsKeptBetweenRuns) {
    QTemporaryDir folder;
    platform::Profile profile(folder.filePath("vireve.ini").toStdString());
    EXPECT_FALSE(print::storedPrinterSetup(profile).has_value());  // none chosen yet
    print::PrinterSetup setup;
    setup.pdfFile = folder.filePath("jokes.pdf");
    setup.pageLayout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    setup.copies = 3;
    setup.colorMode = QPrinter::GrayScale;
    setup.duplex = QPrinter::DuplexLongSide;
    print::storePrinterSetup(profile, setup);
    // The PDF file has not been written at this point, and the setup comes back all the same.
    const std::optional<print::PrinterSetup> back = print::storedPrinterSetup(profile);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->pdfFile, setup.pdfFile);
    EXPECT_EQ(back->pageLayout.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(back->pageLayout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(back->copies, 3);
    EXPECT_EQ(back->colorMode, QPrinter::GrayScale);
    EXPECT_EQ(back->duplex, QPrinter::DuplexLongSide);

    print::PrinterSetup gone;
    gone.printerName = "No Such Printer Anywhere";
    // This setup names no PDF file, so storing it has to replace the path stored above; otherwise
    // reading would still find a usable setup.
    print::storePrinterSetup(profile, gone);
    EXPECT_FALSE(print::storedPrinterSetup(profile).has_value());
}

TEST(PrinterSetup, DefaultPrinterIsTheSystemsOrNone) {
    const auto setup = print::fetchDefaultPrinterSetup();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Comparing with Qt's own answer lets the test pass on machines with and without a default
    // printer.
    EXPECT_EQ(setup.has_value(), !info.isNull());
    if (setup) {
        EXPECT_EQ(setup->printerName, info.printerName());
    }
}

}  // namespace

namespace {

TEST(PrintSetupDialog, OpensOnTheStoredSetupAndCancelKeepsIt) {
    print::QtPrinterSetup printers(pdfSetup("/tmp/kept.pdf"));
    QString title;
    bool modal = false;
    // printSetup blocks in the dialog's own event loop, so the answer is set up beforehand and
    // runs once that loop does. The queued reject lets this function return before the dialog
    // closes.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        modal = dialog->isModal();
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    EXPECT_FALSE(printers.printSetup());
    EXPECT_EQ(title, "Print Setup");
    EXPECT_TRUE(modal);
    ASSERT_TRUE(printers.hasPrinter());
    EXPECT_EQ(printers.setup()->pdfFile, "/tmp/kept.pdf");
}

TEST(PrintSetupDialog, ConfirmingAPdfFileStoresIt) {
    QTemporaryDir folder;
    const QString file = folder.filePath("chosen.pdf");
    print::QtPrinterSetup printers(pdfSetup(file));
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    // Nothing is changed in the dialog, so accepting it has to give back the file it was opened
    // with.
    EXPECT_TRUE(printers.printSetup());
    ASSERT_TRUE(printers.hasPrinter());
    EXPECT_EQ(printers.setup()->pdfFile, file);
}

}  // namespace

namespace {

TEST(PrintSetupDialog, WithNothingSetUpTheDialogStillOffersAFile) {
    print::QtPrinterSetup printers;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    const bool confirmed = printers.printSetup();
    // A system printer or the PDF file the dialog proposes: either way one is set up.
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(printers.hasPrinter());
    // A failed EXPECT does not stop the test, so this guard keeps an empty setup from being read.
    if (printers.hasPrinter()) {
        EXPECT_TRUE(printers.setup()->isPdf() || !printers.setup()->printerName.isEmpty());
    }
}

}  // namespace
