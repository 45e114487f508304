// Find Duplicates: the groups of jokes told twice (data/duplicates.h) in a
// list, the jokes of the chosen group side by side, each with a Delete box
// (every copy but the lowest number checked to begin with), and Delete
// Checked, which deletes them as one step that Undo takes back.
#pragma once

#include <QDialog>
#include <set>
#include <vector>

#include "data/duplicates.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;

namespace data {
class JokeList;
class OpenDatabase;
}  // namespace data
namespace platform {
class Prompts;
}

namespace shell {

class DuplicatesDialog : public QDialog {
    Q_OBJECT

  public:
    // REQUIRES: database, list and prompts outlive the dialog.
    DuplicatesDialog(data::OpenDatabase& database, data::JokeList& list, platform::Prompts& prompts,
                     QWidget* parent = nullptr);

    const std::vector<data::DuplicateGroup>& groups() const { return m_groups; }
    // The jokes Delete Checked would delete, lowest first.
    std::vector<long> checked() const { return {m_checked.begin(), m_checked.end()}; }
    // Looks again, with or without near copies as the box says.
    void find();
    void deleteChecked();

  private:
    void showGroup(int index);
    void updateButtons();

    data::OpenDatabase& m_database;
    data::JokeList& m_list;
    platform::Prompts& m_prompts;
    std::vector<data::DuplicateGroup> m_groups;
    std::set<long> m_checked;
    QCheckBox* m_near;
    QListWidget* m_groupList;
    QWidget* m_side;  // the jokes of the group, side by side
    QHBoxLayout* m_sideLayout;
    QLabel* m_summary;
    QPushButton* m_delete;
};

}  // namespace shell
