// The three option dialogs as a screen reader reads them: every control
// named, every field described, and the spin buttons known by what they
// step.
#include <QAccessible>
#include <QLineEdit>

#include "accessible_names.h"
#include "controls/spin_button.h"
#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options/type_names_dialog.h"
#include "options_fixture.h"

namespace options {
namespace {

// Builds the type names table on the fixture's own profile. The base class, and with it profile,
// is complete before table is constructed, so the order is sound for every test here.
class DialogAccessibility : public OptionsTest {
  protected:
    DialogAccessibility() : table(profile) { table.loadTypeNames(); }

    // Gives the accessible name of the child with this object name, as a screen reader would get
    // it. A missing child is recorded as a failure and gives an empty string instead of stopping
    // the test, so the caller's comparison fails too and the remaining fields are still checked.
    static QString nameOf(QWidget* dialog, const char* objectName) {
        QWidget* w = dialog->findChild<QWidget*>(QString::fromLatin1(objectName));
        EXPECT_NE(w, nullptr) << objectName;
        QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }

    data::TypeNames table;
};

TEST_F(DialogAccessibility, EveryControlIsNamedAndEveryFieldDescribed) {
    StartupOptionsDialog startup(profile, prompts, timer, nullptr);
    OutputOptionsDialog output(profile, prompts, nullptr);
    TypeNamesDialog types(table, profile, prompts, nullptr);
    // The casts are needed because a braced list in a range-based for must have one element type;
    // three different dialog pointers would not compile.
    for (QDialog* dialog : {static_cast<QDialog*>(&startup), static_cast<QDialog*>(&output),
                            static_cast<QDialog*>(&types)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        // Comparing with an empty list, and not just asking whether it is empty, makes a failure
        // print the entries that were found.
        EXPECT_EQ(accessibility_test::unnamedControls(dialog), std::vector<std::string>{});
    }

    // The fields by the labels beside them, without the colon.
    EXPECT_EQ(nameOf(&startup, "defaultDatabase"), QStringLiteral("Default Database"));
    EXPECT_EQ(nameOf(&startup, "minutes"), QStringLiteral("Minutes"));
    EXPECT_EQ(nameOf(&startup, "tellEvery"), QStringLiteral("Tell me a new joke every"));
    EXPECT_EQ(nameOf(&output, "foldWidth"), QStringLiteral("Fold width"));
    EXPECT_EQ(nameOf(&types, "existingNames"), QStringLiteral("Existing Names"));
    EXPECT_EQ(nameOf(&types, "newName"), QStringLiteral("New Name"));
}

TEST_F(DialogAccessibility, SpinButtonsReadAndStepTheirFields) {
    // Must come before the dialogs are made: they take their field values from the profile while
    // being constructed, and this test never shows them.
    writeSettings("OptAutoRand=15\nLineLen=72\n");
    StartupOptionsDialog startup(profile, prompts, timer, nullptr);
    OutputOptionsDialog output(profile, prompts, nullptr);
    const struct {
        QDialog* dialog;
        const char* spin;
        const char* field;
        const char* name;
        int value;
    } cases[] = {{&startup, "minutesSpin", "minutes", "Minutes up or down", 15},
                 {&output, "foldWidthSpin", "foldWidth", "Fold width up or down", 72}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spin);
        auto* spin = c.dialog->findChild<controls::SpinButton*>(QString::fromLatin1(c.spin));
        ASSERT_NE(spin, nullptr);
        // An empty function replaces the beep, so stepping makes no sound during the test.
        spin->setBeep([] {});
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(spin);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::SpinBox);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(c.name));
        ASSERT_NE(iface->valueInterface(), nullptr);
        // The value offered to a screen reader is the number in the field beside the button, here
        // 15 and 72 from the settings.
        EXPECT_EQ(iface->valueInterface()->currentValue(), QVariant(c.value));
        // Steps through the accessibility interface and not through step(), so it proves that a
        // screen reader's increase reaches the field: 15 becomes 16, and 72 becomes 73.
        iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        auto* field = c.dialog->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString::number(c.value + 1));
    }
}

}  // namespace
}  // namespace options
