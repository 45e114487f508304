// The type names dialog TYPES, "Type Name Maintenance".
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "options/type_name_maintenance.h"

namespace options {

class TypeNamesDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kListId = 158;
    static constexpr int kNameId = 159;

    TypeNamesDialog(data::TypeNames& table, platform::Profile& profile, platform::Prompts& prompts,
                    QWidget* owner);

    QListWidget* nameList() const { return m_list; }
    QLineEdit* nameEdit() const { return m_name; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* renameButton() const { return m_rename; }
    QPushButton* doneButton() const { return m_done; }

  public slots:
    // Esc does nothing here: the dialog only ends with Done or by closing it.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void fillList();
    void updateButtons();
    void add();
    void rename();
    void changed(TypeChange change);

    data::TypeNames& m_table;
    platform::Profile& m_profile;
    platform::Prompts& m_prompts;
    QListWidget* m_list;
    QLineEdit* m_name;
    QPushButton* m_add;
    QPushButton* m_rename;
    QPushButton* m_done;
};

}  // namespace options
