// The accelerator table at work: Ctrl+N, Ctrl+S and Ctrl+K become commands
// sent to whichever of the program's windows is active, before any widget or
// menu shortcut sees the key (the main menu shows them beside its items, and
// its standard keys such as Ctrl+O act through the menu's actions); Alt+n, Alt+y and Alt+t do so in
// the main window, and a joke window keeps them for its own mnemonics. A window takes commands with
// a method `command(int)`; windows without one (the help window) and modal dialogs, which run their
// own loops, get their keys as usual.
#pragma once

#include <QObject>

class QKeyEvent;

namespace shell {

// The command of a key press, or 0 when it is no accelerator.
int acceleratorCommand(int key, Qt::KeyboardModifiers modifiers);

class AcceleratorFilter : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Where a command for this active window goes; the default invokes the
    // window's command(int). Returns false when the window takes none.
    static bool sendCommand(QWidget* window, int command);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shell
