/*
 * Lays text out line by line and drives a print device through its document, page and text steps,
 * keeping an open document's state between calls. printText() opens a device when none is held,
 * then prints the lines a PrintLineReader cuts; m_lineIndex is the place on the page, with 0 for
 * no page begun. It passes each device step through checkResult(), which on failure has already
 * given the document up. While the device works it calls abortCheck(), which handles window events
 * and so lets Cancel set m_userAbort. PageCounter folds text the same way to count pages
 * beforehand.
 */
#include "print/print_job.h"

#include <algorithm>
#include <cstdio>

#include "platform/prompts.h"
#include "print/print_line.h"
#include "print/print_texts.h"

namespace print {

namespace {

// Marks the job busy for the length of one call, whatever way it returns.
class CallGuard {
  public:
    // The flag must be false on entry, since the destructor clears it without restoring an earlier
    // value; printText() tests it before making a guard.
    explicit CallGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CallGuard() { m_flag = false; }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

  private:
    bool& m_flag;
};

// The inserted value is not searched again, so a "%s" inside a file name stays as it is. Text
// without the placeholder comes back unchanged.
std::string replaceFirst(std::string text, std::string_view placeholder, std::string_view value) {
    const std::size_t at = text.find(placeholder);
    if (at == std::string::npos) {
        return text;
    }
    // Built by appending: GCC 12 warns falsely on std::string::replace here at -O2.
    std::string out = text.substr(0, at);
    out += value;
    out += std::string_view(text).substr(at + placeholder.size());
    return out;
}

}  // namespace

int textLinesPerPage(const FontMetrics& metrics, int pageHeight) {
    const int lineHeight = std::max(metrics.height + std::max(metrics.externalLeading, 0), 1);
    // Line 2 is printed whatever the page's height, so a page holds one line at least.
    return std::max(pageHeight / lineHeight - 2 - 1, 1);
}

int PrinterSource::textLinesPerPage() {
    if (!hasPrinter()) return 0;
    std::string why;
    const std::unique_ptr<PrintDevice> device = createPrintDevice(why);
    return device ? print::textLinesPerPage(device->defaultFontMetrics(), device->pageHeight()) : 0;
}

PageCounter::PageCounter(int lineLength, int linesPerPage)
    : m_width(std::max(lineLength, 1)), m_linesPerPage(std::max(linesPerPage, 1)) {}

void PageCounter::add(std::string_view block) {
    // Each block gets its own reader, as in printText(), so a new block starts on a new line here
    // too.
    PrintLineReader reader(block);
    std::string line;
    while (reader.nextPrintLine(line, m_width) >= 0) ++m_lines;
}

long long PageCounter::pages() const {
    // Rounds up: 95 lines at 47 a page give (95 + 46) / 47 = 3 pages, and 94 give 2. No lines give
    // 0 pages.
    return (m_lines + m_linesPerPage - 1) / m_linesPerPage;
}

// Call it before the document's first printText(); the plan is cleared when that document ends or
// is given up.
void PrintJob::planNextDocument(const PageRange& range, long long pagesPrinted) {
    m_range = range;
    m_pagesPlanned = pagesPrinted;
}

bool PrintJob::pastPageRange() const {
    // m_lineIndex is back at 0 once a page is full, so with last = 3 this turns true after page 3
    // is complete, not when it begins.
    return !m_newDocument && m_range.last > 0 && m_page >= m_range.last && m_lineIndex == 0;
}

PrintJob::PrintJob(PrinterSource& printers, AbortUi& abortUi, platform::Prompts& prompts)
    : m_printers(printers), m_abortUi(abortUi), m_prompts(prompts) {}

PrintJob::~PrintJob() {
    // A device still held here means a document that never got its last call.
    if (m_device) {
        m_device->abandonDocument();
    }
    if (m_abortDialogOpen) {
        m_abortUi.close();
    }
}

const char* PrintJob::resultText(int result) {
    switch (result) {
        case kPrintAppAbort:
            return texts::kAppAbort;
        case kPrintUserAbort:
            return texts::kUserAbort;
        case kPrintOutOfDisk:
            return texts::kOutOfDisk;
        case kPrintOutOfMemory:
            return texts::kOutOfMemory;
        default:
            return texts::kGeneralError;
    }
}

const char* PrintJob::stepName(Step step) {
    switch (step) {
        case Step::StartDoc:
            return "StartDoc";
        case Step::StartPage:
            return "StartPage";
        case Step::TextOut:
            return "TextOut";
        case Step::EndPage:
            return "EndPage";
        case Step::EndDoc:
            return "EndDoc";
    }
    return "";
}

PrintOutcome PrintJob::printText(std::string_view text, int lineLength, bool endOfDocument,
                                 std::string_view creditLine) {
    if (m_inCall) {
        // The abort check let a window start another print in the middle of
        // this one; its lines must not land in this document.
        m_prompts.message({texts::translated(texts::kPrintCaption), texts::translated(texts::kBusy),
                           platform::Buttons::Ok, platform::Icon::Information, true});
        return PrintOutcome::Refused;
    }
    CallGuard busy(m_inCall);

    // The remaining blocks of a given-up document are swallowed here. The last one clears the
    // mark, so the call after it can start a new document.
    if (m_abandoned) {
        if (endOfDocument) {
            m_abandoned = false;
            forgetPlan();
        }
        return PrintOutcome::Skipped;
    }

    // Our own copies: the caller's texts may change while the windows work.
    const std::string block(text);
    const std::string credit(creditLine);
    // With no room for a character a line could never advance.
    const int width = std::max(lineLength, 1);

    if (!m_device) {
        m_newDocument = true;
        if (!openDevice()) {
            // With more calls to come, the mark keeps each later block from asking about the
            // printer again.
            m_abandoned = !endOfDocument;
            if (endOfDocument) forgetPlan();
            return PrintOutcome::NoPrinter;
        }
    }

    const FontMetrics metrics = m_device->defaultFontMetrics();
    const int lineHeight = std::max(metrics.height + std::max(metrics.externalLeading, 0), 1);
    const int left = 2 * metrics.averageCharWidth;
    // This is the index of the last line on a page, not the number of text lines.
    m_linesPerPage = m_device->pageHeight() / lineHeight - 2;

    const auto failed = [this] {
        // Giving a document up leaves m_userAbort alone, so it can still be read after
        // checkResult() has cleaned up.
        return m_userAbort ? PrintOutcome::Cancelled : PrintOutcome::Failed;
    };

    if (m_newDocument) {
        // Cleared before the dialog opens, so a Cancel from the last document does not count and
        // an early one in this document is not lost. The abort check is set before startDocument()
        // so that it can already stop that step.
        m_userAbort = false;
        m_abortUi.open([this] { m_userAbort = true; });
        m_abortDialogOpen = true;
        m_device->setAbortCheck([this] { return abortCheck(); });
        if (!checkResult(Step::StartDoc, m_device->startDocument(), endOfDocument)) {
            return failed();
        }
        m_lineIndex = 0;
        m_page = 0;
        m_pagesShown = 0;
        m_newDocument = false;
    }

    PrintLineReader reader(block);
    std::string line;
    // Cancel can end this loop without any step failing. If this is not the last call, the
    // document stays open with m_userAbort set, so later blocks print no lines and the last call
    // ends the document.
    while (!m_userAbort) {
        if (reader.nextPrintLine(line, width) < 0) {
            break;
        }
        if (m_lineIndex == 0) {
            // Pages outside the range are laid out all the same, so that
            // the pages inside it hold what they would hold in the whole.
            ++m_page;
            m_pagePrinting = m_range.holds(m_page);
            if (m_pagePrinting) {
                m_abortUi.showPage(++m_pagesShown, m_pagesPlanned);
                if (!checkResult(Step::StartPage, m_device->startPage(), endOfDocument)) {
                    return failed();
                }
            }
            // Moved on only after startPage() succeeded, because endCancelledDocument() takes a
            // value above 0 to mean a page that must be ended.
            m_lineIndex = 1;
            if (m_pagePrinting &&
                !checkResult(Step::TextOut, m_device->textOut(left, lineHeight, credit),
                             endOfDocument)) {
                return failed();
            }
            m_lineIndex = 2;
        }
        if (m_pagePrinting &&
            !checkResult(Step::TextOut, m_device->textOut(left, m_lineIndex * lineHeight, line),
                         endOfDocument)) {
            return failed();
        }
        ++m_lineIndex;
        if (m_lineIndex > m_linesPerPage) {
            // Reset before endPage(), so that a cancel reported by that step does not make
            // endCancelledDocument() end the page a second time.
            m_lineIndex = 0;
            if (m_pagePrinting && !checkResult(Step::EndPage, m_device->endPage(), endOfDocument)) {
                return failed();
            }
            if (pastPageRange()) break;  // the rest would print nothing
        }
    }

    if (endOfDocument) {
        // The index is 0 when the text just filled its last page or had no lines, and then there
        // is no page to end.
        if (m_lineIndex > 0) {
            m_lineIndex = 0;
            if (m_pagePrinting && !checkResult(Step::EndPage, m_device->endPage(), endOfDocument)) {
                return failed();
            }
        }
        if (!checkResult(Step::EndDoc, m_device->endDocument(), endOfDocument)) {
            return failed();
        }
    }

    finishCall(endOfDocument);
    // A Cancel that arrives during the closing steps still gives Cancelled, even if those steps
    // succeeded.
    return m_userAbort ? PrintOutcome::Cancelled : PrintOutcome::Printed;
}

bool PrintJob::openDevice() {
    // Goes round until a device is created or the user declines. Each confirmed setup starts again
    // from the top, because the new choice may name another existing file that needs agreement.
    while (true) {
        if (m_printers.hasPrinter() && !replacingAgreed()) {
            return false;
        }
        if (!m_printers.hasPrinter()) {
            const platform::Answer answer = m_prompts.message(
                {texts::translated(texts::kPrintCaption), texts::translated(texts::kNoPrinter),
                 platform::Buttons::YesNo, platform::Icon::Question, true});
            if (answer != platform::Answer::Yes || !m_printers.printSetup()) {
                return false;
            }
            continue;
        }
        std::string why;
        m_device = m_printers.createPrintDevice(why);
        if (m_device) {
            return true;
        }
        const std::string text =
            replaceFirst(texts::translated(texts::kPrinterUnusable), "%s", why);
        const platform::Answer answer =
            m_prompts.message({texts::translated(texts::kPrintCaption), text,
                               platform::Buttons::YesNo, platform::Icon::Warning, true});
        if (answer != platform::Answer::Yes || !m_printers.printSetup()) {
            return false;
        }
    }
}

// A PDF file of an earlier print is the user's: it is replaced only when
// the user agrees.
bool PrintJob::replacingAgreed() {
    const std::string existing = m_printers.fileToReplace();
    if (existing.empty()) {
        return true;
    }
    const std::string text = replaceFirst(texts::translated(texts::kReplaceFile), "%s", existing);
    return m_prompts.message({texts::translated(texts::kPrintCaption), text,
                              platform::Buttons::YesNo, platform::Icon::Warning, true}) ==
           platform::Answer::Yes;
}

void PrintJob::reportFailure(Step step, int result) {
    const std::string text = platform::fillIn(
        platform::translate("print::texts", texts::kStepFailed),
        {stepName(step), std::to_string(result), texts::translated(resultText(result))});
    m_prompts.message({texts::translated(texts::kErrorCaption), text, platform::Buttons::Ok,
                       platform::Icon::Error, false});
}

// After false, m_device is null on both paths, so the caller must return without another device
// step.
bool PrintJob::checkResult(Step step, int result, bool endOfDocument) {
    if (result >= 0) {
        return true;
    }
    // A device stops with kPrintAppAbort when the abort check said so: that
    // is the user's own Cancel, which needs no message.
    if (m_userAbort && result == kPrintAppAbort) {
        endCancelledDocument(endOfDocument);
    } else {
        reportFailure(step, result);
        abandonDocument(endOfDocument);
    }
    return false;
}

// What was printed before Cancel stays: the open page and the document end
// as a finished document's do (a PDF file keeps its pages so far), with no
// more asking whether to stop.
void PrintJob::endCancelledDocument(bool endOfDocument) {
    closeAbortDialog();
    if (m_device) {
        // m_userAbort is still true, so the old check would stop the closing steps as well.
        m_device->setAbortCheck({});
        // The 1 stands for success when no page is open. If endPage() fails, endDocument() is
        // skipped and the message names EndPage.
        int result = m_lineIndex > 0 ? m_device->endPage() : 1;
        const Step step = result < 0 ? Step::EndPage : Step::EndDoc;
        if (result >= 0) {
            result = m_device->endDocument();
        }
        if (result < 0) {
            reportFailure(step, result);
            m_device->abandonDocument();
        }
    }
    forgetDocument(endOfDocument);
}

void PrintJob::abandonDocument(bool endOfDocument) {
    closeAbortDialog();
    if (m_device) {
        m_device->abandonDocument();
    }
    forgetDocument(endOfDocument);
}

void PrintJob::finishCall(bool endOfDocument) {
    // Between the calls of one document the device, the dialog and the place on the page are kept
    // for the next block.
    m_newDocument = endOfDocument;
    if (endOfDocument) {
        closeAbortDialog();
        m_device.reset();
        forgetPlan();
    }
}

void PrintJob::forgetPlan() {
    m_range = PageRange{};
    m_pagesPlanned = 0;
    m_page = 0;
    m_pagesShown = 0;
    m_pagePrinting = false;
}

void PrintJob::closeAbortDialog() {
    if (m_abortDialogOpen) {
        m_abortDialogOpen = false;
        m_abortUi.close();
    }
}

void PrintJob::forgetDocument(bool endOfDocument) {
    m_device.reset();
    m_lineIndex = 0;
    // documentOpen() still answers true through m_abandoned until the last call has come.
    m_newDocument = true;
    forgetPlan();
    // The remaining calls of this document must not start a new one.
    m_abandoned = !endOfDocument;
}

bool PrintJob::abortCheck() {
    // Cancel's handler runs inside this call, so the flag is read afterwards. A print started from
    // here meets m_inCall and is refused.
    m_abortUi.processEvents();
    return !m_userAbort;
}

}  // namespace print
