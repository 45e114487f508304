/*
 * Exposes a spin button to screen readers as a spin box whose value is the number in the line edit
 * it steps. Qt calls the factory at the end, which wraps the SpinButton, and the wrapper then
 * answers each query from the live widgets. It keeps no copy of the number or pointer to the
 * buddy, so answers follow later changes. Actions go through SpinButton::step, whereas setting a
 * value writes the edit's text directly.
 */
#include "controls/spin_button_accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "controls/control_id.h"
#include "controls/spin_button.h"

namespace controls {

namespace {

class SpinButtonAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SpinButtonAccessible(SpinButton* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The class has two bases, so the pointer must be converted to the value interface before
        // it becomes a void*; returning plain this would give callers the wrong address.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return buddyText();
        const QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty() || (t != QAccessible::Name && t != QAccessible::Description)) return own;
        // An unnamed spin button is known by the field it steps.
        const QLineEdit* edit = buddy();
        if (edit == nullptr) return own;
        return t == QAccessible::Name ? edit->accessibleName() : edit->accessibleDescription();
    }

    // The arrows, as actions.
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& name) override {
        if (name == increaseAction())
            spin()->step(+1);
        else if (name == decreaseAction())
            spin()->step(-1);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The buddy's number; none while its text is not a number.
    QVariant currentValue() const override {
        bool ok = false;
        const int value = buddyText().trimmed().toInt(&ok);
        // A missing buddy gives an empty text, which fails to parse just as "abc" does, so both
        // report an invalid QVariant rather than 0.
        return ok ? QVariant(value) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const int number = value.toInt(&ok);
        QLineEdit* edit = buddy();
        // QLineEdit::setText works even on a read-only or disabled edit, so both states have to be
        // refused here.
        if (ok && edit != nullptr && !edit->isReadOnly() && edit->isEnabled())
            edit->setText(QString::number(number));
    }
    // The range the arrows keep to; none for a spin button without one.
    QVariant maximumValue() const override {
        return spin()->range() ? QVariant(spin()->range()->maximum) : QVariant();
    }
    QVariant minimumValue() const override {
        return spin()->range() ? QVariant(spin()->range()->minimum) : QVariant();
    }
    QVariant minimumStepSize() const override { return 1; }

  private:
    SpinButton* spin() const { return static_cast<SpinButton*>(widget()); }
    QLineEdit* buddy() const {
        const int id = spin()->buddyId();
        // Id 0 means no buddy and skips the lookup; a control that is not a line edit casts to
        // null, which callers must check for.
        return id != 0 ? qobject_cast<QLineEdit*>(findControl(spin()->parentWidget(), id))
                       : nullptr;
    }
    QString buddyText() const {
        const QLineEdit* edit = buddy();
        return edit != nullptr ? edit->text() : QString();
    }
};

}  // namespace

QAccessibleInterface* spinButtonAccessibleFactory(const QString& className, QObject* object) {
    auto* spin = qobject_cast<SpinButton*>(object);
    // Qt offers a factory the object's class name and then its base class names, so only the exact
    // name is answered; null lets other factories try.
    if (spin == nullptr || className != QLatin1String(SpinButton::staticMetaObject.className()))
        return nullptr;
    return new SpinButtonAccessible(spin);
}

}  // namespace controls
