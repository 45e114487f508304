// The real dialogs, driven on Qt's offscreen platform: each step waits for
// the next modal window of its kind and acts on it as a user would.
#include "platform/qt/qt_prompts.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "platform/qt/wait_cursor.h"
#include "test_support.h"

namespace platform {
namespace {

// Answers dialogs from a timer. A modal dialog blocks its caller in a nested event loop, but that
// loop still delivers timer events, so the queued steps can run while the code that opened the
// dialog waits. Steps are used strictly in the order they were added, one for each showing of a
// dialog.
class ModalDriver {
  public:
    using Step = std::function<void(QWidget*)>;

    // Wraps the action so that it reports whether the window was of the awaited kind. A window of
    // another kind returns false without being touched, and the step stays first in the queue.
    template <typename Window>
    void then(std::function<void(Window*)> act) {
        m_steps.push_back([act](QWidget* w) {
            if (auto* window = qobject_cast<Window*>(w)) {
                act(window);
                return true;
            }
            return false;
        });
    }

    // Runs `body` (which opens the dialogs) with the steps answering them.
    // A step left over after 5 seconds fails the test and closes what is open.
    void run(const std::function<void()>& body) {
        // The timer and the tick count live on this stack frame, which outlasts the nested event
        // loops inside body; the timer stops when run returns.
        QTimer timer;
        int ticks = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog that was hidden and is shown again counts as a new one. Without this, a
            // dialog object that is reopened after a refusal would be passed over until the time
            // ran out.
            if (m_last && !m_last->isVisible()) m_last = nullptr;
            // 250 ticks of 20 ms make the 5 seconds. The count covers the whole run and does not
            // restart with each step. Once past the limit, each further tick closes the modal
            // window it finds, so a body that opens several dialogs can still come to its end.
            if (++ticks > 250) {
                ADD_FAILURE() << "a dialog was not answered; steps left: " << m_steps.size();
                m_steps.clear();
                if (modal) modal->close();
                return;
            }
            // The window answered last may still be up while it closes; skipping it keeps one
            // dialog from using up two steps.
            if (m_steps.empty() || modal == nullptr || modal == m_last || !modal->isVisible()) {
                return;
            }
            // The step is taken off only after its action has returned, so an action must not
            // itself wait for a dialog that a later step should answer.
            if (m_steps.front()(modal)) {
                m_last = modal;
                m_steps.pop_front();
            }
        });
        // The timer has to run before body is called, since body does not return until its dialogs
        // have been answered.
        timer.start(20);
        body();
        // Catches the opposite case: body came to its end without opening as many dialogs as there
        // were steps.
        EXPECT_TRUE(m_steps.empty()) << "dialogs expected but not shown: " << m_steps.size();
    }

  private:
    std::deque<std::function<bool(QWidget*)>> m_steps;
    // A QPointer turns null when its widget is deleted, so a new dialog that happens to get the
    // same address is not taken for the old one.
    QPointer<QWidget> m_last;
};

// A failed ASSERT leaves only this function, not the test. The box then stays open until the
// driver's time limit closes it.
void click(QMessageBox* box, QMessageBox::StandardButton button) {
    ASSERT_NE(box->button(button), nullptr);
    box->button(button)->click();
}

// Relies on the object name of the line edit inside Qt's own file dialog; a native system dialog
// has no such child. QFileDialog declares accept as protected, so it is called by name through the
// meta-object.
void typeAndAccept(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QMetaObject::invokeMethod(dialog, "accept");
}

// The text is a single short word, so the box can only reach the required width on account of its
// caption. The caption is measured in bold, and kTitleBarExtras is added for the rest of the title
// bar.
TEST(QtPrompts, AShortMessageIsAsWideAsItsCaptionNeeds) {
    QtPrompts prompts(nullptr);
    MessageRequest request;
    request.caption = "A caption far longer than the message below it";
    request.text = "Done";
    QFont title = QApplication::font();
    title.setBold(true);
    const int captionWidth =
        QFontMetrics(title).horizontalAdvance(QString::fromStdString(request.caption));
    ModalDriver driver;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        EXPECT_GE(box->width(), captionWidth + kTitleBarExtras);
        click(box, QMessageBox::Ok);
    });
    driver.run([&] { prompts.message(request); });
}

