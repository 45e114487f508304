// What the display window and the editor share as the program's one joke
// window: a modeless dialog window of the main window (so it stays above
// it) that closes once, tells the main window, and deletes itself.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace joke_windows {

class JokeWindow : public QDialog {
    Q_OBJECT

  signals:
    // The window is closing; the main window lets go of it.
    void closed();

  protected:
    // extraHints: the frame buttons beyond the title, system menu and close box.
    JokeWindow(QWidget* owner, Qt::WindowFlags extraHints);

    bool isClosing() const { return m_closing; }

    // Held while a command runs: its message boxes and dialogs belong to the
    // main window, which the window system activates when they close. A
    // command given in this window gives the keyboard back to it; one sent
    // from the main window (Tell me a joke) leaves the activation alone.
    class KeepActivation {
      public:
        explicit KeepActivation(JokeWindow& window);
        ~KeepActivation();
        KeepActivation(const KeepActivation&) = delete;
        KeepActivation& operator=(const KeepActivation&) = delete;

      private:
        QPointer<JokeWindow> m_window;
        bool m_wasActive;
    };
    // Closes the window once: aboutToClose, closed, hidden, deleted later.
    void closeWindow();

    // A menu item that gives command id to dispatch. The key is shown beside
    // the label, not written into it, so that a screen reader reads the label
    // alone; the fields take their own keys first, so the menu's keys act
    // where the focus is on a button.
    QAction* addCommand(QMenu* menu, int id, const QString& text, const QKeySequence& key,
                        const std::function<void(int)>& dispatch);
    // Last work before the window goes (writing its placement back, say).
    virtual void aboutToClose() {}
    // Asked when the user closes the window (Esc, Ctrl+W, the close box):
    // false keeps it open.
    virtual bool userLetsGo() { return true; }

    // The close box, Esc and the desktop's Close key (Ctrl+W) go through
    // closeWindow like the window's commands.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    bool m_closing = false;
};

}  // namespace joke_windows
