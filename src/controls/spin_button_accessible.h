// What assistive technology sees of a SpinButton: a spin box that steps
// its buddy's number. It offers the increase and decrease actions, which
// step exactly as a click on an arrow does, and reads the buddy's number as
// its value. Without its own accessible name it takes the buddy's.
#pragma once

class QObject;
class QAccessibleInterface;
class QString;

namespace controls {

// The accessibility factory for SpinButton; installed once, when the first
// spin button is made.
QAccessibleInterface* spinButtonAccessibleFactory(const QString& className, QObject* object);

}  // namespace controls
