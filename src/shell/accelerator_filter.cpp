#include "shell/accelerator_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QWidget>

#include "data/command_ids.h"
#include "shell/main_window.h"
#include "shell/menu_table.h"

namespace shell {
namespace {

// Modifiers that count: the keypad flag and the like do not.
constexpr Qt::KeyboardModifiers kRelevant =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;

bool takesCommands(const QObject* window) {
    return window != nullptr && window->metaObject()->indexOfMethod("command(int)") >= 0;
}

QWidget* commandTarget() {
    if (QApplication::activeModalWidget() != nullptr) {
        return nullptr;
    }
    QWidget* window = QApplication::activeWindow();
    return takesCommands(window) ? window : nullptr;
}

bool isSortCommand(int command) {
    return command == command::kSortByNumber || command == command::kSortByType ||
           command == command::kSortByTitle;
}

}  // namespace

int acceleratorCommand(int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= kRelevant;
    for (const AcceleratorDef& a : accelerators()) {
        const Qt::KeyboardModifiers wanted = a.control ? Qt::ControlModifier : Qt::AltModifier;
        const char upper =
            static_cast<char>(a.key >= 'a' && a.key <= 'z' ? a.key - 'a' + 'A' : a.key);
        if (modifiers == wanted && key == Qt::Key_A + (upper - 'A')) {
            return a.command;
        }
    }
    return 0;
}

bool AcceleratorFilter::sendCommand(QWidget* window, int command) {
    if (!takesCommands(window)) {
        return false;
    }
    return QMetaObject::invokeMethod(window, "command", Qt::DirectConnection, Q_ARG(int, command));
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
        !watched->isWidgetType()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int command = acceleratorCommand(key->key(), key->modifiers());
    QWidget* target = commandTarget();
    auto* main = qobject_cast<MainWindow*>(target);
    if (command == 0) {
        if (main != nullptr && type == QEvent::ShortcutOverride) {
            // The menu's own keys (Ctrl+O, F1, ...) act only while their item
            // is enabled, as when chosen from the menu: bring the items up to
            // date before the window's shortcuts are looked up.
            main->initMenu();
        }
        return false;
    }
    if (target == nullptr) {
        return false;
    }
    if (main == nullptr && isSortCommand(command)) {
        // The sort keys act on the main window's list only; in a joke window
        // Alt+n is the mnemonic of "&Next Joke" and must reach it.
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that no button mnemonic or menu shortcut takes it.
        event->accept();
        return true;
    }
    if (main != nullptr) {
        main->acceleratorCommand(command);
    } else {
        sendCommand(target, command);
    }
    return true;
}

}  // namespace shell
