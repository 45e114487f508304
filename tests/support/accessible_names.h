// What a screen reader would find unnamed in a window: a walk over Qt's
// accessibility tree, shared by the tests of every layer with widgets.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace accessibility_test {

// The roles a user acts on or reads a value from; each needs a name.
inline bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::StatusBar:
            return true;
        default:
            return false;
    }
}

// Fields carry a description too: the name alone ("Minutes") rarely says
// what the value does.
inline bool isField(QAccessible::Role role) {
    switch (role) {
        case QAccessible::CheckBox:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::List:
            return true;
        default:
            return false;
    }
}

// On Linux Qt names a combo box by its current text and leaves its name to
// the label that points at it, so a combo box counts as named by either.
inline bool isNamed(QAccessibleInterface* iface) {
    if (!iface->text(QAccessible::Name).trimmed().isEmpty()) return true;
    if (iface->role() != QAccessible::ComboBox) return false;
    if (auto* w = qobject_cast<QWidget*>(iface->object()); w && !w->accessibleName().isEmpty())
        return true;
    return !iface->relations(QAccessible::Label).isEmpty();
}

inline void collectUnnamed(QAccessibleInterface* iface, std::vector<std::string>& found) {
    if (iface == nullptr || !iface->isValid() || iface->state().invisible) return;
    const QAccessible::Role role = iface->role();
    QObject* object = iface->object();
    const std::string who =
        object != nullptr ? object->objectName().toStdString() : std::string("(item)");
    if (isControl(role) && !isNamed(iface)) found.push_back(who + " has no name");
    if (isField(role) && iface->text(QAccessible::Description).trimmed().isEmpty())
        found.push_back(who + " has no description");
    // A list's rows and a menu's items are named by their texts; an editable
    // combo box's own line edit is the combo box itself.
    if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::MenuBar ||
        role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i) collectUnnamed(iface->child(i), found);
}

// "<object name> has no name" or "... has no description" for each visible
// control under window that lacks one; empty when everything is named.
inline std::vector<std::string> unnamedControls(QWidget* window) {
    std::vector<std::string> found;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

}  // namespace accessibility_test
