/*
 * Shows the installed dictionaries in a list and gives back the name of the selected one. Rows are
 * added in the order of m_installed and never sorted, and chosenName depends on that to turn a row
 * number into a dictionary. The dialog stores nothing itself.
 */
#include "dictionary_setup_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace spell {

DictionarySetupDialog::DictionarySetupDialog(std::vector<Dictionary> installed,
                                             const QString& current, QWidget* parent)
    : QDialog(parent), m_installed(std::move(installed)) {
    setObjectName(QStringLiteral("dictionarySetupDialog"));
    setWindowTitle(tr("Spelling Checker Setup"));

    auto* label = new QLabel(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("dictionaryList"));
    for (const Dictionary& d : m_installed) {
        auto* item = new QListWidgetItem(displayName(d), m_list);
        item->setToolTip(d.dicPath);
        if (d.name == current) m_list->setCurrentItem(item);
    }
    // When current is empty or no longer installed, the first row is selected so that OK still
    // yields a name.
    if (m_list->currentRow() < 0 && m_list->count() > 0) m_list->setCurrentRow(0);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (m_installed.empty()) {
        label->setText(
            tr("No Hunspell dictionary is installed. Install one (on Debian, for "
               "example, the package hunspell-en-us) or put a .aff and .dic pair into "
               "~/.local/share/hunspell."));
        label->setWordWrap(true);
        m_list->hide();
        // With nothing to choose, Cancel is the only button left to use.
        box->button(QDialogButtonBox::Ok)->setEnabled(false);
    } else {
        label->setText(tr("Check spelling with this &dictionary:"));
        // The buddy lets the label's shortcut letter move the focus to the list.
        label->setBuddy(m_list);
    }
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row, for instance by a double click, counts as OK.
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(box);
}

QString DictionarySetupDialog::chosenName() const {
    const int row = m_list->currentRow();
    // currentRow is -1 when no row is selected, as with an empty list.
    if (row < 0 || row >= static_cast<int>(m_installed.size())) return {};
    return m_installed[static_cast<std::size_t>(row)].name;
}

}  // namespace spell