// Four boxes open one after another; the steps must stand in the same order as the calls in the
// body below. The steps check what is shown, and the body checks which answer comes back.
TEST(QtPrompts, MessageBoxShowsTheRequestAndReturnsTheButtonPressed) {
    QWidget mainWindow;
    QtPrompts prompts(&mainWindow);
    MessageRequest request;
    request.caption = "Warning";
    request.text = "Database not saved!  Lose changes? <b>x</b>";
    request.buttons = Buttons::YesNo;
    request.icon = Icon::Warning;

    ModalDriver driver;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Warning");
        EXPECT_EQ(box->text(), "Database not saved!  Lose changes? <b>x</b>");
        // Left to detect the format itself, Qt could take the <b> in the text for markup and hide
        // the tags.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->parentWidget(), &mainWindow);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        EXPECT_EQ(box->buttons().size(), 2);
        click(box, QMessageBox::No);
    });
    // The false passed to errorBox keeps the main window from being the parent. No other window is
    // active here, so the box has no parent at all.
    driver.then<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Error");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->parentWidget(), nullptr) << "not owned while the main window is made";
        click(box, QMessageBox::Ok);
    });
    driver.then<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->buttons().size(), 2);
        click(box, QMessageBox::Cancel);
    });
    driver.then<QMessageBox>([&](QMessageBox* box) {
        // Enter on a question that would lose work keeps it.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        // Return presses the default button. The same request had Yes as its default in the first
        // box; only defaultAnswer moves it to No, and the answer follows.
        QTest::keyClick(box, Qt::Key_Return);
    });
    driver.run([&] {
        EXPECT_EQ(prompts.message(request), Answer::No);
        EXPECT_EQ(prompts.errorBox("Unable to create the temporary file!", false), Answer::Ok);
        EXPECT_EQ(prompts.warningBox("Your database has unsaved changes."), Answer::Cancel);
        MessageRequest losing = request;
        losing.defaultAnswer = Answer::No;
        EXPECT_EQ(prompts.message(losing), Answer::No);
    });
}

// Save, Discard and Cancel answer as such; the program's own words replace
// the standard ones in order, and each still answers as its button.
TEST(QtPrompts, SaveDiscardCancelAndButtonsInTheProgramsOwnWords) {
    // The requests carry no caption or icon, as only the buttons matter here. The first two calls
    // send the same save request and differ just in how the user answers.
    QtPrompts prompts(nullptr);
    MessageRequest save;
    save.text = "Save the changes to jokes.dbf before closing?";
    save.buttons = Buttons::SaveDiscardCancel;
    save.defaultAnswer = Answer::Save;
    MessageRequest recover;
    recover.text = "Recover them?";
    recover.buttons = Buttons::YesNoCancel;
    // The texts go to Yes, No and Cancel in that order, so pressing "Later" has to return
    // Answer::Cancel.
    recover.buttonTexts = {"Recover", "Discard", "Later"};
    ModalDriver driver;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
        QTest::keyClick(box, Qt::Key_Return);
    });
    driver.then<QMessageBox>([&](QMessageBox* box) { click(box, QMessageBox::Discard); });
    driver.then<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Recover");
        EXPECT_EQ(box->button(QMessageBox::No)->text(), "Discard");
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), "Later");
        click(box, QMessageBox::Cancel);
    });
    driver.run([&] {
        EXPECT_EQ(prompts.message(save), Answer::Save);
        EXPECT_EQ(prompts.message(save), Answer::Discard);
        EXPECT_EQ(prompts.message(recover), Answer::Cancel);
    });
}

// The counterpart of the parentless error box above: with the same false argument, but another
// window active, that window becomes the parent instead of the main window.
TEST(QtPrompts, ABoxTheMainWindowDoesNotOwnOpensOverTheActiveWindow) {
    QWidget mainWindow;
    QtPrompts prompts(&mainWindow);
    QWidget jokeWindow;
    jokeWindow.show();
    jokeWindow.activateWindow();
    // Activation arrives through the event loop, so the test waits for it; opened too early, the
    // box would find no active window to belong to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&jokeWindow));

    ModalDriver driver;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->parentWidget(), &jokeWindow);
        click(box, QMessageBox::Ok);
    });
    driver.run([&] { EXPECT_EQ(prompts.errorBox("File does not exist.", false), Answer::Ok); });
}

