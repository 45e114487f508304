/*
 * Checks how the start-up options travel between the settings file, a plain set of fields and the
 * dialog's controls. Confirming the fields checks and stores them, restarts the timer when the
 * repeating joke is on, and returns false when something is refused. Some tests call these
 * functions directly; the dialog tests reach the same rules through the buttons. Each test has its
 * own settings file, prompts and timer, but within one test the messages and the restart count add
 * up.
 */
#include "options/startup_options.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include "controls/control_id.h"
#include "options/startup_options_dialog.h"
#include "options_fixture.h"

namespace options {
namespace {

using StartupOptions = OptionsTest;

TEST_F(StartupOptions, FillingFromTheSettings) {
    // Only the first four fields are given in each case and compared in the loop; the others are
    // not looked at here.
    struct Case {
        const char* settings;
        StartupOptionsFields expected;
    };
    const Case cases[] = {
        // No OptAutoRand key: off, as start-up reads it; 60 minutes suggested.
        {"", {"", false, false, "60"}},
        {"OptAutoRand=0\n", {"", false, false, "60"}},
        {"OptAutoRand=15\nOptGenRand=1\nOptDefDB=/home/me/jokes.dbf\n",
         {"/home/me/jokes.dbf", true, true, "15"}},
        {"OptAutoRand=1440\nOptGenRand=yes\n", {"", false, true, "1440"}},  // exact comparisons
        // Out of range or no number: off, as start-up and the timer read it.
        {"OptAutoRand=\n", {"", false, false, "60"}},
        {"OptAutoRand=-5\n", {"", false, false, "60"}},
        {"OptAutoRand=1441\n", {"", false, false, "60"}},
        {"OptAutoRand=abc\n", {"", false, false, "60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        writeSettings(c.settings);
        const StartupOptionsFields got = readStartupOptions(profile);
        EXPECT_EQ(got.defaultDatabase, c.expected.defaultDatabase);
        EXPECT_EQ(got.tellJokeAtStart, c.expected.tellJokeAtStart);
        EXPECT_EQ(got.tellJokeEvery, c.expected.tellJokeEvery);
        EXPECT_EQ(got.minutes, c.expected.minutes);
    }
}

TEST_F(StartupOptions, BothBoxesUncheckedStoresOffAndAnEmptyPath) {
    writeSettings("OptDefDB=/old.dbf\nOptAutoRand=5\n");
    // With the repeating joke unticked, the suggested 60 minutes are dropped and 0 is stored in
    // place of the old 5; the timer is not restarted.
    EXPECT_TRUE(confirmStartupOptions({"", false, false, "60"}, profile, prompts, timer));
    EXPECT_EQ(value("OptGenRand"), "0");
    EXPECT_EQ(value("OptAutoRand"), "0");
    // An empty path is stored as a key with no text; for an absent key value() would give its
    // marker instead.
    EXPECT_TRUE(hasKey("OptDefDB"));
    EXPECT_EQ(value("OptDefDB"), "");
    EXPECT_EQ(timer.restarts, 0);
    EXPECT_TRUE(prompts.messages().empty());
}

// A missing path does not undo the whole confirmation. The start-up box is unticked and needs no
// path, so its 0 is stored, while the minutes and the old path stay.
TEST_F(StartupOptions, RepeatingJokeWithoutAPathComplainsButRestartsTheTimer) {
    writeSettings("OptAutoRand=5\nOptDefDB=/kept.dbf\n");
    EXPECT_FALSE(confirmStartupOptions({"", false, true, "30"}, profile, prompts, timer));
    ASSERT_EQ(prompts.messages().size(), 1u);
    const platform::MessageRequest& box = prompts.messages()[0];
    EXPECT_EQ(box.text, "No database name specified for random joke on startup!");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_EQ(box.icon, platform::Icon::None);
    EXPECT_EQ(value("OptGenRand"), "0");
    EXPECT_EQ(value("OptAutoRand"), "5");       // unchanged
    EXPECT_EQ(value("OptDefDB"), "/kept.dbf");  // not written after an error
    // The ticked box brings the restart even though the result is false; minutes that are refused
    // bring none.
    EXPECT_EQ(timer.restarts, 1);
}

TEST_F(StartupOptions, BothBoxesWithoutAPathShowTheMessageTwice) {
    // Each ticked box asks for the path on its own, hence two messages. The file starts with no
    // keys, and none is written, not even an empty path.
    EXPECT_FALSE(confirmStartupOptions({"", true, true, "30"}, profile, prompts, timer));
    EXPECT_EQ(prompts.messages().size(), 2u);
    EXPECT_FALSE(hasKey("OptGenRand"));
    EXPECT_FALSE(hasKey("OptAutoRand"));
    EXPECT_FALSE(hasKey("OptDefDB"));
}

TEST_F(StartupOptions, EverythingStoredAsTyped) {
    EXPECT_TRUE(
        confirmStartupOptions({"/j/jokes.dbf", true, true, " 045 "}, profile, prompts, timer));
    EXPECT_EQ(value("OptGenRand"), "1");
    // Blanks around the number and its leading zero are gone: " 045 " is read as 45 and written
    // back as a plain number.
    EXPECT_EQ(value("OptAutoRand"), "45");
    EXPECT_EQ(value("OptDefDB"), "/j/jokes.dbf");
    EXPECT_EQ(timer.restarts, 1);

    // The path is cut where the dialog's buffer always cut it.
    EXPECT_TRUE(confirmStartupOptions({"/" + std::string(600, 'a'), false, true, "1440"}, profile,
                                      prompts, timer));
    EXPECT_EQ(value("OptAutoRand"), "1440");
    EXPECT_EQ(value("OptDefDB").size(), 519u);
}

// With the box ticked, minutes that are no whole number from 1 to 1440 are
// refused with one message and nothing is stored; unticked, they are not
// looked at.
TEST_F(StartupOptions, MinutesOutOfRangeAreRefusedBeforeAnythingIsStored) {
    // 0 and 1441 lie just outside the range, and the twenty nines are more than 64 bits can hold,
    // so they must be refused, not wrapped round.
    for (const char* minutes : {"0", "-5", "1441", "", "abc", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(minutes);
        // Each round ends with a confirmation that succeeds and overwrites these values, so they
        // are set again. The messages are cleared too, or from the second round on the comparison
        // with a single text would fail.
        writeSettings("OptAutoRand=5\nOptGenRand=0\nOptDefDB=/kept.dbf\n");
        prompts.clearRecords();
        EXPECT_FALSE(
            confirmStartupOptions({"/new.dbf", true, true, minutes}, profile, prompts, timer));
        EXPECT_EQ(prompts.messageTexts(),
                  std::vector<std::string>{"Please type the minutes between two jokes as a whole "
                                           "number from 1 to 1440."});
        EXPECT_EQ(value("OptAutoRand"), "5");
        EXPECT_EQ(value("OptGenRand"), "0");
        EXPECT_EQ(value("OptDefDB"), "/kept.dbf");
        // The count is not reset between rounds, so 0 here also shows that the unticked
        // confirmations before it restarted nothing.
        EXPECT_EQ(timer.restarts, 0);
        EXPECT_TRUE(
            confirmStartupOptions({"/new.dbf", false, false, minutes}, profile, prompts, timer));
    }
}

TEST_F(StartupOptions, BrowseAsksForAnExistingDatabaseAndCompletesItsPath) {
    // The answer has to be queued before the call that asks for it. It is a bare file name, which
    // comes back joined to the current folder.
    prompts.queueFileResult({true, "jokes.dbf", false});
    const std::optional<std::string> chosen = browseStartupDatabase(prompts);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir::currentPath().toStdString() + "/jokes.dbf");
    ASSERT_EQ(prompts.fileDialogs().size(), 1u);
    const platform::FileDialogRequest& asked = prompts.fileDialogs()[0];
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, "Startup Database");
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].description, "dBASE IV (*.dbf)");
    EXPECT_EQ(asked.filters[0].pattern, "*.dbf");
    EXPECT_EQ(asked.filters[1].description, "All files (*)");
    EXPECT_EQ(asked.filters[1].pattern, "*");
    EXPECT_TRUE(asked.pathMustExist);
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_TRUE(asked.noReadOnlyReturn);
    EXPECT_TRUE(asked.onlyRead);  // the database may be another user's
    EXPECT_TRUE(asked.initialPath.empty());

