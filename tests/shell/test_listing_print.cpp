/*
 * Prints joke listings through a recording print device and compares the logged text, pages and
 * document steps with what the listing should hold. The fixture writes jokes into a table in a
 * temporary folder, opens it as the database and hands the list, database, print job and profile
 * to the shell's listing function, so a test opens its jokes before it prints. Tests that act in
 * the middle of a print do so from the abort dialog's pump hook, where they cancel, move the
 * table, save, or close or switch the database. The last test prints a real PDF and uses the
 * recording device to predict which credit line heads each page.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "checked_prompts.h"
#include "data/exchange/text_import.h"
#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "pdf_text.h"
#include "platform/credit_contacts.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "platform/status_panes.h"
#include "platform/strings.h"
#include "print/abort_dialog.h"
#include "print/joke_print.h"
#include "print/print_line.h"
#include "print/print_texts.h"
#include "print/printer_setup.h"
#include "print/qt_print_device.h"
#include "recording_print_device.h"
#include "shell/listing_print.h"
#include "xbase/xbase.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Joke {
    long number;
    std::string title;
    std::string text;
};

// Panes for tests that check no status text; whatever is sent to them is dropped.
class QuietPanes : public platform::StatusPanes {
  public:
    void setPaneText(int, const std::string&) override {}
};

// Working copies go to TEMP; each test gets its own and puts the old one back.
class TemporaryFolderOverride {
  public:
    explicit TemporaryFolderOverride(const std::string& folder) {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // after setenv.
        if (const char* old = std::getenv("TEMP")) m_old = old;
        ::setenv("TEMP", folder.c_str(), 1);
    }
    ~TemporaryFolderOverride() {
        // An empty m_old means TEMP was not set before, so it is removed again instead of being
        // left as an empty value.
        if (m_old) {
            ::setenv("TEMP", m_old->c_str(), 1);
        } else {
            ::unsetenv("TEMP");
        }
    }

  private:
    std::optional<std::string> m_old;
};

// The pages a recording device saw: the lines drawn between StartPage and EndPage.
std::vector<std::vector<std::string>> pagesOf(const print_test::DeviceLog& log) {
    std::vector<std::vector<std::string>> pages;
    for (const auto& call : log.calls) {
        if (call.step == "StartPage") pages.emplace_back();
        // Text drawn before the first StartPage belongs to no page and is dropped; without the
        // check back() would be called on an empty vector. A page with no text stays in the result
        // as an empty list, so page counts still match.
        if (call.step == "TextOut" && !pages.empty()) pages.back().push_back(call.text);
    }
    return pages;
}

// Members are built in the order they are declared and destroyed in reverse, and several hold
// references to earlier ones: the list needs the database, the database needs the engine, prompts
// and panes, and the job needs the printers. Keep that order when adding a member.
class ListingPrintTest : public ::testing::Test {
  protected:
    ListingPrintTest() {
        typeNames.loadTypeNames();
        // The list refers to the database and the database points back to the list, so this second
        // link can only be made once both exist.
        database.setListHooks(&list);
        // The user's contacts tell the two credit lines apart.
        profile.writeString(platform::kWebAddressKey, "jokes.invalid");
        profile.writeString(platform::kPhoneKey, "0000 000");
        // The credit lines are built from the profile, so both contacts have to be written first.
        web = print::creditLine(print::CreditSide::Web, profile);
        phone = print::creditLine(print::CreditSide::Phone, profile);
    }
    // The list is declared after the database and so is destroyed before it. The database is shut
    // down while its hooks still work, then lets go of the pointer before the list is gone.
    ~ListingPrintTest() override {
        database.shutdown();
        database.setListHooks(nullptr);
    }

    std::string path(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    // Creates the table, fills it and opens it as the current database. It returns void because
    // the ASSERT macros leave a function with a plain return. Calling it again with another name
    // leaves that later database open.
    void openJokes(const std::vector<Joke>& jokes, const std::string& name = "jokes.dbf") {
        {
            // The inner block ends the table's life before the same file is opened as a database.
            auto table = engine.createTable(path(name), data::jokeTableDefinition());
            ASSERT_TRUE(table);
            const data::JokeFields fields = data::lookUpFields(*table);
            for (const Joke& joke : jokes) {
                const data::Joke stored{joke.number, 4, joke.title, joke.text, ""};
                ASSERT_TRUE(data::appendJoke(*table, fields, stored).ok());
            }
            ASSERT_TRUE(table->closeTable().ok());
        }
        ASSERT_TRUE(database.openDatabase(path(name)));
        ASSERT_TRUE(database.isOpen());
    }

    void printListing() { shell::printJokeListing(list, database, job, profile); }

    std::vector<std::string> headings() const {
        std::vector<std::string> out;
        for (const std::string& text : log.texts()) {
            // Only lines that begin with the prefix count, so a folded heading would give just its
            // first line.
            if (text.rfind("Joke #", 0) == 0) out.push_back(text);
        }
        return out;
    }

    QTemporaryDir folder;
    // Declared after the folder it points to, so TEMP has its old value back before the folder is
    // deleted.
    TemporaryFolderOverride temp{folder.path().toStdString()};
    platform::Profile profile{folder.filePath("vireve.ini").toStdString()};
    data::TypeNames typeNames{profile};
    xbase::Engine engine;
    test_support::CheckedPrompts prompts;
    QuietPanes panes;
    data::OpenDatabase database{engine, prompts, panes};
    data::JokeList list{database, typeNames};
    print_test::DeviceLog log;
    print_test::FakePrinters printers{log};
    print_test::ScriptedAbortUi abortUi;
    print::PrintJob job{printers, abortUi, prompts};
    std::string web;
    std::string phone;
};

TEST_F(ListingPrintTest, JokesFourSevenAndTenPrintAsOneDocumentWithTheirCreditLines) {
    openJokes({{4, "Four", "text four"}, {7, "Seven", "text seven"}, {10, "Ten", "text ten"}});
    // Five text lines a page: each joke's block (blank line, rule, heading,
    // rule, text) fills one page, so each joke starts a page.
    log.pageHeight = (6 + 2) * 12;
    printListing();

    const auto pages = pagesOf(log);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_THAT(pages[0], ElementsAre(web, "", "-------------", "Joke #4: Four", "-------------",
                                      "text four"));
    // Joke 7 is odd, so the page it starts carries the phone line; 4 and 10 are even and their
    // pages carry the web line.
    EXPECT_THAT(pages[1], ElementsAre(phone, "", "--------------", "Joke #7: Seven",
                                      "--------------", "text seven"));
    EXPECT_THAT(pages[2], ElementsAre(web, "", "-------------", "Joke #10: Ten", "-------------",
                                      "text ten"));
    EXPECT_EQ(log.count("StartDoc"), 1);
    EXPECT_EQ(log.count("EndDoc"), 1);
    EXPECT_EQ(log.calls.back().step, "EndDoc");
    // Three jokes on three pages still share one document and one device.
    EXPECT_EQ(log.created, 1);
}

TEST_F(ListingPrintTest, JokesFollowOneAnotherOnTheSamePage) {
    openJokes({{4, "Four", "text four\r\nline two"}, {7, "Seven", "text seven"}});
    printListing();
    // The credit line stands once at the top of the page and follows the joke that starts it: joke
    // 7 is odd, yet no phone line appears. The CR LF in joke 4 splits its text into two drawn
    // lines.
    EXPECT_THAT(log.texts(), ElementsAre(web, "", "-------------", "Joke #4: Four", "-------------",
                                         "text four", "line two", "", "--------------",
                                         "Joke #7: Seven", "--------------", "text seven"));
    EXPECT_EQ(log.count("StartPage"), 1);
}

struct HeadingCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    long number;
    std::string title;
    std::string heading;
};

// Names the case in test lists instead of its bytes.
void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingHeadingTest : public ListingPrintTest,
                           public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(ListingHeadingTest, HeadingSitsBetweenRulesOfItsOwnLength) {
    const HeadingCase& c = GetParam();
    openJokes({{c.number, c.title, "text"}});
    printListing();
    // The rule is measured with characterCount and not with size(): in UTF-8 the heading with the
    // accented title has 13 characters but 14 bytes.
    const std::string rule(print::characterCount(c.heading), '-');
    EXPECT_THAT(log.texts(),
                ElementsAre(c.number % 2 == 0 ? web : phone, "", rule, c.heading, rule, "text"));
}

// Print Jokes opens the print dialog with the pages the listing takes, asks
// before printing more than a hundred pages (naming them), and prints only
// the pages chosen, each shown as "page X of Y".
TEST_F(ListingPrintTest, PrintJokesShowsThePageCountAsksAboutALongPrintAndPrintsTheRangeChosen) {
    std::vector<Joke> jokes;
    for (long n = 1; n <= 30; ++n) jokes.push_back({n, "Title", "text"});
    openJokes(jokes);
    log.pageHeight = 5 * 12;  // two lines of text a page
    ASSERT_EQ(printers.textLinesPerPage(), 2);
    // 30 jokes of five lines (blank line, rule, heading, rule, text) make 150 lines, which at two
    // a page fill 75 pages.
    EXPECT_EQ(shell::countListingPages(list, database, profile, 2), 75);  // 5 lines a joke

    std::vector<long long> shown;
    // Left as constructed, the range stands for the whole listing: the first confirmed run prints
    // all 75 pages with it.
    print::PageRange chosen;
    bool confirm = true;
    // Plays the user in the print dialog. It captures by reference, so each later change to
    // confirm or chosen takes effect at the next command.
    const shell::PrintDialog dialog = [&](long long pages, print::PageRange& range) {
        shown.push_back(pages);
        range = chosen;
        return confirm;
    };
    const auto command = [&] {
        shell::printJokesCommand(list, database, job, printers, profile, prompts, dialog);
    };

    // Cancelled in the dialog: nothing printed, nothing asked.
    confirm = false;
    command();
    EXPECT_EQ(shown, std::vector<long long>{75});
    EXPECT_EQ(log.count("StartDoc"), 0);
    confirm = true;

    // Under a hundred pages: printed at once, the dialog telling each page.
    command();
    EXPECT_EQ(log.count("StartPage"), 75);
    EXPECT_EQ(abortUi.pagesShown.front(), (std::pair<long long, long long>{1, 75}));
    EXPECT_EQ(abortUi.pagesShown.back(), (std::pair<long long, long long>{75, 75}));
    EXPECT_TRUE(prompts.messages().empty());

    // More than a hundred: asked first; No prints nothing.
    log.calls.clear();
    // The counts are kept beside the calls, so both are emptied; otherwise the StartDoc of the
    // 75-page print would still be counted below.
    log.counts.clear();
    log.pageHeight = 4 * 12;  // one line a page: 150 pages
    prompts.queueAnswer(platform::Answer::No);
    command();
    EXPECT_EQ(prompts.messageTexts(),
              std::vector<std::string>{"This prints 150 pages. Print them all?"});
    EXPECT_EQ(prompts.messages()[0].defaultAnswer, platform::Answer::No);
    EXPECT_EQ(log.count("StartDoc"), 0);

    // A range of pages: only those, laid out as in the whole listing.
    prompts.clearRecords();
    abortUi.pagesShown.clear();
    chosen = {6, 7};
    command();
    // The listing still takes 150 pages, but the question goes by the pages chosen, and two are
    // far below the limit.
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_EQ(log.count("StartPage"), 2);
    // Joke 2 (even: the web side) starts on page 6 with its blank line.
    EXPECT_THAT(log.texts(), ElementsAre(web, "", web, "--------------"));
    // The dialog counts within the range: the listing's pages 6 and 7 are shown as 1 of 2 and 2 of
    // 2.
    EXPECT_EQ(abortUi.pagesShown, (std::vector<std::pair<long long, long long>>{{1, 2}, {2, 2}}));
}

// A heading longer than the fold width folds like any line; its rules stay
// one line each, as wide as the fold width.
TEST_F(ListingPrintTest, RulesNeverWrapOntoASecondLine) {
    profile.writeString("LineLen", "20");
    openJokes({{4, "A rather long title here", "text"}});
    printListing();
    // The heading has 33 characters, so the rule is cut to the fold width of 20. The heading
    // breaks after "rather" at 17 characters, since adding " long" would make 22.
    const std::string rule(20, '-');
    EXPECT_THAT(log.texts(),
                ElementsAre(web, "", rule, "Joke #4: A rather", "long title here", rule, "text"));
}

// An empty title also drops the blank after the colon, while blanks inside a title stay as they
// are. Number 12 is even and 3 and 5 are odd, so both credit lines are covered.
INSTANTIATE_TEST_SUITE_P(
    Titles, ListingHeadingTest,
    ::testing::Values(HeadingCase{"PaddedTitle", 12, "Pig", "Joke #12: Pig"},  // 13 dashes
                      HeadingCase{"EmptyTitle", 12, "", "Joke #12:"},          // 9 dashes
                      HeadingCase{"TitleWithInnerBlanks", 3, "Two  words", "Joke #3: Two  words"},
                      HeadingCase{"Windows1252Title", 5, "Caf\u00e9", "Joke #5: Caf\u00e9"}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

TEST_F(ListingPrintTest, NarrowedListPrintsOnlyTheListedJokesInSortOrder) {
    openJokes({{1, "Zebra pig", "z"},
               {2, "Cat", "c"},
               {3, "Apple pig", "a"},
               {4, "Pig", "p"},
               {5, "Dog", "d"}});
    // The search ignores case: "pig" also finds the title "Pig". Criteria and sort mode are set
    // before buildListQuery, which makes the list that is then printed.
    list.criteria().text[0] = {data::kSearchTitle, std::string("pig")};
    list.setSortMode(data::kSortByTitle);
    ASSERT_TRUE(list.buildListQuery().ok());
    printListing();
    // Sorted by title the jokes come as 3, 4, 1, which is neither number order nor the order in
    // the table.
    EXPECT_THAT(headings(),
                ElementsAre("Joke #3: Apple pig", "Joke #4: Pig", "Joke #1: Zebra pig"));
}

// The listing function itself does not refuse an empty list: it opens and closes a document with
// no page in it. Both ways to an empty list are tried, a database without jokes and a search that
// matches none.
TEST_F(ListingPrintTest, EmptyListStartsAndEndsADocumentWithoutPages) {
    openJokes({});
    printListing();
    EXPECT_THAT(log.steps(), ElementsAre("StartDoc", "EndDoc"));

    log.calls.clear();
    openJokes({{1, "Cat", "c"}}, "other.dbf");
    list.criteria().text[0] = {data::kSearchTitle, std::string("nothing like it")};
    ASSERT_TRUE(list.buildListQuery().ok());
    printListing();
    EXPECT_THAT(log.steps(), ElementsAre("StartDoc", "EndDoc"));
}

TEST_F(ListingPrintTest, FoldsAtLineLenAsRead) {
    profile.writeString("LineLen", "20");
    openJokes({{4, "Four", "aaaa bbbb cccc dddd eeee"}});
    printListing();
    // Four words with their blanks take 19 characters; the fifth would bring the line to 24, past
    // the limit of 20, and moves down.
    EXPECT_THAT(log.texts(), ElementsAre(web, "", "-------------", "Joke #4: Four", "-------------",
                                         "aaaa bbbb cccc dddd", "eeee"));
}

TEST_F(ListingPrintTest, EachHeadingGetsItsOwnJokesTextWhileOtherWindowsMoveTheTable) {
    std::vector<Joke> jokes;
    for (long n = 1; n <= 6; ++n) {
        // Title and text both carry the joke's number, so a text read after the table has jumped
        // to record 1 would show up as joke 1's text under another heading.
        jokes.push_back({n, "Title " + std::to_string(n), "Text of joke " + std::to_string(n)});
    }
    openJokes(jokes);
    // The abort check lets the display window step about: the table moves.
    abortUi.onPump = [this](int) { EXPECT_EQ(database.jokeTable()->goRecord(1), 0); };
    printListing();
    std::vector<std::string> expected = {phone};  // joke 1 starts the page
    for (long n = 1; n <= 6; ++n) {
        const std::string heading = "Joke #" + std::to_string(n) + ": Title " + std::to_string(n);
        const std::string rule(heading.size(), '-');
        expected.insert(expected.end(),
                        {"", rule, heading, rule, "Text of joke " + std::to_string(n)});
    }
    EXPECT_EQ(log.texts(), expected);
}

TEST_F(ListingPrintTest, CancelStopsTheListingAndTheDocumentStillEnds) {
    std::vector<Joke> jokes;
    for (long n = 1; n <= 20; ++n) jokes.push_back({n, "T", "text"});
    openJokes(jokes);
    abortUi.onPump = [this](int pump) {
        if (pump == 3) abortUi.pressCancel();  // while the first credit line prints
    };
    printListing();
    // The blank line that opens joke 1 is still drawn after Cancel; its rule and heading are not.
    EXPECT_THAT(log.texts(), ElementsAre(phone, ""));
    // Guards the index below: with fewer than two calls the unsigned subtraction would wrap
    // around.
    ASSERT_GE(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[log.calls.size() - 2].step, "EndPage");
    EXPECT_EQ(log.calls.back().step, "EndDoc");
    // A print the user cancelled ends without any message.
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_FALSE(job.documentOpen());
}

TEST_F(ListingPrintTest, DatabaseClosedWhilePrintingEndsTheDocument) {
    openJokes({{1, "One", "a"}, {2, "Two", "b"}, {3, "Three", "c"}});
    bool closed = false;
    abortUi.onPump = [&](int) {
        // More than three drawn lines means that the credit line and joke 1's blank line, rule and
        // heading are out, so the database closes in the middle of joke 1. The flag makes this
        // happen once, although the hook runs at each later pump too.
        if (!closed && log.count("TextOut") > 3) {
            closed = true;
            database.shutdown();
        }
    };
    printListing();
    EXPECT_TRUE(closed);
    // Joke 2's heading still appears although the database closed during joke 1; joke 3's does
    // not.
    EXPECT_THAT(headings(), ElementsAre("Joke #1: One", "Joke #2: Two"));
    EXPECT_EQ(log.calls.back().step, "EndDoc");
    EXPECT_FALSE(job.documentOpen());
}

// Save reopens the joke table on the same working copy: the listing goes on.
TEST_F(ListingPrintTest, SaveWhilePrintingDoesNotCutTheListingShort) {
    openJokes({{1, "One", "a"}, {2, "Two", "b"}, {3, "Three", "c"}});
    bool saved = false;
    abortUi.onPump = [&](int) {
        if (!saved && log.count("TextOut") > 3) {
            // The flag takes the result of the save, so a failed save would be tried again at the
            // next pump, and the check after the print proves that one succeeded.
            saved = database.saveDatabaseCommand();
        }
    };
    printListing();
    EXPECT_TRUE(saved);
    EXPECT_THAT(headings(), ElementsAre("Joke #1: One", "Joke #2: Two", "Joke #3: Three"));
    EXPECT_EQ(log.calls.back().step, "EndDoc");
}

// Another database opened meanwhile ends the listing: its jokes are not
// this listing's.
TEST_F(ListingPrintTest, AnotherDatabaseOpenedWhilePrintingEndsTheDocument) {
    // Made first, so that the three jokes opened next are the current database when printing
    // starts. Its only joke is number 7, which would stand out among the headings if the listing
    // went on into it.
    openJokes({{7, "Seven", "x"}}, "other.dbf");
    openJokes({{1, "One", "a"}, {2, "Two", "b"}, {3, "Three", "c"}});
    bool switched = false;
    abortUi.onPump = [&](int) {
        if (!switched && log.count("TextOut") > 3) {
            switched = database.openDatabase(path("other.dbf"));
        }
    };
    printListing();
    EXPECT_TRUE(switched);
    EXPECT_THAT(headings(), ElementsAre("Joke #1: One", "Joke #2: Two"));
    EXPECT_EQ(log.calls.back().step, "EndDoc");
}

TEST_F(ListingPrintTest, ListingStartedWhileAJokePrintsIsRefusedOnce) {
    openJokes({{1, "One", "a"}, {2, "Two", "b"}});
    bool started = false;
    abortUi.onPump = [&](int) {
        if (!started) {
            // Set before the nested call, so that a pump during that call could not start yet
            // another listing.
            started = true;
            printListing();
        }
    };
    // The refused listing leaves the running print alone: the outer call still reports Printed,
    // and the log holds only its credit line and text.
    EXPECT_EQ(job.printText("A joke from the display window", 60, true, "credit"),
              print::PrintOutcome::Printed);
    EXPECT_THAT(prompts.messageTexts(), ElementsAre(print::texts::kBusy));
    EXPECT_THAT(log.texts(), ElementsAre("credit", "A joke from the display window"));
}

// The sample collection, imported, listed by number and printed to a real
// PDF file through the Qt device; pdftotext reads it back.
TEST_F(ListingPrintTest, SampleCollectionListingPrintsToPdf) {
    {
        auto table = engine.createTable(path("samples.dbf"), data::jokeTableDefinition());
        ASSERT_TRUE(table);
        const data::ImportResult imported = data::importTaggedText(
            *table, data::lookUpFields(*table), typeNames, std::string(JESTWELL_SAMPLES));
        ASSERT_EQ(imported.outcome, data::ImportOutcome::Imported);
        ASSERT_GT(imported.jokesAdded, 20);
        ASSERT_TRUE(table->closeTable().ok());
    }
    ASSERT_TRUE(database.openDatabase(path("samples.dbf")));

    // The headings the list should print, in list order.
    std::vector<std::string> expectedHeadings;
    std::string row;
    // jokeListRow returns false past the last row, which ends the loop. It also leaves the table
    // on that row's joke, which is what readJoke then reads.
    for (long k = 0; list.jokeListRow(k, row); ++k) {
        const std::string title = data::readJoke(*database.jokeTable(), database.fields()).title;
        // The row text starts with the joke number followed by a tab, so the part before the tab
        // is the number.
        std::string heading = "Joke #" + row.substr(0, row.find('\t')) + ": " + title;
        // Cuts trailing blanks, as the listing does: an empty title gives "Joke #12:" with nothing
        // after the colon. The search cannot come up empty, because each heading starts with "Joke
        // #".
        heading.erase(heading.find_last_not_of(' ') + 1);
        expectedHeadings.push_back(heading);
    }

    const QString pdf = folder.filePath("listing.pdf");
    print::PrinterSetup setup;
    setup.pdfFile = pdf;
    setup.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    print::QtPrinterSetup pdfPrinter(setup);
    print::QtAbortUi dialog;
    print::PrintJob pdfJob(pdfPrinter, dialog, prompts);
    shell::printJokeListing(list, database, pdfJob, profile);
    // The message text is read only when the check fails, and then there is at least one message
    // to read.
    ASSERT_TRUE(prompts.messages().empty()) << prompts.messageTexts().front();

    QString error;
    const auto pages = print_test::pdfPages(pdf, &error);
    ASSERT_GE(pages.size(), 2u) << "the sample collection fills more than a page "
                                << error.toStdString();

    // Which credit line each page should carry: the same listing through a
    // recording device with the Qt device's metrics.
    {
        print::QtPrintDevice qtDevice(setup);
        // With the Qt device's metrics and page height the recorded listing breaks its pages at
        // the same places as the PDF, so page p of one can be compared with page p of the other.
        // The log is still empty here, as the PDF print went through another printer.
        log.metrics = qtDevice.defaultFontMetrics();
        log.pageHeight = qtDevice.pageHeight();
    }
    printListing();
    const auto recorded = pagesOf(log);
    ASSERT_EQ(recorded.size(), pages.size());

    std::vector<std::string> printedHeadings;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Must come before front(), which is undefined on an empty page.
        ASSERT_FALSE(pages[p].empty());
        EXPECT_EQ(pages[p].front(), recorded[p].front()) << "page " << p + 1;
        // Matching the recording is not enough on its own; the first line must also be one of the
        // two credit lines.
        EXPECT_TRUE(pages[p].front() == web || pages[p].front() == phone) << pages[p].front();
        for (const std::string& line : pages[p]) {
            if (line.rfind("Joke #", 0) == 0) printedHeadings.push_back(line);
        }
    }
    // Compares number, wording and order across all pages. It relies on no sample heading being
    // long enough to fold and no joke text having a line that starts with "Joke #".
    EXPECT_EQ(printedHeadings, expectedHeadings);
}

}  // namespace