// Google Test builds a new fixture for each test, so every test gets its own temporary folder and
// its own QtPrompts, here made without a main window.
class QtFileDialogTest : public ::testing::Test {
  protected:
    // The initial path is a folder, not a file, so the dialog starts in the temporary folder with
    // the name left for the test to type. Tests that need a variation change their own copy.
    FileDialogRequest newDatabase() const {
        FileDialogRequest request;
        request.save = true;
        request.title = "Create Joke Database";
        request.filters = {{"dBASE IV (*.dbf)", "*.dbf"}, allFilesFilter()};
        request.defaultExtension = "dbf";
        request.initialPath = m_folder.path();
        request.overwritePrompt = true;
        request.pathMustExist = true;
        request.noReadOnlyReturn = true;
        return request;
    }
    QString inFolder(const char* name) const { return QString::fromStdString(m_folder.file(name)); }

    test::TempFolder m_folder;
    QtPrompts m_prompts;
};

// Typing "jokes" gives jokes.dbf, with extensionDifferent false. Typing "jokes.txt" keeps the name
// as typed and sets the flag, leaving it to the caller to decide. A rejected dialog gives accepted
// false.
TEST_F(QtFileDialogTest, SaveAddsTheDefaultExtensionAndReportsAnother) {
    ModalDriver driver;
    driver.then<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Create Joke Database");
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"dBASE IV (*.dbf)", "All files (*)"}));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        typeAndAccept(dialog, "jokes");
    });
    driver.then<QFileDialog>([](QFileDialog* dialog) { typeAndAccept(dialog, "jokes.txt"); });
    driver.then<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    driver.run([&] {
        FileDialogResult plain = m_prompts.fileDialog(newDatabase());
        EXPECT_TRUE(plain.accepted);
        EXPECT_EQ(QString::fromStdString(plain.path), inFolder("jokes.dbf"));
        EXPECT_FALSE(plain.extensionDifferent);
        FileDialogResult other = m_prompts.fileDialog(newDatabase());
        EXPECT_EQ(QString::fromStdString(other.path), inFolder("jokes.txt"));
        EXPECT_TRUE(other.extensionDifferent);
        EXPECT_FALSE(m_prompts.fileDialog(newDatabase()).accepted);
    });
}

// A dialog that names no start of its own begins beside the open database,
// else in the folder chosen last.
TEST_F(QtFileDialogTest, StartsBesideTheOpenDatabaseElseInTheFolderChosenLast) {
    const QString databaseFolder = inFolder("db");
    const QString otherFolder = inFolder("other");
    ASSERT_TRUE(QDir().mkpath(databaseFolder) && QDir().mkpath(otherFolder));
    std::string openFolder;
    // The callback reads the variable by reference, so a change made while one dialog is up is
    // seen when the next one opens. It starts out empty, which stands for no open database.
    m_prompts.setOpenFolder([&openFolder] { return openFolder; });
    FileDialogRequest request;
    request.title = "Open Joke Database";
    ModalDriver driver;
    // The user moves away from the starting folder and accepts there, which makes it the folder
    // chosen last.
    driver.then<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(otherFolder);
        typeAndAccept(dialog, "chosen.dbf");
    });
    driver.then<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), otherFolder);
        // Set only after the check above, so this second dialog shows the last chosen folder and
        // the third shows the database's folder, which takes precedence.
        openFolder = databaseFolder.toStdString();
        dialog->reject();
    });
    driver.then<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), databaseFolder);
        dialog->reject();
    });
    driver.run([&] {
        EXPECT_TRUE(m_prompts.fileDialog(request).accepted);
        EXPECT_FALSE(m_prompts.fileDialog(request).accepted);
        EXPECT_FALSE(m_prompts.fileDialog(request).accepted);
    });
}

