#include "options/output_options.h"

#include "options/output_options_dialog.h"
#include "options_fixture.h"
#include "platform/number_settings.h"

namespace options {
namespace {

using OutputOptions = OptionsTest;

// Each character that is no digit gets a box of its own; a number of
// digits outside 20 to 250 gets one box saying the range; nothing is stored
// then. A number in range is stored as a plain number.
TEST_F(OutputOptions, TakesOnlyAWholeNumberFrom20To250) {
    const std::string misformed = "Misformed number, please re-type.";
    const std::string range = "Please type a fold width from 20 to 250 characters.";
    struct Case {
        const char* typed;
        std::vector<std::string> boxes;
        const char* stored;
    };
    const Case cases[] = {
        {"12a4b", {misformed, misformed}, "40"},
        {" 60", {misformed}, "40"},
        {"-5", {misformed}, "40"},
        {"six", {misformed, misformed, misformed}, "40"},
        {"1.5", {misformed}, "40"},
        {"6\u00e9", {misformed}, "40"},  // é is one character
        {"72", {}, "72"},
        {"0072", {}, "72"},
        {"20", {}, "20"},
        {"250", {}, "250"},
        {"19", {range}, "40"},
        {"251", {range}, "40"},
        {"0", {range}, "40"},
        {"", {range}, "40"},
        {"99999999999999999999", {range}, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        writeSettings("LineLen=40\n");
        prompts.clearRecords();
        const bool closed = confirmOutputOptions(c.typed, CreditContacts{}, profile, prompts);
        EXPECT_EQ(closed, c.boxes.empty());
        EXPECT_EQ(prompts.messageTexts(), c.boxes);
        for (const platform::MessageRequest& box : prompts.messages()) {
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(box.icon, platform::Icon::Error);
        }
        EXPECT_EQ(value("LineLen"), c.stored);
    }
}

// A stored width out of range (a hand-edited file) shows, and folds, as 60.
TEST_F(OutputOptions, AStoredWidthOutOfRangeReadsAsSixty) {
    EXPECT_EQ(readLineLenText(profile), "60");
    for (const char* stored : {"0072", " 72 "}) {
        writeSettings(std::string("LineLen=") + stored + "\n");
        EXPECT_EQ(readLineLenText(profile), "72");
        EXPECT_EQ(platform::storedFoldWidth(profile), 72);
    }
    for (const char* stored : {"", "5", "-60", "300", "60x", "65536"}) {
        SCOPED_TRACE(stored);
        writeSettings(std::string("LineLen=") + stored + "\n");
        EXPECT_EQ(readLineLenText(profile), "60");
        EXPECT_EQ(platform::storedFoldWidth(profile), 60);
    }
}

// The user's own web address and telephone number are stored with blanks
// around them and inside them tidied; empty is fine. Nothing is stored when
// the fold width is refused.
TEST_F(OutputOptions, TheUsersContactsAreStoredForTheCreditLines) {
    writeSettings("LineLen=40\n");
    EXPECT_TRUE(confirmOutputOptions("72", {"  jokes.invalid ", "0000   000"}, profile, prompts));
    EXPECT_EQ(value("OptWebAddress"), "jokes.invalid");
    EXPECT_EQ(value("OptPhone"), "0000 000");
    const CreditContacts read = readCreditContacts(profile);
    EXPECT_EQ(read.webAddress, "jokes.invalid");
    EXPECT_EQ(read.phone, "0000 000");
    EXPECT_FALSE(confirmOutputOptions("5", {"other.invalid", ""}, profile, prompts));
    EXPECT_EQ(value("OptWebAddress"), "jokes.invalid");
    EXPECT_TRUE(confirmOutputOptions("72", {"", ""}, profile, prompts));
    EXPECT_EQ(value("OptWebAddress"), "");
    EXPECT_EQ(value("OptPhone"), "");
}

class OutputDialogTest : public OptionsTest {};

TEST_F(OutputDialogTest, OpensWithTheStoredWidthAndKeepsWhatIsTyped) {
    writeSettings("LineLen=72\n");
    OutputOptionsDialog dialog(profile, prompts, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Output Options"));
    EXPECT_EQ(dialog.foldWidthEdit()->text(), QStringLiteral("72"));
    EXPECT_EQ(dialog.spinButton()->text(), QStringLiteral("138"));
    EXPECT_TRUE(dialog.okButton()->isDefault());

    dialog.foldWidthEdit()->setText(QStringLiteral("80"));
    dialog.repaint();  // a repaint never puts the stored value back
    EXPECT_EQ(dialog.foldWidthEdit()->text(), QStringLiteral("80"));

    dialog.spinButton()->step(-1);
    dialog.phoneEdit()->setText(QStringLiteral("0000 000"));
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(value("LineLen"), "79");
    EXPECT_EQ(value("OptPhone"), "0000 000");
    EXPECT_EQ(value("OptWebAddress"), "");
}

// The arrows stay within 20 to 250; a typed width out of range keeps the
// dialog open with a message, and Cancel stores nothing.
TEST_F(OutputDialogTest, TheSpinButtonKeepsToTheRangeAndCancelStoresNothing) {
    writeSettings("LineLen=20\n");
    OutputOptionsDialog dialog(profile, prompts, nullptr);
    int beeps = 0;
    dialog.spinButton()->setBeep([&beeps] { ++beeps; });
    dialog.show();
    dialog.spinButton()->step(-1);
    EXPECT_EQ(dialog.foldWidthEdit()->text(), QStringLiteral("20"));
    EXPECT_EQ(beeps, 1);
    dialog.foldWidthEdit()->setText(QStringLiteral("900"));
    dialog.spinButton()->step(-1);  // from outside the range to its nearer end
    EXPECT_EQ(dialog.foldWidthEdit()->text(), QStringLiteral("250"));
    dialog.foldWidthEdit()->setText(QStringLiteral("5"));
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts.messages().size(), 1u);
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(value("LineLen"), "20");
}

// How many backups Save keeps of each database: 10 unless set, 0 for none;
// stored by OK only.
TEST_F(OutputDialogTest, ShowsAndStoresTheBackupsKeptOfEachDatabase) {
    writeSettings("LineLen=60\n");
    {
        OutputOptionsDialog dialog(profile, prompts, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.backupsEdit()->value(), 10);
        dialog.backupsEdit()->setValue(3);
        dialog.cancelButton()->click();
        EXPECT_EQ(value("OptBackups"), "\x1missing");  // Cancel stores nothing
    }
    OutputOptionsDialog dialog(profile, prompts, nullptr);
    dialog.show();
    dialog.backupsEdit()->setValue(0);
    EXPECT_EQ(dialog.backupsEdit()->text(), QStringLiteral("none"));
    dialog.okButton()->click();
    EXPECT_EQ(value("OptBackups"), "0");
}

}  // namespace
}  // namespace options
