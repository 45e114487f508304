// Control ids: the numbers by which dialogs and their code name their
// controls ("edit 153", "button 161"). A widget carries its id in the
// property "controlId"; findControl looks an id up among a parent's own
// children, as dialog code always has.
#pragma once

#include <QWidget>

namespace controls {

inline constexpr char kControlIdProperty[] = "controlId";

void setControlId(QWidget* widget, int id);
// 0 for a widget without an id.
int controlId(const QWidget* widget);
// The first direct child of parent carrying id; null when none does.
QWidget* findControl(const QWidget* parent, int id);

}  // namespace controls