// Qt's own dialog opens small: the first has room for its columns, the next
// opens at the size the user left the last at.
TEST_F(QtFileDialogTest, OpensWithRoomForItsColumnsThenAsTheUserLeftIt) {
    FileDialogRequest request;
    request.title = "Open Joke Database";
    request.initialPath = m_folder.path();
    QSize resized;
    ModalDriver driver;
    driver.then<QFileDialog>([&](QFileDialog* dialog) {
        const QFontMetrics metrics(dialog->font());
        // The least size is measured in the dialog's own font, 100 average characters by 25 lines,
        // so the check holds whatever font the platform supplies.
        EXPECT_GE(dialog->width(), metrics.averageCharWidth() * 100);
        EXPECT_GE(dialog->height(), metrics.height() * 25);
        dialog->resize(dialog->width() + 150, dialog->height() + 50);
        // The size is read back instead of computed, since a window may not take exactly the size
        // asked for. The dialog is then rejected: its size must be kept even when nothing was
        // chosen.
        resized = dialog->size();
        dialog->reject();
    });
    driver.then<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->size(), resized);
        dialog->reject();
    });
    driver.run([&] {
        EXPECT_FALSE(m_prompts.fileDialog(request).accepted);
        EXPECT_FALSE(m_prompts.fileDialog(request).accepted);
    });
}

// The filter the user picks decides the format of an import or an export.
TEST_F(QtFileDialogTest, TheChosenFilterIsReportedByItsIndex) {
    FileDialogRequest request;
    request.save = true;
    request.title = "Export";
    request.initialPath = m_folder.path();
    // The index reported is the position in this list, counted from 0.
    request.filters = {
        {"Text Files (*.txt)", "*.txt"}, {"Fortune files", "*"}, {"CSV files (*.csv)", "*.csv"}};
    // The name has to match the text the dialog shows. "Fortune files" has no pattern in its own
    // text, so it is selected as "Fortune files (*)", with the pattern added.
    const auto chooseAndAccept = [](const char* filter) {
        return [filter](QFileDialog* dialog) {
            dialog->selectNameFilter(QString::fromUtf8(filter));
            typeAndAccept(dialog, "jokes");
        };
    };
    ModalDriver driver;
    driver.then<QFileDialog>(chooseAndAccept("Fortune files (*)"));
    driver.then<QFileDialog>(chooseAndAccept("CSV files (*.csv)"));
    driver.then<QFileDialog>(chooseAndAccept("Text Files (*.txt)"));
    driver.run([&] {
        EXPECT_EQ(m_prompts.fileDialog(request).filter, 1);
        EXPECT_EQ(m_prompts.fileDialog(request).filter, 2);
        EXPECT_EQ(m_prompts.fileDialog(request).filter, 0);
    });
}

// The typed name "jokes" does not exist, but jokes.dbf does, so the question appears only if the
// extension is added before the file is looked for. Answering No brings the file dialog back, and
// Yes accepts; all four steps therefore belong to a single fileDialog call.
TEST_F(QtFileDialogTest, OverwriteIsAskedAboutTheNameWithItsExtension) {
    test::writeFile(m_folder.file("jokes.dbf"), "old");
    ModalDriver driver;
    driver.then<QFileDialog>([](QFileDialog* dialog) { typeAndAccept(dialog, "jokes"); });
    driver.then<QMessageBox>([](QMessageBox* box) {
        EXPECT_TRUE(box->text().contains("jokes.dbf already exists")) << box->text().toStdString();
        click(box, QMessageBox::No);
    });
    driver.then<QFileDialog>([](QFileDialog* dialog) { typeAndAccept(dialog, "jokes"); });
    driver.then<QMessageBox>([](QMessageBox* box) { click(box, QMessageBox::Yes); });
    driver.run([&] {
        FileDialogResult result = m_prompts.fileDialog(newDatabase());
        EXPECT_TRUE(result.accepted);
        EXPECT_EQ(QString::fromStdString(result.path), inFolder("jokes.dbf"));
    });
}

