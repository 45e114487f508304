// The Joke Search dialog (JOKE_SRCH): five rows of "field contains text"
// and two type lists, working directly on the joke list's search criteria.
#pragma once

#include <QDialog>
#include <array>

#include "data/joke_list.h"
#include "data/table_text.h"
#include "data/type_names.h"
#include "platform/prompts.h"
#include "shell/search_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell {

class SearchDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kIdFieldList = 200;  // 200..204
    static constexpr int kIdText = 210;       // 210..214
    static constexpr int kIdTypeList = 220;   // 220, 221
    static constexpr int kIdSearch = 1;
    static constexpr int kIdClear = 133;
    static constexpr int kIdCancel = 2;

    // REQUIRES: list, typeNames and prompts outlive the dialog.
    SearchDialog(data::JokeList& list, const data::TypeNames& typeNames, platform::Prompts& prompts,
                 QWidget* parent = nullptr);

    // The dialog's buttons by id, as a test or the keyboard presses them.
    void command(int id);

    // The form as the controls show it now.
    SearchForm form() const;

  private:
    // A text as the open joke table holds it; the criteria keep table text.
    data::TableText tableText(const QString& text) const;
    void showForm(const SearchForm& form);
    void search();
    void clear();

    data::JokeList& m_list;
    const data::TypeNames& m_typeNames;
    platform::Prompts& m_prompts;
    std::array<QComboBox*, SearchForm::kRows> m_fields{};
    std::array<QLineEdit*, SearchForm::kRows> m_texts{};
    std::array<QComboBox*, SearchForm::kTypeLists> m_types{};
    QCheckBox* m_favourites = nullptr;
};

}  // namespace shell
