// Edit > Undo and Redo in the main window: the last changes to the jokes
// of the open database taken back and done again.
#include <QAction>
#include <QCoreApplication>

#include "data/command_ids.h"
#include "data/undo_history.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace shell {

// With menuShown each item is enabled only when its step can be taken now. Without it both are
// left enabled, because Qt ignores the shortcut of a disabled action; undoCommand then checks the
// state itself.
void MainWindow::updateUndoActions(bool menuShown) {
    data::UndoHistory& history = m_app.database().history();
    // A joke window shows or edits a joke that the step may take away.
    const bool free = m_app.database().isOpen() && !m_app.jokeWindowOpen();
    const struct {
        int id;
        const char* word;
        const char* named;
        std::string step;
    } entries[] = {
        {command::kUndo, QT_TRANSLATE_NOOP("shell::menu", "&Undo"),
         QT_TRANSLATE_NOOP("shell::menu", "&Undo %1"), history.undoName()},
        {command::kRedo, QT_TRANSLATE_NOOP("shell::menu", "&Redo"),
         QT_TRANSLATE_NOOP("shell::menu", "&Redo %1"), history.redoName()},
    };
    for (const auto& entry : entries) {
        QAction* a = action(entry.id);
        if (a == nullptr) continue;
        // A step without a name leaves the plain word; a step named "Delete" gives "&Undo Delete".
        a->setText(entry.step.empty() ? QCoreApplication::translate("shell::menu", entry.word)
                                      : QCoreApplication::translate("shell::menu", entry.named)
                                            .arg(QString::fromStdString(entry.step)));
        a->setEnabled(!menuShown || (free && !entry.step.empty()));
    }
    if (QAction* restore = action(command::kRestoreBackup); restore && menuShown) {
        restore->setEnabled(m_app.database().isOpen());
    }
}

// Takes one step back, or forward with redo. The conditions are tested again here since the
// actions stay enabled while the menu is closed. The printing test comes last, so it is reached
// only when there is a step to take.
void MainWindow::undoCommand(bool redo) {
    data::OpenDatabase& database = m_app.database();
    data::UndoHistory& history = database.history();
    if (!database.isOpen() || m_app.jokeWindowOpen() ||
        !(redo ? history.canRedo() : history.canUndo()) ||
        refusedWhilePrinting("Jestwell is still printing.  Cancel the printing or let it finish "
                             "first.")) {
        return;
    }
    std::string reason;
    const bool done = redo ? history.redo(database, reason) : history.undo(database, reason);
    // The list is read again after a failed step too, so the rows follow whatever the table holds
    // now.
    m_app.jokeList().markStaleAndRefresh();
    // A step that fails without giving a reason ends without a message.
    if (!done && !reason.empty()) {
        m_app.prompts().errorBox(tr("The jokes could not be written.\n\n%1")
                                     .arg(QString::fromStdString(reason))
                                     .toStdString());
    }
}

}  // namespace shell