TEST_F(QtFileDialogTest, RefusesAMissingFolderAMissingFileAndAReadOnlyFile) {
    test::writeFile(m_folder.file("locked.dbf"), "x");
    QFile::setPermissions(inFolder("locked.dbf"), QFileDevice::ReadOwner);
    FileDialogRequest open;
    open.title = "Open Joke Database";
    open.initialPath = m_folder.path();
    open.pathMustExist = true;
    open.fileMustExist = true;

    // Queues three steps for one call: enter the name, dismiss the refusal after checking its
    // reason, then cancel the file dialog that comes back. Calling done directly passes by the
    // checks Qt makes in accept. The typed name is captured by value because the step runs after
    // this lambda has returned.
    auto refusedThenCancel = [](ModalDriver& driver, const QString& typed, const char* reason) {
        driver.then<QFileDialog>([typed](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(typed);
            // Qt's own dialog may already refuse a missing file; ours must in any case.
            QMetaObject::invokeMethod(dialog, "done", Q_ARG(int, QDialog::Accepted));
        });
        driver.then<QMessageBox>([reason](QMessageBox* box) {
            EXPECT_TRUE(box->text().contains(reason)) << box->text().toStdString();
            click(box, QMessageBox::Ok);
        });
        driver.then<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    };
    ModalDriver driver;
    refusedThenCancel(driver, inFolder("nowhere/x.dbf"), "folder does not exist");
    refusedThenCancel(driver, inFolder("absent.dbf"), "File not found");
    refusedThenCancel(driver, inFolder("locked.dbf"), "read-only");
    driver.run([&] {
        EXPECT_FALSE(m_prompts.fileDialog(open).accepted);
        EXPECT_FALSE(m_prompts.fileDialog(open).accepted);
        FileDialogRequest save = newDatabase();
        // locked.dbf exists, so with the prompt on, an overwrite question could come up where the
        // step expects the read-only refusal.
        save.overwritePrompt = false;
        EXPECT_FALSE(m_prompts.fileDialog(save).accepted);
    });
    QFile::setPermissions(inFolder("locked.dbf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A file that is only read (Import, Append, the start-up database) may belong
// to someone else, like the sample collection the installation puts under
// /usr/share; only a file marked read-only (no write permission for anyone)
// is refused. A file the program writes must be writable by the user.
TEST(QtPrompts, ReadOnlyMeansMarkedSoForAFileThatIsOnlyRead) {
    const QString othersFile = QStringLiteral("/etc/passwd");  // root's, 0644
    ASSERT_TRUE(QFileInfo(othersFile).exists());
    FileDialogRequest written;
    written.fileMustExist = true;
    written.noReadOnlyReturn = true;
    FileDialogRequest read = written;
    read.onlyRead = true;
    // Both requests look at the same file and differ only in onlyRead, so a different result can
    // come from nothing else.
    const auto check = [&] {
        return !refusedAsReadOnly(read, othersFile) && refusedAsReadOnly(written, othersFile);
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    // Root may write anything: look as another user does.
    const pid_t child = ::fork();
    // The checks run in a child process because giving up root cannot be undone for the rest of
    // the test program. A failure recorded in the child would not reach the parent, so the result
    // travels in the exit status: 0 when the check holds, 1 when it fails, 2 when the change of
    // user failed.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first; after setuid the process no longer has the right to change
        // it. The child ends with _exit, which skips the exit handlers and static destructors
        // inherited from the parent.
        const bool asNobody = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(asNobody ? (check() ? 0 : 1) : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(QtPrompts, FiltersGetTheirPatternOnceAndAFilterForEveryFile) {
    EXPECT_EQ(qtFilters({{"dBASE IV (*.dbf)", "*.dbf"}, {"Text Files", "*.txt"}}),
              (QStringList{"dBASE IV (*.dbf)", "Text Files (*.txt)", "All files (*)"}));
    // The filter for every file is offered once.
    EXPECT_EQ(qtFilters({{"Text Files (*.txt)", "*.txt"}, allFilesFilter()}),
              (QStringList{"Text Files (*.txt)", "All files (*)"}));
    // A filter whose pattern is already "*" covers every file, so "All files (*)" is not added,
    // whatever the filter is called.
    EXPECT_EQ(qtFilters({{"Everything", "*"}}), (QStringList{"Everything (*)"}));
    // An empty list stays empty; the filter for every file is not added to it.
    EXPECT_TRUE(qtFilters({}).isEmpty());
}

// Qt keeps override cursors on a stack and returns null when it is empty. The inner scope must
// take off only its own entry, so the cursor is still set after it ends and gone once the outer
// one ends too.
TEST(WaitCursor, HoldsTheWaitCursorForItsScopeAndNests) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QtWaitIndicator indicator;
        { WaitScope inner(&indicator); }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace platform
