/*
 * Makes a label report its text to assistive technology as its value, and as its name too while it
 * has no name of its own. The first label constructed installs the factory that supplies this
 * interface.
 */
#include "controls/value_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace controls {

namespace {

class ValueLabelAccessible : public QAccessibleWidget {
  public:
    explicit ValueLabelAccessible(ValueLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const ValueLabel*>(widget());
        if (t == QAccessible::Value) return label->text();
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* valueLabelFactory(const QString& className, QObject* object) {
    auto* label = qobject_cast<ValueLabel*>(object);
    // Answers for this exact class name only; null leaves other classes to other factories.
    if (label == nullptr || className != QLatin1String(ValueLabel::staticMetaObject.className()))
        return nullptr;
    return new ValueLabelAccessible(label);
}

}  // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Markup in a value is shown literally.
    setTextFormat(Qt::PlainText);
}

void ValueLabel::setValueText(const QString& text) {
    // Set before the event, so a listener that asks back reads the new text.
    setText(text);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, text);
        QAccessible::updateAccessibility(&changed);
    }
}

}  // namespace controls
