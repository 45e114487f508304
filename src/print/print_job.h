// The print job: prints blocks of plain text on the stored printer, folded
// into lines of at most W characters, one line per line height of the
// device's default font, with a credit line at the top of every page, under
// a "Printing" dialog whose Cancel stops the document.
//
// A document is printed in one call or in several: each call prints one
// block and goes on where the previous one stopped; only the call marked as
// the end of the document ends the page and the document. A page holds the
// credit line on line 1 and text on lines 2 to P, where
// P = page height div line height - 2; line 0 is the top margin.
//
// The application owns one job; the display window, the editor and the
// listing print share it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "print/print_device.h"

namespace platform {
class Prompts;
}

namespace print {

// The stored printer setup, as the job sees it.
class PrinterSource {
  public:
    virtual ~PrinterSource() = default;
    virtual bool hasPrinter() const = 0;
    // A device on the stored printer, or null with the reason in why.
    virtual std::unique_ptr<PrintDevice> createPrintDevice(std::string& why) = 0;
    // Print Setup: the user chooses a printer or a PDF file, which replaces
    // the stored setup. True when the user confirmed and a printer is set up.
    virtual bool printSetup() = 0;
    // The existing file that printing would replace (a PDF file chosen in an
    // earlier Print Setup) that can be written; empty when there is none.
    virtual std::string fileToReplace() const { return {}; }
    // The lines of text a page holds on the printer a print would use, for
    // counting pages before printing; 0 when none can be used. By default
    // from a device on the stored printer.
    virtual int textLinesPerPage();
};

// The "Printing" dialog and the event pump of the abort check.
class AbortUi {
  public:
    virtual ~AbortUi() = default;
    // Shows the dialog; cancel is called each time the user asks to stop.
    virtual void open(std::function<void()> cancel) = 0;
    // Harmless when the dialog is not open.
    virtual void close() = 0;
    // Lets every window of the program handle its waiting events.
    virtual void processEvents() = 0;
    // The page now printing, and the pages the job prints; total 0 when unknown.
    virtual void showPage(long long /*page*/, long long /*total*/) {}
};

// The lines of text one page holds under its credit line, on a device with
// these metrics: pages hold lines 2 to P of P = pageHeight / line height - 2.
int textLinesPerPage(const FontMetrics& metrics, int pageHeight);

// The pages a document takes, its blocks laid out as the job lays them out:
// one block after the other, folded at lineLength.
class PageCounter {
  public:
    PageCounter(int lineLength, int linesPerPage);
    void add(std::string_view block);
    long long pages() const;

  private:
    int m_width;
    int m_linesPerPage;
    long long m_lines = 0;
};

// Pages first to last of a document, counted from 1; last 0 for up to its end.
struct PageRange {
    long long first = 1;
    long long last = 0;
    bool holds(long long page) const { return page >= first && (last == 0 || page <= last); }
};

enum class PrintOutcome {
    Printed,    // the block was printed (and the document ended, if this call ends it)
    Cancelled,  // the user cancelled this document; later calls of it print nothing
    Failed,     // a step failed and the user was told; the document is given up
    NoPrinter,  // no printer could be used and the user did not choose one, or
                // the user would not have an existing PDF file replaced
    Refused,    // another document was printing; the user was told, nothing changed
    Skipped,    // a later call of a document that was given up: nothing printed
};

class PrintJob {
  public:
    // REQUIRES: printers, abortUi and prompts outlive the job.
    PrintJob(PrinterSource& printers, AbortUi& abortUi, platform::Prompts& prompts);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Prints text (UTF-8; CR ends a line, an LF right after a CR is dropped)
    // folded at lineLength characters; a line length below 1 counts as 1.
    // The job keeps its own copy of text and creditLine, so the caller's may
    // change while the abort dialog lets the windows work. Pages started
    // during this call carry creditLine. endOfDocument: this call ends the
    // document (true for a document printed in one call).
    //
    // While a call runs, the abort check lets the program's windows work;
    // a print they start meanwhile is refused with a message.
    PrintOutcome printText(std::string_view text, int lineLength, bool endOfDocument,
                           std::string_view creditLine);

    // For the next document only: the pages of it that go to the printer
    // (the others are laid out, not printed) and how many pages that is, for
    // the "page X of Y" of the printing dialog (0 when unknown).
    void planNextDocument(const PageRange& range, long long pagesPrinted);
    // The open document has printed the last page of its range: the rest of
    // it would print nothing.
    bool pastPageRange() const;

    // A call is running (its abort check is handling the windows' events).
    bool isPrinting() const { return m_inCall; }
    // A document is open between the calls of a multi-call document (also
    // one that was given up and still awaits its last call).
    bool documentOpen() const { return !m_newDocument || m_abandoned; }

    // The texts of the printing failure results -1 to -5; "Unknown general
    // error" for any other.
    static const char* resultText(int result);

  private:
    enum class Step { StartDoc, StartPage, TextOut, EndPage, EndDoc };
    static const char* stepName(Step step);

    bool openDevice();
    // True when result is a success. Otherwise tells the user (unless the
    // user's own Cancel caused it) and gives the document up.
    bool replacingAgreed();
    bool checkResult(Step step, int result, bool endOfDocument);
    void reportFailure(Step step, int result);
    void abandonDocument(bool endOfDocument);
    void endCancelledDocument(bool endOfDocument);
    void finishCall(bool endOfDocument);
    void closeAbortDialog();
    // After the document ended or was given up: the next call starts afresh.
    void forgetDocument(bool endOfDocument);
    // The page plan belongs to one document.
    void forgetPlan();
    bool abortCheck();

    PrinterSource& m_printers;
    AbortUi& m_abortUi;
    platform::Prompts& m_prompts;

    std::unique_ptr<PrintDevice> m_device;
    bool m_newDocument = true;
    bool m_abandoned = false;  // the open document was given up; its later calls print nothing
    bool m_inCall = false;
    bool m_abortDialogOpen = false;
    bool m_userAbort = false;
    int m_lineIndex = 0;
    int m_linesPerPage = 0;
    PageRange m_range;
    long long m_pagesPlanned = 0;
    long long m_page = 0;         // the page being laid out, from 1; 0 before the first
    long long m_pagesShown = 0;   // pages of the range printed so far
    bool m_pagePrinting = false;  // the page being laid out goes to the printer
};

}  // namespace print