    // A cancel gives no value rather than an empty path, so a caller can tell it from a choice and
    // keep the path it had.
    prompts.queueCancel();
    EXPECT_FALSE(browseStartupDatabase(prompts).has_value());
}

class StartupDialogTest : public OptionsTest {
  protected:
    // Each call makes a new dialog over the same profile, so a second one shows what the first has
    // stored. It is shown at once because the tests use isVisible() to see whether a button closed
    // it.
    std::unique_ptr<StartupOptionsDialog> open() {
        auto dialog = std::make_unique<StartupOptionsDialog>(profile, prompts, timer, nullptr);
        dialog->show();
        return dialog;
    }
};

TEST_F(StartupDialogTest, ControlsCarryTheirTextsAndIds) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Startup Options"));
    // Buttons give their text directly, other widgets through Qt's text property. A missing
    // control fails with its id and gives an empty string, so the remaining checks still run.
    auto text = [&](int id) {
        QWidget* w = controls::findControl(dialog.get(), id);
        EXPECT_NE(w, nullptr) << id;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        return w ? w->property("text").toString() : QString();
    };
    EXPECT_EQ(text(127), QStringLiteral("Default Database:"));
    EXPECT_EQ(text(129), QStringLiteral("Browse ..."));
    EXPECT_EQ(text(132), QStringLiteral("Tell me one joke upon startup"));
    EXPECT_EQ(text(151), QStringLiteral("Tell me a new joke every"));
    EXPECT_EQ(text(1), QStringLiteral("OK"));
    EXPECT_EQ(text(2), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog->okButton()->isDefault());
    // The text of the spin button is a control number: the last check finds a line edit under 153,
    // while the button's own id is 154.
    EXPECT_EQ(dialog->spinButton()->text(), QStringLiteral("153"));
    EXPECT_EQ(controls::controlId(dialog->spinButton()), 154);
    EXPECT_NE(qobject_cast<QLineEdit*>(controls::findControl(dialog.get(), 128)), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(controls::findControl(dialog.get(), 153)), nullptr);
}

