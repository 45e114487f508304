// What the Joke Search dialog shows and stores, apart from its widgets: the
// rows and type lists filled from the search criteria, and the rules by
// which Search writes them back.
#pragma once

#include <QtGlobal>
#include <array>
#include <string>
#include <vector>

#include "data/joke_list.h"
#include "data/type_names.h"

namespace shell {

// The field lists' items; a row's field index is the item's position.
inline constexpr const char* kSearchFieldItems[3] = {
    QT_TRANSLATE_NOOP("shell::SearchDialog", "Joke"),
    QT_TRANSLATE_NOOP("shell::SearchDialog", "Memo"),
    QT_TRANSLATE_NOOP("shell::SearchDialog", "Title")};
// Texts are cut to this many characters when they are read.
inline constexpr int kSearchTextLimit = 255;

struct SearchForm {
    static constexpr int kRows = data::SearchCriteria::kTextCount;
    static constexpr int kTypeLists = data::SearchCriteria::kTypeCount;
    std::array<std::string, kRows> texts{};             // table text (Windows-1252)
    std::array<int, kRows> fields{-1, -1, -1, -1, -1};  // -1: no field selected
    std::array<std::string, kTypeLists> typeTexts{};    // the type list's text; empty: none
    bool favouritesOnly = false;
};

// The names the type lists offer, in table order: every entry that is not
// empty and not named "Reserved".
std::vector<std::string> searchTypeItems(const data::TypeNames& typeNames);

// The form as the dialog opens: each text criterion that has text shows its
// field and text; a type criterion shows its type's name, or nothing when
// that name is not among the items.
SearchForm searchFormFrom(const data::SearchCriteria& criteria, const data::TypeNames& typeNames);

// Search: stores the rows from the first on. A row with text but no field
// stops there and gives that row's index: its criterion is left without
// text, the rows above keep what was just stored, the rows below and the
// types are not touched. Otherwise gives -1 after storing the type lists (an
// empty type text keeps its criterion, any other becomes the first pickable
// entry of that name, -1 when none has it) and favourites only.
int storeSearchForm(const SearchForm& form, data::SearchCriteria& criteria,
                    const data::TypeNames& typeNames);

}  // namespace shell
