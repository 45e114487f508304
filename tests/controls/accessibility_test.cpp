// What assistive technology reads of the status bar and the spin button,
// through Qt's accessibility interfaces, as a screen reader asks them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include "controls/control_id.h"
#include "controls/spin_button.h"
#include "controls/status_bar.h"

namespace controls {
namespace {

// The bar holds three panes, and the middle one is left without a description so that the tests
// also cover a pane that has none. The tests change panes through the parent and read them back
// through the accessibility interfaces.
class StatusBarAccessibility : public ::testing::Test {
  protected:
    void SetUp() override {
        parent.resize(500, 200);
        bar = StatusBarCreate(&parent);
        ASSERT_NE(bar, nullptr);
        for (const char* text : {"/home/avery/jokes.dbf", "Modified", "3 of 3 recs"})
            ASSERT_TRUE(StatusBarAddPane(&parent, QString::fromLatin1(text), 100, -1));
        // Descriptions are set by pane index and an index past the last pane is refused, so the
        // panes must be added first.
        ASSERT_TRUE(StatusBarSetDescription(&parent, 0, QStringLiteral("Database")));
        ASSERT_TRUE(StatusBarSetDescription(&parent, 2, QStringLiteral("Jokes listed")));
        parent.show();
    }

    // Qt keeps one interface per object and owns it, so callers may ask repeatedly and must not
    // delete the result.
    QAccessibleInterface* barInterface() { return QAccessible::queryAccessibleInterface(bar); }

    QWidget parent;
    // Owned by `parent`. A test may still delete it earlier, because a destroyed child takes
    // itself out of its parent's list.
    StatusBar* bar = nullptr;
};

TEST_F(StatusBarAccessibility, PanesAreStaticTextChildrenNamedByTheirText) {
    QAccessibleInterface* iface = barInterface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StatusBar);
    ASSERT_EQ(iface->childCount(), 3);

