// The spelling checker's setup: which installed dictionary to check with.
#pragma once

#include <QDialog>
#include <vector>

#include "dictionaries.h"

class QListWidget;
class QLabel;

namespace spell {

class DictionarySetupDialog : public QDialog {
    Q_OBJECT

  public:
    DictionarySetupDialog(std::vector<Dictionary> installed, const QString& current,
                          QWidget* parent);
    // The name chosen; empty when nothing is installed.
    QString chosenName() const;

  private:
    std::vector<Dictionary> m_installed;
    QListWidget* m_list;
};

}  // namespace spell
