/*
 * Checks how the text of a joke window reaches the printer: which of two credit lines heads it,
 * how the breaks in the field become printed lines and where long lines fold. The fixture's print
 * job writes to a device log instead of a printer, so a test sets profile keys, prints, and reads
 * back the texts put out, the credit line first. The credit rules are also called directly,
 * without a job.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "checked_prompts.h"
#include "platform/credit_contacts.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "platform/strings.h"
#include "print/joke_print.h"
#include "recording_print_device.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class JokeWindowPrintTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    // The profile lives in the temporary folder, so a test starts without contacts or a line
    // length of the user's own.
    platform::Profile profile{folder.filePath("vireve.ini").toStdString()};
    print_test::DeviceLog log;
    print_test::FakePrinters printers{log};
    print_test::ScriptedAbortUi abortUi;
    test_support::CheckedPrompts prompts;
    print::PrintJob job{printers, abortUi, prompts};

    // at(0) throws when nothing was printed, which fails the test instead of reading past the end.
    std::string creditPrinted() const { return log.texts().at(0); }
};

TEST_F(JokeWindowPrintTest, CreditLineFollowsTheParityOfTheTextLength) {
    profile.writeString(platform::kWebAddressKey, "jokes.invalid");
    profile.writeString(platform::kPhoneKey, "0000 000");
    const std::string web = print::creditLine(print::CreditSide::Web, profile);
    const std::string phone = print::creditLine(print::CreditSide::Phone, profile);
    // Without contacts both sides give the same line, and the parity checks below could not tell
    // them apart.
    ASSERT_NE(web, phone);

    struct Case {
        QString text;
        std::string credit;
    };
    // Odd lengths take the web line, even ones the phone line. "ab\ncd" is 5 characters in the
    // field but 6 with CR LF, so counting the break as one character would pick the wrong side.
    const Case cases[] = {
        {QString(41, 'a'), web},    // display window: 41 characters
        {QString(42, 'a'), phone},  // display window: 42 characters
        {QString(10, 'a'), phone},  // editor: 10 characters
        {"ab\ncd", phone},          // the line break counts as CR LF: 6 characters
        {"ab\ncd\nef", phone},      // 6 letters and two line breaks: 10 characters
        {"ab\ncde", web},           // 7 characters
    };
    for (const Case& c : cases) {
        log.calls.clear();
        print::printJokeWindowText(job, profile, c.text);
        EXPECT_EQ(creditPrinted(), c.credit) << c.text.toStdString();
    }
}

TEST_F(JokeWindowPrintTest, FieldLineBreaksPrintAsLines) {
    print::printJokeWindowText(job, profile, "First line\nSecond line\r\nThird");
    EXPECT_THAT(log.texts(), ElementsAre(::testing::_, "First line", "Second line", "Third"));
    EXPECT_EQ(print::fieldTextForPrinting("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
}

TEST_F(JokeWindowPrintTest, FoldsAtLineLenAndAtSixtyWhenItIsOutOfRange) {
    profile.writeString("LineLen", "20");
    // The text is 24 characters. The fold comes at the blank after "dddd", so the first line gets
    // 19 characters and the blank itself is dropped.
    print::printJokeWindowText(job, profile, "aaaa bbbb cccc dddd eeee");
    EXPECT_THAT(log.texts(), ElementsAre(::testing::_, "aaaa bbbb cccc dddd", "eeee"));

    // 0 (one character a line) and a number past 16 bits read as 60.
    for (const char* stored : {"0", "65546"}) {
        log.calls.clear();
        // 65546 is 65536 + 10, so a value cut to 16 bits would fold at 10. At 60 the 70 characters
        // give lines of 60 and 10.
        profile.writeString("LineLen", stored);
        print::printJokeWindowText(job, profile, QString(70, u'x'));
        EXPECT_THAT(log.texts(),
                    ElementsAre(::testing::_, std::string(60, 'x'), std::string(10, 'x')))
            << stored;
    }
}

TEST(CreditRules, ListingUsesTheJokeNumberAndWindowsTheTextLength) {
    using print::CreditSide;
    EXPECT_EQ(print::creditSideForJokeNumber(4), CreditSide::Web);
    EXPECT_EQ(print::creditSideForJokeNumber(7), CreditSide::Phone);
    // In C++ -3 % 2 is -1, so comparing the remainder with 1 would miss that this number is odd.
    EXPECT_EQ(print::creditSideForJokeNumber(-3), CreditSide::Phone);
    EXPECT_EQ(print::creditSideForJokeNumber(0), CreditSide::Web);
    EXPECT_EQ(print::creditSideForTextLength(41), CreditSide::Web);
    EXPECT_EQ(print::creditSideForTextLength(42), CreditSide::Phone);
    EXPECT_EQ(print::creditSideForTextLength(0), CreditSide::Phone);
}

// The credit line names the program and the date; each side ends in the
// user's own contact when there is one, and in nothing made up when not.
TEST(CreditRules, TheDateAndTheUsersOwnContactsWhenGiven) {
    QTemporaryDir folder;
    platform::Profile profile(folder.filePath("vireve.ini").toStdString());
    const QDate day(2027, 1, 3);
    using print::CreditSide;
    EXPECT_EQ(print::creditLine(CreditSide::Web, profile, day),
              "Printed by Jestwell on 2027-01-03");
    EXPECT_EQ(print::creditLine(CreditSide::Phone, profile, day),
              "Printed by Jestwell on 2027-01-03");
    // The blanks around the stored address must not reach the credit line.
    profile.writeString(platform::kWebAddressKey, "  jokes.invalid ");
    EXPECT_EQ(print::creditLine(CreditSide::Web, profile, day),
              "Printed by Jestwell on 2027-01-03 - jokes.invalid");
    EXPECT_EQ(print::creditLine(CreditSide::Phone, profile, day),
              "Printed by Jestwell on 2027-01-03");  // no number given: none printed
    profile.writeString(platform::kPhoneKey, "0000 000");
    EXPECT_EQ(print::creditLine(CreditSide::Phone, profile, day),
              "Printed by Jestwell on 2027-01-03 - 0000 000");
}

}  // namespace