    // In pane order. "Modified" expects an empty description because SetUp gives none to pane 1.
    const struct {
        const char* name;
        const char* description;
    } expected[] = {
        {"/home/avery/jokes.dbf", "Database"}, {"Modified", ""}, {"3 of 3 recs", "Jokes listed"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* pane = iface->child(i);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->isValid());
        EXPECT_EQ(pane->role(), QAccessible::StaticText);
        EXPECT_EQ(pane->text(QAccessible::Name), QString::fromLatin1(expected[i].name));
        // Qt treats a null and an empty string as equal, so either one passes for the pane without
        // a description.
        EXPECT_EQ(pane->text(QAccessible::Description),
                  QString::fromLatin1(expected[i].description));
        EXPECT_TRUE(pane->state().readOnly);
        EXPECT_EQ(pane->parent(), iface);
        EXPECT_EQ(iface->indexOfChild(pane), i);
        // The same interface each time: a screen reader compares them.
        EXPECT_EQ(iface->child(i), pane);
        // Where the pane is drawn, and the bar finds it there.
        const QRect r = pane->rect();
        // Accessibility rectangles are in screen coordinates, which childAt() takes too, so the
        // centre of the pane's rectangle can be handed over unconverted.
        EXPECT_TRUE(iface->rect().contains(r)) << i;
        EXPECT_EQ(iface->childAt(r.center().x(), r.center().y()), pane);
    }
    // With three panes the valid indexes are 0 to 2. One past the end and a negative index both
    // give null.
    EXPECT_EQ(iface->child(3), nullptr);
    EXPECT_EQ(iface->child(-1), nullptr);
}

TEST_F(StatusBarAccessibility, ChangedTextIsReadFromThePaneAlreadyKnown) {
    // Fetched before the text changes and not fetched again, so the check below fails if the
    // interface keeps a copy of the text it had at first.
    QAccessibleInterface* pane = barInterface()->child(2);
    ASSERT_TRUE(StatusBarSetText(&parent, QStringLiteral("1 of 3 recs"), 2));
    EXPECT_EQ(pane->text(QAccessible::Name), QStringLiteral("1 of 3 recs"));
    ASSERT_TRUE(StatusBarSetText(&parent, QString(), 1));
    EXPECT_EQ(barInterface()->child(1)->text(QAccessible::Name), QString());
}

TEST_F(StatusBarAccessibility, DescriptionsTravelWithInsertedPanes) {
    // Inserting at index 0 shifts the old panes by one: "Database" moves from 0 to 1 and "Jokes
    // listed" from 2 to 3, while the new pane starts with no description.
    ASSERT_TRUE(StatusBarAddPane(&parent, QStringLiteral("new"), 50, 0));
    ASSERT_EQ(barInterface()->childCount(), 4);
    EXPECT_EQ(barInterface()->child(0)->text(QAccessible::Description), QString());
    EXPECT_EQ(barInterface()->child(1)->text(QAccessible::Description), QStringLiteral("Database"));
    EXPECT_EQ(barInterface()->child(3)->text(QAccessible::Description),
              QStringLiteral("Jokes listed"));
    // Four panes make 3 the last valid index. Here -1 is refused, although StatusBarAddPane takes
    // it to mean "append".
    EXPECT_FALSE(StatusBarSetDescription(&parent, 4, QStringLiteral("none")));
    EXPECT_FALSE(StatusBarSetDescription(&parent, -1, QStringLiteral("none")));
}

TEST_F(StatusBarAccessibility, PanesGoWithTheBar) {
    QAccessibleInterface* pane = barInterface()->child(1);
    // The id has to be taken while the pane exists. After the bar is deleted `pane` dangles, and
    // only the id may be used to ask again.
    const QAccessible::Id id = QAccessible::uniqueId(pane);
    // Shows that the id was registered, without which the null at the end would prove nothing.
    ASSERT_EQ(QAccessible::accessibleInterface(id), pane);
    delete bar;
    // A screen reader asking for the pane later gets nothing, not freed memory.
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

// A line edit and a spin button under one parent, tied together by the control id. The spin button
// has no name or description of its own, so whatever is read from it at first comes from the edit.
class SpinButtonAccessibility : public ::testing::Test {
  protected:
    void SetUp() override {
        parent.resize(200, 100);
        edit = new QLineEdit(QStringLiteral("59"), &parent);
        edit->setAccessibleName(QStringLiteral("Minutes"));
        edit->setAccessibleDescription(QStringLiteral("How often a joke is told"));
        // This id and the "153" given to the spin button must match, as that is how the spin
        // button finds its buddy. With an id that no control has, it stays without one.
        setControlId(edit, 153);
        spin = new SpinButton(QStringLiteral("153"), 0, &parent);
        // An empty function stands in for the beep, so a refused step makes no sound during the
        // tests.
        spin->setBeep([] {});
        parent.show();
    }

    QAccessibleInterface* spinInterface() { return QAccessible::queryAccessibleInterface(spin); }

    QWidget parent;
    QLineEdit* edit = nullptr;
    SpinButton* spin = nullptr;
};

TEST_F(SpinButtonAccessibility, ASpinBoxKnownByItsBuddyUnlessNamed) {
    QAccessibleInterface* iface = spinInterface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Minutes"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("How often a joke is told"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("59"));

    // The spin button's own name now wins over the buddy's. `iface` was obtained earlier, so the
    // name has to be looked up at each request.
    spin->setAccessibleName(QStringLiteral("Minutes up or down"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Minutes up or down"));
}

TEST_F(SpinButtonAccessibility, ActionsStepTheBuddyLikeTheArrows) {
    QAccessibleActionInterface* actions = spinInterface()->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The lists are compared in order, so increase has to come before decrease.
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::increaseAction(),
                                                   QAccessibleActionInterface::decreaseAction()}));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(edit->text(), QStringLiteral("60"));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    // Two steps down from 60 pass 59 and end at 58, one below the starting value.
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(edit->text(), QStringLiteral("58"));
    actions->doAction(QAccessibleActionInterface::pressAction());  // not one of ours
    EXPECT_EQ(edit->text(), QStringLiteral("58"));
}

TEST_F(SpinButtonAccessibility, ValueIsTheBuddysNumber) {
    QAccessibleValueInterface* value = spinInterface()->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue(), QVariant(59));
    // Setting the value writes into the buddy's text, and the spin button is not asked to hold a
    // number of its own.
    value->setCurrentValue(15);
    EXPECT_EQ(edit->text(), QStringLiteral("15"));

    edit->setText(QStringLiteral("soon"));
    // Text that is no number gives an invalid QVariant, so a reader can tell it from a real 0.
    EXPECT_FALSE(value->currentValue().isValid());
    edit->setReadOnly(true);
    // A read-only buddy refuses the new value and keeps its text, even though 20 would be a valid
    // number.
    value->setCurrentValue(20);
    EXPECT_EQ(edit->text(), QStringLiteral("soon"));
}

// The range the arrows keep to is the one reported; none without a range.
TEST_F(SpinButtonAccessibility, MinimumAndMaximumAreTheSpinButtonsRange) {
    QAccessibleValueInterface* value = spinInterface()->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(value->minimumValue().isValid());
    EXPECT_FALSE(value->maximumValue().isValid());
    // The range is set after `value` was fetched, so the limits must be read from the spin button
    // when asked for.
    spin->setRange(1, 1440);
    EXPECT_EQ(value->minimumValue(), QVariant(1));
    EXPECT_EQ(value->maximumValue(), QVariant(1440));
    EXPECT_EQ(value->minimumStepSize(), QVariant(1));
}

TEST_F(SpinButtonAccessibility, WithoutBuddyNothingToRead) {
    // No control here has the id 999, so this spin button has no buddy, although the fixture's
    // edit shares its parent. The parent deletes it.
    auto* lone = new SpinButton(QStringLiteral("999"), 0, &parent);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(lone);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), QString());
    EXPECT_EQ(iface->text(QAccessible::Value), QString());
    // The value interface exists even without a buddy, and reports an invalid value instead of 0.
    EXPECT_FALSE(iface->valueInterface()->currentValue().isValid());
}

}  // namespace
}  // namespace controls
