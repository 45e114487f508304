/*
 * Checks how the fold width is read, judged and stored under LineLen, first through the plain
 * functions and then through the dialog that uses them. The width is handled as text throughout:
 * it is shown and stored exactly as typed, and refused only for characters that are not digits.
 * Each test writes the settings it needs before reading or opening anything, then compares the
 * stored value and the recorded message boxes.
 */
#include "options/output_options.h"

#include "options/output_options_dialog.h"
#include "options_fixture.h"

namespace options {
namespace {

using OutputOptions = OptionsTest;

TEST_F(OutputOptions, DigitCheckOneBoxPerBadCharacter) {
    struct Case {
        const char* typed;
        int boxes;  // 0: accepted and stored as typed
    };
    // In "12a4b" the a and the b each bring a box, so two. A leading space, a minus and a decimal
    // point count as bad characters as well. Leading zeros are kept, and an empty text passes
    // because nothing in it is bad.
    const Case cases[] = {
        {"12a4b", 2}, {" 60", 1}, {"-5", 1},  {"007", 0}, {"72", 0},
        {"0", 0},     {"", 0},    {"six", 3}, {"1.5", 1}, {"6\u00e9", 1},  // é is one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Writes 40 afresh for each case, a width that no case types, so a refused text shows as
        // 40 still being there and nothing stored by the case before can make a check pass.
        writeSettings("LineLen=40\n");
        // Without this the boxes of earlier cases would be counted too: " 60" would find three
        // instead of one.
        prompts.clearRecords();
        const bool closed = confirmOutputOptions(c.typed, profile, prompts);
        EXPECT_EQ(closed, c.boxes == 0);
        ASSERT_EQ(prompts.messages().size(), static_cast<std::size_t>(c.boxes));
        for (const platform::MessageRequest& box : prompts.messages()) {
            EXPECT_EQ(box.text, "Misformed number, please re-type.");
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(box.icon, platform::Icon::Error);
        }
        EXPECT_EQ(value("LineLen"), c.boxes == 0 ? std::string(c.typed) : "40");
    }
}

// Sixty stands in only when the key is absent. A stored text comes back unchanged, leading zeros
// included.
TEST_F(OutputOptions, MissingKeyShowsSixty) {
    EXPECT_EQ(readLineLenText(profile), "60");
    writeSettings("LineLen=0072\n");
    EXPECT_EQ(readLineLenText(profile), "0072");
    writeSettings("LineLen=\n");
    EXPECT_EQ(readLineLenText(profile), "");  // stored empty: shown empty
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

    // The step starts from the 80 in the edit, not from the stored 72, so OK stores 79.
    dialog.spinButton()->step(-1);
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(value("LineLen"), "79");
}

// The spin button does not stop at zero: one step down from 0 puts "-1" into the edit. The digit
// check then refuses the minus with a single box, the dialog stays open, and Cancel leaves the
// stored 0 as it was.
TEST_F(OutputDialogTest, MinusFromTheSpinButtonIsRefusedAndCancelStoresNothing) {
    writeSettings("LineLen=0\n");
    OutputOptionsDialog dialog(profile, prompts, nullptr);
    dialog.show();
    dialog.spinButton()->step(-1);
    EXPECT_EQ(dialog.foldWidthEdit()->text(), QStringLiteral("-1"));
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts.messages().size(), 1u);
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(value("LineLen"), "0");
}

}  // namespace
}  // namespace options
