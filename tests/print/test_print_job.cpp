/*
 * Drives a print job against fake printers, a scripted abort dialog and scripted prompts, and
 * checks the device steps it makes. A document may be built from several printText calls: the one
 * that passes true as its third argument ends it, and until then an open page, a cancel or a
 * failure carries over to the next call. The device log records the steps and can be told to fail
 * one, while the onPump hook lets a test act between two steps. Several tests print a further
 * document to show that nothing is left over from the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checked_prompts.h"
#include "platform/scripted_prompts.h"
#include "print/print_job.h"
#include "print/print_texts.h"
#include "recording_print_device.h"

namespace {

using print::PrintOutcome;
using print_test::DeviceLog;
using print_test::FakePrinters;
using print_test::ScriptedAbortUi;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// "<prefix>1\r\n<prefix>2\r\n..." and the lines it prints.
std::string numberedLines(const std::string& prefix, int count,
                          std::vector<std::string>* printed = nullptr) {
    // Each line ends in CR LF, the last included; that final break adds no empty line to the
    // printout. The lines are appended to printed without their breaks, and what it held before
    // stays.
    std::string text;
    for (int i = 1; i <= count; ++i) {
        const std::string line = prefix + std::to_string(i);
        text += line + "\r\n";
        if (printed) printed->push_back(line);
    }
    return text;
}

class PrintJobTest : public ::testing::Test {
  protected:
    DeviceLog log;
    FakePrinters printers{log};
    ScriptedAbortUi abortUi;
    test_support::CheckedPrompts prompts;
    // The job comes last: members are built in this order and destroyed in reverse, so what the
    // job is given exists before it and outlasts it.
    print::PrintJob job{printers, abortUi, prompts};

    // Call this only after the closing call of a document, since a failed or cancelled one also
    // stays open until then. It compares counts with each other, not with 1, so it holds after
    // several documents too.
    void expectCleanEnd() {
        EXPECT_FALSE(job.documentOpen());
        EXPECT_FALSE(abortUi.isOpen);
        EXPECT_EQ(abortUi.opened, abortUi.closed);
        EXPECT_EQ(log.created, log.destroyed) << "the device outlived its document";
    }
};

// The count made before printing is the number of pages the job prints:
// the same folding, and blocks of one document following each other.
TEST_F(PrintJobTest, ThePageCountBeforePrintingIsThePagesPrinted) {
    // The line height is 10 + 2 = 12. 798 / 12 gives 66 whole lines; less 2, and less the credit
    // line, that leaves 63.
    EXPECT_EQ(print::textLinesPerPage(log.metrics, log.pageHeight), 63);
    // Here 20 / 12 gives 1, and the same sum would go below zero. The result is held at 1, as
    // pages without text lines would never get the text out.
    EXPECT_EQ(print::textLinesPerPage(print::FontMetrics{10, 2, 7}, 20), 1);  // tiny page
    EXPECT_EQ(printers.textLinesPerPage(), 63);
    printers.printerSet = false;
    EXPECT_EQ(printers.textLinesPerPage(), 0);  // nothing to count on
    printers.printerSet = true;

    // 64 lines need a second page. The three blocks have 140 lines, on pages of 63, 63 and 14. In
    // the folded case 200 characters at 20 a line make 10 lines, and with the 10 numbered ones
    // that is 20, a single page.
    const struct {
        const char* name;
        std::vector<std::string> blocks;
        int lineLength;
    } cases[] = {
        {"empty", {""}, 60},
        {"one line", {"a"}, 60},
        {"a full page", {numberedLines("l", 63)}, 60},
        {"one line over", {numberedLines("l", 64)}, 60},
        {"three blocks",
         {numberedLines("a", 50), numberedLines("b", 50), numberedLines("c", 40)},
         60},
        {"folded", {std::string(200, 'x') + "\r" + numberedLines("w", 10)}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.calls.clear();
        log.counts.clear();
        print::PageCounter counter(c.lineLength, 63);
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            counter.add(c.blocks[i]);
            // Only the last block ends the document, so pages run on from block to block, and the
            // counter has to do the same.
            job.printText(c.blocks[i], c.lineLength, i + 1 == c.blocks.size(), "credit");
        }
        EXPECT_EQ(counter.pages(), log.count("StartPage"));
    }
    expectCleanEnd();
}

// A page range prints only its pages, laid out as in the whole document; the
// dialog counts the pages printed; the plan ends with its document.
TEST_F(PrintJobTest, APageRangePrintsOnlyItsPagesAndShowsPageXOfY) {
    std::vector<std::string> printed;
    const std::string text = numberedLines("line ", 200, &printed);  // 4 pages
    // 200 lines make pages of 63, 63, 63 and 11. The second argument is the total the dialog
    // shows. The dialog counts printed pages, not page numbers, so pages 2 and 3 appear as 1 of 2
    // and 2 of 2.
    job.planNextDocument({2, 3}, 2);
    EXPECT_EQ(job.printText(text, 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_EQ(log.count("StartPage"), 2);
    EXPECT_EQ(log.count("EndPage"), 2);
    const std::vector<std::string> texts = log.texts();
    ASSERT_EQ(texts.size(), 2u + 2 * 63);
    EXPECT_EQ(texts[1], "line 64");  // page 2 starts where it would
    EXPECT_EQ(texts.back(), "line 189");
    EXPECT_EQ(abortUi.pagesShown, (std::vector<std::pair<long long, long long>>{{1, 2}, {2, 2}}));
    expectCleanEnd();

    // The next document prints whole again.
    log.calls.clear();
    log.counts.clear();
    abortUi.pagesShown.clear();
    EXPECT_EQ(job.printText(text, 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_EQ(log.count("StartPage"), 4);
    EXPECT_EQ(abortUi.pagesShown.back(), (std::pair<long long, long long>{4, 0}));
}

// A document of many calls knows when its range is done, so that the caller
// stops reading what would print nothing.
TEST_F(PrintJobTest, AMultiCallDocumentSaysWhenItsRangeIsDone) {
    job.planNextDocument({1, 1}, 1);
    EXPECT_FALSE(job.pastPageRange());
    EXPECT_EQ(job.printText(numberedLines("a", 40), 60, false, "credit"), PrintOutcome::Printed);
    EXPECT_FALSE(job.pastPageRange());
    EXPECT_EQ(job.printText(numberedLines("b", 40), 60, false, "credit"), PrintOutcome::Printed);
    EXPECT_TRUE(job.pastPageRange());
    // The closing call is still needed when there is nothing left to print: it ends the document
    // and drops the plan, so pastPageRange turns false again.
    EXPECT_EQ(job.printText("", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_EQ(log.count("StartPage"), 1);
    EXPECT_FALSE(job.pastPageRange());
    expectCleanEnd();
}

TEST_F(PrintJobTest, PageHoldsTheCreditLineAndSixtyThreeTextLinesAtSixtySixAndAHalfLineHeights) {
    // Line height 12 (10 + 2 leading), page height 798 = 66.5 line heights:
    // 64 lines per page, the credit line on line 1, text on lines 2 to 64.
    std::vector<std::string> printed;
    const std::string text = numberedLines("line ", 130, &printed);
    EXPECT_EQ(job.printText(text, 60, true, "Printed by"), PrintOutcome::Printed);

    std::vector<std::string> expected;
    for (int i = 0; i < 130; ++i) {
        if (i % 63 == 0) expected.push_back("Printed by");
        expected.push_back(printed[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(log.texts(), expected);
    EXPECT_EQ(log.count("StartPage"), 3);
    EXPECT_EQ(log.count("EndPage"), 3);
    EXPECT_EQ(log.count("StartDoc"), 1);
    EXPECT_EQ(log.count("EndDoc"), 1);

    // Line n of a page is put out at y = n * 12, so the lowest one is at 64 * 12 = 768 on a page
    // 798 high.
    int maxY = 0;
    for (const auto& call : log.calls) {
        if (call.step != "TextOut") continue;
        EXPECT_EQ(call.x, 14) << "left margin is two average character widths";
        if (call.text == "Printed by") {
            EXPECT_EQ(call.y, 12);
        }
        maxY = std::max(maxY, call.y);
    }
    EXPECT_EQ(maxY, 64 * 12);
    EXPECT_EQ(log.calls.front().step, "StartDoc");
    EXPECT_EQ(log.calls.back().step, "EndDoc");
    expectCleanEnd();
}

// A call's credit line is used only when a page starts during that call. All three calls fit on
// one page, so "odd" is never printed.
TEST_F(PrintJobTest, ThreeCallsMakeOneDocumentThatEndsWithTheThird) {
    EXPECT_EQ(job.printText("joke 4 a\rjoke 4 b\r", 60, false, "even"), PrintOutcome::Printed);
    EXPECT_EQ(job.printText("joke 7 a\rjoke 7 b\r", 60, false, "odd"), PrintOutcome::Printed);
    EXPECT_TRUE(job.documentOpen());
    EXPECT_EQ(log.count("EndDoc"), 0);
    EXPECT_EQ(log.count("EndPage"), 0);
    EXPECT_EQ(job.printText("joke 10\r", 60, true, "even"), PrintOutcome::Printed);

    // The second joke goes on on the first joke's page, right below it.
    EXPECT_THAT(log.texts(),
                ElementsAre("even", "joke 4 a", "joke 4 b", "joke 7 a", "joke 7 b", "joke 10"));
    EXPECT_THAT(log.steps(), ElementsAre("StartDoc", "StartPage", "TextOut", "TextOut", "TextOut",
                                         "TextOut", "TextOut", "TextOut", "EndPage", "EndDoc"));
    EXPECT_EQ(log.calls[5].y, 4 * 12);
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(abortUi.opened, 1);
    expectCleanEnd();
}

TEST_F(PrintJobTest, APageStartedDuringACallCarriesThatCallsCreditLine) {
    log.pageHeight = 5 * 12;  // three lines a page: the credit line and two text lines
    // a2 fills the first page, but the next page begins only when b1 needs it. By then the second
    // call is running, so the page carries "odd".
    job.printText("a1\ra2\r", 60, false, "even");
    job.printText("b1\rb2\rb3\r", 60, true, "odd");
    EXPECT_THAT(log.texts(), ElementsAre("even", "a1", "a2", "odd", "b1", "b2", "odd", "b3"));
    EXPECT_EQ(log.count("StartPage"), 3);
    EXPECT_EQ(log.count("EndPage"), 3);
    expectCleanEnd();
}

TEST_F(PrintJobTest, EmptyOrNullTextStartsAndEndsADocumentWithoutPages) {
    // A default-made string_view has a null data pointer as well as length 0. A page begins only
    // with a line to print, so neither text leads to StartPage or EndPage.
    for (const std::string_view text : {std::string_view(""), std::string_view()}) {
        log.calls.clear();
        EXPECT_EQ(job.printText(text, 60, true, "credit"), PrintOutcome::Printed);
        EXPECT_THAT(log.steps(), ElementsAre("StartDoc", "EndDoc"));
        expectCleanEnd();
    }
}

// A length of 0 would never get any further through the text; at 1, "abc" gives three lines. The
// first "c" in the log is the credit line, the last one is text.
TEST_F(PrintJobTest, LineLengthZeroIsTreatedAsOne) {
    EXPECT_EQ(job.printText("abc", 0, true, "c"), PrintOutcome::Printed);
    EXPECT_THAT(log.texts(), ElementsAre("c", "a", "b", "c"));
    expectCleanEnd();
}

TEST_F(PrintJobTest, DegenerateFontMetricsStillPrintEveryLineAndEnd) {
    // With a line height of 0 the usual division for lines per page is impossible, and a page
    // height of 0 leaves no room. The job falls back to one text line a page, so two lines take
    // two pages.
    log.metrics = {0, 0, 0};
    log.pageHeight = 0;
    EXPECT_EQ(job.printText("a\rb\r", 60, true, "c"), PrintOutcome::Printed);
    EXPECT_THAT(log.texts(), ElementsAre("c", "a", "c", "b"));
    expectCleanEnd();
}

TEST_F(PrintJobTest, CancelInTheFirstCallStopsTheDocumentAndTheLastCallStillEndsIt) {
    // Pumps: StartDoc 1, StartPage 2, the credit line 3 (Cancel), the first line 4.
    abortUi.onPump = [this](int pump) {
        if (pump == 3) abortUi.pressCancel();
    };
    EXPECT_EQ(job.printText(numberedLines("first ", 10), 60, false, "credit"),
              PrintOutcome::Cancelled);
    // The Cancel comes after the credit line, yet one text line still goes out before the job
    // stops.
    EXPECT_THAT(log.texts(), ElementsAre("credit", "first 1"));
    EXPECT_EQ(job.printText(numberedLines("second ", 10), 60, false, "credit"),
              PrintOutcome::Cancelled);
    EXPECT_EQ(job.printText(numberedLines("third ", 10), 60, true, "credit"),
              PrintOutcome::Cancelled);
    EXPECT_THAT(log.texts(), ElementsAre("credit", "first 1"));
    // A cancelled page is closed like a finished one, with EndPage and EndDoc; Abandon is kept for
    // failed steps.
    EXPECT_THAT(log.steps(),
                ElementsAre("StartDoc", "StartPage", "TextOut", "TextOut", "EndPage", "EndDoc"));
    EXPECT_TRUE(prompts.messages().empty()) << "the user's own Cancel needs no message";
    expectCleanEnd();

    // The next document starts afresh.
    abortUi.onPump = nullptr;
    EXPECT_EQ(job.printText("again", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_EQ(log.texts().back(), "again");
}

TEST_F(PrintJobTest, CancelThatStopsTheDeviceEndsTheDocumentWithWhatWasPrinted) {
    // Here the device itself stops at the Cancel, so the document ends within this call. Device
    // and dialog are gone, but the job still has to wait for the closing call before it takes new
    // text.
    log.stopOnAbort = true;
    abortUi.onPump = [this](int pump) {
        if (pump == 3) abortUi.pressCancel();
    };
    EXPECT_EQ(job.printText(numberedLines("first ", 10), 60, false, "credit"),
              PrintOutcome::Cancelled);
    // The page and the document end as a finished one's do; nothing is thrown away.
    EXPECT_THAT(log.steps(), ElementsAre("StartDoc", "StartPage", "TextOut", "EndPage", "EndDoc"));
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_FALSE(abortUi.isOpen);
    // The remaining calls of that document print nothing and start nothing.
    EXPECT_EQ(job.printText("second", 60, false, "credit"), PrintOutcome::Skipped);
    EXPECT_EQ(job.printText("third", 60, true, "credit"), PrintOutcome::Skipped);
    EXPECT_EQ(log.calls.size(), 5u);
    EXPECT_TRUE(prompts.messages().empty());
    expectCleanEnd();

    abortUi.onPump = nullptr;
    EXPECT_EQ(job.printText("again", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_EQ(log.created, 2);
    EXPECT_EQ(log.calls.back().step, "EndDoc");
}

// One step made to fail. The occurrence counts from 0 among the steps of that name: TextOut 0 is
// the credit line, TextOut 2 the second text line. The result is what the step returns, and the
// message is the whole text the user must see.
struct FailureCase {
    const char* step;
    int occurrence;
    int result;
    const char* message;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// FailureCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.step << " " << c.occurrence << " " << c.result;
}

class PrintJobFailureTest : public PrintJobTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintJobFailureTest, FailedStepIsReportedAndTheDocumentAbandoned) {
    const FailureCase& c = GetParam();
    log.failures[{c.step, c.occurrence}] = c.result;
    EXPECT_EQ(job.printText("one\r\ntwo\r\n", 60, true, "credit"), PrintOutcome::Failed);

    ASSERT_EQ(prompts.messages().size(), 1u);
    const platform::MessageRequest& box = prompts.messages()[0];
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_FALSE(box.ownedByMainWindow);

    // Nothing is printed after the failed step; the document is given up.
    ASSERT_GE(log.calls.size(), 2u);
    // Abandon follows the failed step directly; no EndPage or EndDoc is tried on a device that has
    // just reported an error.
    EXPECT_EQ(log.calls.back().step, "Abandon");
    EXPECT_EQ(log.calls[log.calls.size() - 2].step, c.step);
    expectCleanEnd();

    // The next print starts cleanly on a new device.
    log.failures.clear();
    log.calls.clear();
    EXPECT_EQ(job.printText("three", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_THAT(log.steps(),
                ElementsAre("StartDoc", "StartPage", "TextOut", "TextOut", "EndPage", "EndDoc"));
    EXPECT_EQ(log.created, 2);
    expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrintJobFailureTest,
    ::testing::Values(
        FailureCase{"StartDoc", 0, -1, "StartDoc returned -1 (Unknown general error)."},
        FailureCase{"StartPage", 0, -4, "StartPage returned -4 (Out of disk)."},
        FailureCase{"TextOut", 0, -5, "TextOut returned -5 (Out of memory)."},
        FailureCase{"TextOut", 2, -1, "TextOut returned -1 (Unknown general error)."},
        FailureCase{"EndPage", 0, -3, "EndPage returned -3 (User abort by Print Manager)."},
        FailureCase{"EndDoc", 0, -2, "EndDoc returned -2 (Abort by application)."},
        FailureCase{"TextOut", 1, -9, "TextOut returned -9 (Unknown general error)."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
        // Test names may not hold a minus sign, so the result is negated: TextOut, 2, -1 becomes
        // TextOut2Result1. The three parts together keep the names distinct, which GoogleTest
        // requires.
        return std::string(info.param.step) + std::to_string(info.param.occurrence) + "Result" +
               std::to_string(-info.param.result);
    });

TEST_F(PrintJobTest, FailureInTheMiddleOfAMultiCallDocumentSkipsItsOtherCalls) {
    log.failures[{"TextOut", 2}] = -1;  // the second line of the first joke
    EXPECT_EQ(job.printText("a\rb\rc\r", 60, false, "credit"), PrintOutcome::Failed);
    const std::size_t callsAfterFailure = log.calls.size();
    // The failed document still counts as open until its closing call. That is how the next calls
    // are known to belong to it and are skipped instead of starting a new document.
    EXPECT_TRUE(job.documentOpen());
    EXPECT_EQ(job.printText("d\r", 60, false, "credit"), PrintOutcome::Skipped);
    EXPECT_EQ(job.printText("e\r", 60, true, "credit"), PrintOutcome::Skipped);
    EXPECT_EQ(log.calls.size(), callsAfterFailure);
    EXPECT_EQ(prompts.messages().size(), 1u) << "one failure, one message";
    expectCleanEnd();

    log.calls.clear();
    EXPECT_EQ(job.printText("f", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_THAT(log.texts(), ElementsAre("credit", "f"));
}

TEST_F(PrintJobTest, NoPrinterTellsTheUserAndOffersPrintSetup) {
    printers.printerSet = false;
    prompts.queueAnswer(platform::Answer::No);
    EXPECT_EQ(job.printText("a\r", 60, false, "credit"), PrintOutcome::NoPrinter);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, print::texts::kNoPrinter);
    EXPECT_EQ(prompts.messages()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(printers.setupRuns, 0);
    EXPECT_EQ(abortUi.opened, 0);
    // The rest of the same document is not asked about again.
    EXPECT_EQ(job.printText("b\r", 60, false, "credit"), PrintOutcome::Skipped);
    EXPECT_EQ(job.printText("c\r", 60, true, "credit"), PrintOutcome::Skipped);
    EXPECT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(log.created, 0);

    // Next time the user takes the offer, picks a printer, and the text prints.
    prompts.queueAnswer(platform::Answer::Yes);
    // Question, setup and printing all happen inside this one call, so the caller does not have to
    // print again after the setup.
    EXPECT_EQ(job.printText("d\r", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_EQ(printers.setupRuns, 1);
    EXPECT_THAT(log.texts(), ElementsAre("credit", "d"));
    expectCleanEnd();
}

TEST_F(PrintJobTest, PrintSetupCancelledFromTheNoPrinterQuestionPrintsNothing) {
    printers.printerSet = false;
    // A setup that returns false ends the matter: the single queued answer is used up and no
    // second question follows.
    printers.onPrintSetup = [] { return false; };
    prompts.queueAnswer(platform::Answer::Yes);
    EXPECT_EQ(job.printText("a", 60, true, "credit"), PrintOutcome::NoPrinter);
    EXPECT_EQ(printers.setupRuns, 1);
    EXPECT_TRUE(log.calls.empty());
    expectCleanEnd();
}

TEST_F(PrintJobTest, PrinterThatIsNotThereSaysWhyAndOffersPrintSetup) {
    printers.deviceFails = true;
    prompts.queueAnswer(platform::Answer::No);
    EXPECT_EQ(job.printText("a", 60, true, "credit"), PrintOutcome::NoPrinter);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_THAT(prompts.messages()[0].text,
                ::testing::HasSubstr("the printer \"Office\" is not available."));

    prompts.queueAnswer(platform::Answer::Yes);
    EXPECT_EQ(job.printText("b", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_THAT(log.texts(), ElementsAre("credit", "b"));
    expectCleanEnd();
}

TEST_F(PrintJobTest, PrintStartedWhileADocumentPrintsIsRefused) {
    // Starting from Printed, the check below also fails if the hook never gets as far as the
    // nested call.
    PrintOutcome nested = PrintOutcome::Printed;
    bool busyInside = false;
    // Pump 3 comes after the credit line, in the middle of the page. The nested call passes true
    // itself, so the refusal must come before that flag could end the outer document.
    abortUi.onPump = [&](int pump) {
        if (pump == 3) {
            busyInside = job.isPrinting();
            nested = job.printText("other joke", 60, true, "other credit");
        }
    };
    EXPECT_EQ(job.printText("one\rtwo\r", 60, true, "credit"), PrintOutcome::Printed);
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(nested, PrintOutcome::Refused);
    EXPECT_THAT(prompts.messageTexts(), ElementsAre(print::texts::kBusy));
    EXPECT_THAT(log.texts(), ElementsAre("credit", "one", "two"));
    EXPECT_EQ(log.created, 1);
    expectCleanEnd();
}

TEST_F(PrintJobTest, TheJobPrintsItsOwnCopyOfTheText) {
    // A window may change its text while the abort dialog lets it work.
    std::string text = "first line\r\nsecond line\r\n";
    std::string credit = "credit";
    abortUi.onPump = [&](int pump) {
        // Pump 2 comes after StartPage and before the credit line, so neither string has been
        // printed yet. Keeping the length lets both be overwritten in place, where a mere view of
        // them would show X and Y.
        if (pump == 2) {
            text.assign(text.size(), 'X');
            credit.assign(credit.size(), 'Y');
        }
    };
    job.printText(text, 60, true, credit);
    EXPECT_THAT(log.texts(), ElementsAre("credit", "first line", "second line"));
}

TEST_F(PrintJobTest, ResultTexts) {
    EXPECT_STREQ(print::PrintJob::resultText(-1), "Unknown general error");
    EXPECT_STREQ(print::PrintJob::resultText(-2), "Abort by application");
    EXPECT_STREQ(print::PrintJob::resultText(-3), "User abort by Print Manager");
    EXPECT_STREQ(print::PrintJob::resultText(-4), "Out of disk");
    EXPECT_STREQ(print::PrintJob::resultText(-5), "Out of memory");
    EXPECT_STREQ(print::PrintJob::resultText(-6), "Unknown general error");
}

}  // namespace
