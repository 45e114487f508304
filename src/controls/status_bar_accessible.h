// What assistive technology sees of a StatusBar: a status bar whose
// children are its panes, each a read-only static text named by the pane's
// text and described by the pane's description.
#pragma once

class QObject;
class QAccessibleInterface;
class QString;

namespace controls {

// The accessibility factory for StatusBar; installed once, when the first
// bar is made.
QAccessibleInterface* statusBarAccessibleFactory(const QString& className, QObject* object);

}  // namespace controls
