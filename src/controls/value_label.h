// ValueLabel: a label that shows a value under a name of its own, such as
// the editor's joke number. A plain label named for assistive technology
// ("Number") hides what it shows; this one reports its text as its value,
// so a screen reader says "Number, 12".
#pragma once

#include <QLabel>

namespace controls {

class ValueLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ValueLabel(QWidget* parent = nullptr);
    // Shows text and tells assistive technology that the value changed.
    void setValueText(const QString& text);
};

}  // namespace controls
