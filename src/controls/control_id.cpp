/*
 * Keeps a control's number in a Qt property and finds a direct child by it.
 */
#include "controls/control_id.h"

#include <QVariant>

namespace controls {

void setControlId(QWidget* widget, int id) {
    widget->setProperty(kControlIdProperty, id);
}

int controlId(const QWidget* widget) {
    bool ok = false;
    const int id = widget->property(kControlIdProperty).toInt(&ok);
    return ok ? id : 0;
}

QWidget* findControl(const QWidget* parent, int id) {
    // Id 0 must be refused here, or it would match the first child without an id.
    if (parent == nullptr || id == 0) return nullptr;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (controlId(child) == id) return child;
    return nullptr;
}

}  // namespace controls