TEST_F(StartupDialogTest, OpensWithTheStoredOptionsAndSpinsTheMinutes) {
    writeSettings("OptAutoRand=0\n");
    auto dialog = open();
    EXPECT_FALSE(dialog->tellEveryBox()->isChecked());
    EXPECT_EQ(dialog->minutesEdit()->text(), QStringLiteral("60"));
    dialog->spinButton()->step(+1);
    EXPECT_EQ(dialog->minutesEdit()->text(), QStringLiteral("61"));
}

TEST_F(StartupDialogTest, WithoutStoredOptionsOkChangesNothingAndSaysNothing) {
    auto dialog = open();
    EXPECT_FALSE(dialog->tellEveryBox()->isChecked());
    EXPECT_EQ(dialog->minutesEdit()->text(), QStringLiteral("60"));
    dialog->okButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(prompts.messages().empty());
    // There was no key before, so OK writes the off state itself; the suggested 60 is not stored
    // while the box is unticked.
    EXPECT_EQ(value("OptAutoRand"), "0");
    EXPECT_EQ(timer.restarts, 0);
}

TEST_F(StartupDialogTest, OkTwiceWithTheBoxTickedRestartsTheOneTimerEachTime) {
    auto dialog = open();
    dialog->databaseEdit()->setText(QStringLiteral("/j/jokes.dbf"));
    dialog->tellEveryBox()->setChecked(true);
    dialog->minutesEdit()->setText(QStringLiteral("10"));
    dialog->okButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 1);

    auto again = open();
    EXPECT_TRUE(again->tellEveryBox()->isChecked());
    EXPECT_EQ(again->minutesEdit()->text(), QStringLiteral("10"));
    again->okButton()->click();
    // A restart each time, never a second timer: the timer object is the
    // main window's one timer, and restart() replaces its run.
    EXPECT_EQ(timer.restarts, 2);
    EXPECT_EQ(value("OptAutoRand"), "10");
}

TEST_F(StartupDialogTest, TellingOptionsStartWithEachJokeOnceAndAreStored) {
    auto dialog = open();
    EXPECT_EQ(dialog->tellEachOnceBox()->text(),
              QStringLiteral("Tell each joke once before repeating"));
    EXPECT_EQ(dialog->favouritesOnlyBox()->text(), QStringLiteral("Favourites only"));
    EXPECT_EQ(dialog->shortTimedBox()->text(), QStringLiteral("Timed jokes: short ones only"));
    EXPECT_TRUE(dialog->tellEachOnceBox()->isChecked());  // on by default
    EXPECT_FALSE(dialog->favouritesOnlyBox()->isChecked());
    EXPECT_FALSE(dialog->shortTimedBox()->isChecked());
    dialog->tellEachOnceBox()->setChecked(false);
    dialog->shortTimedBox()->setChecked(true);
    dialog->okButton()->click();
    EXPECT_EQ(value("OptUnseen"), "0");
    EXPECT_EQ(value("OptFavOnly"), "0");
    EXPECT_EQ(value("OptShortTimed"), "1");

    // The new dialog has to prefer the stored 0 to the default, which would tick the first box.
    auto again = open();
    EXPECT_FALSE(again->tellEachOnceBox()->isChecked());
    EXPECT_TRUE(again->shortTimedBox()->isChecked());
    // The buttons stay below every box, whatever the font.
    EXPECT_GT(again->okButton()->y(), again->shortTimedBox()->geometry().bottom());
}

TEST_F(StartupDialogTest, ErrorKeepsTheDialogOpenAndCancelStoresNothing) {
    auto dialog = open();
    // Only one ticked box needs the path, so the cleared edit brings one message.
    dialog->tellAtStartBox()->setChecked(true);
    dialog->tellEveryBox()->setChecked(false);
    dialog->databaseEdit()->clear();
    dialog->okButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(prompts.messages().size(), 1u);

    dialog->cancelButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(StartupDialogTest, BrowsePutsTheChosenPathIntoTheEdit) {
    auto dialog = open();
    dialog->databaseEdit()->setText(QStringLiteral("/before.dbf"));
    // One answer is queued for each click. After a cancel the edit must keep its text; the
    // absolute path chosen next goes in unchanged.
    prompts.queueCancel();
    dialog->browseButton()->click();
    EXPECT_EQ(dialog->databaseEdit()->text(), QStringLiteral("/before.dbf"));
    prompts.queueFileResult({true, "/elsewhere/more.dbf", false});
    dialog->browseButton()->click();
    EXPECT_EQ(dialog->databaseEdit()->text(), QStringLiteral("/elsewhere/more.dbf"));
}

}  // namespace
}  // namespace options

namespace options {
namespace {

TEST_F(StartupOptions, TimedJokesAsNotificationsAndQuietHours) {
    writeSettings("OptDefDB=/j.dbf\n");
    // The fields read here have a path and both joke boxes unticked, so neither the path nor the
    // minutes can cause a refusal below.
    StartupOptionsFields fields = readStartupOptions(profile);
    EXPECT_TRUE(fields.notify);  // where the desktop shows them, unless turned off
    EXPECT_EQ(fields.quietFrom, "");
    fields.notify = false;
    fields.quietFrom = "22:00";
    fields.quietTo = "7:30";
    EXPECT_TRUE(confirmStartupOptions(fields, profile, prompts, timer));
    EXPECT_EQ(value("OptNotify"), "0");
    EXPECT_EQ(value("OptQuietFrom"), "22:00");
    EXPECT_EQ(value("OptQuietTo"), "7:30");
    const StartupOptionsFields again = readStartupOptions(profile);
    EXPECT_FALSE(again.notify);
    EXPECT_EQ(again.quietTo, "7:30");

    // Half of them, or a time that is none, stores nothing and says why.
    for (const auto& [from, to] : {std::pair{"22:00", ""}, std::pair{"", "07:00"},
                                   std::pair{"25:00", "07:00"}, std::pair{"22:00", "7"}}) {
        SCOPED_TRACE(std::string(from) + "-" + to);
        // The first two pairs lack one end, 25 is no hour of the day, and 7 has no minutes, though
        // 7:30 with its one-digit hour was accepted above.
        fields.quietFrom = from;
        fields.quietTo = to;
        // This differs from the stored 0, so the check below shows that even an option with
        // nothing wrong is held back when the times are refused.
        fields.notify = true;
        EXPECT_FALSE(confirmStartupOptions(fields, profile, prompts, timer));
        EXPECT_EQ(value("OptNotify"), "0");
        EXPECT_EQ(value("OptQuietFrom"), "22:00");
    }
    // The messages were not cleared, so 4 means one for each refused pair and none for the
    // confirmation before the loop.
    EXPECT_EQ(prompts.messages().size(), 4u);
    // Two empty ends are a valid choice, which replaces the stored 22:00 with an empty value.
    fields.quietFrom.clear();
    fields.quietTo.clear();
    EXPECT_TRUE(confirmStartupOptions(fields, profile, prompts, timer));  // none at all
    EXPECT_EQ(value("OptQuietFrom"), "");
}

}  // namespace
}  // namespace options
