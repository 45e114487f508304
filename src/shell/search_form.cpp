/*
 * Carries the search criteria into the dialog's form and back, without touching a widget. Types
 * travel as names rather than list positions: the offered list can skip entries, so a position in
 * it is not a type's index. Storing takes the text rows first and reaches the types and the
 * favourites flag only when no row was refused.
 */
#include "shell/search_form.h"

namespace shell {

std::vector<std::string> searchTypeItems(const data::TypeNames& typeNames) {
    std::vector<std::string> items;
    for (const int index : typeNames.pickList()) {
        items.push_back(typeNames.name(index));
    }
    return items;
}

SearchForm searchFormFrom(const data::SearchCriteria& criteria, const data::TypeNames& typeNames) {
    SearchForm form;
    for (int row = 0; row < SearchForm::kRows; ++row) {
        const data::TextCriterion& c = criteria.text[static_cast<std::size_t>(row)];
        if (c.text) {
            form.texts[static_cast<std::size_t>(row)] = *c.text;
            // A field index outside 0..2 becomes -1: a stored 3 shows as no field selected, and
            // storing that row unchanged is then refused.
            form.fields[static_cast<std::size_t>(row)] =
                c.field >= 0 && c.field <= 2 ? c.field : -1;
        }
    }
    for (int list = 0; list < SearchForm::kTypeLists; ++list) {
        const int type = criteria.types[static_cast<std::size_t>(list)];
        // A type that is not offered leaves the text empty, which storeSearchForm takes as "keep",
        // so such a criterion survives opening the dialog and searching.
        if (type >= 0 && typeNames.isPickable(type)) {
            form.typeTexts[static_cast<std::size_t>(list)] = typeNames.name(type);
        }
    }
    form.favouritesOnly = criteria.favouritesOnly;
    return form;
}

int storeSearchForm(const SearchForm& form, data::SearchCriteria& criteria,
                    const data::TypeNames& typeNames) {
    for (int row = 0; row < SearchForm::kRows; ++row) {
        data::TextCriterion& c = criteria.text[static_cast<std::size_t>(row)];
        // Cleared before the checks, so a refused row cannot keep its old text. If row 1 is
        // refused, row 0 is already new and rows 2 to 4 are still old.
        c.text.reset();
        std::string text = form.texts[static_cast<std::size_t>(row)];
        if (text.size() > static_cast<std::size_t>(kSearchTextLimit)) {
            text.resize(static_cast<std::size_t>(kSearchTextLimit));
        }
        if (text.empty()) {
            continue;  // the field index stays as it was
        }
        const int field = form.fields[static_cast<std::size_t>(row)];
        if (field < 0 || field > 2) {
            return row;
        }
        c.text = std::move(text);
        c.field = field;
    }
    for (int list = 0; list < SearchForm::kTypeLists; ++list) {
        const std::string& name = form.typeTexts[static_cast<std::size_t>(list)];
        if (name.empty()) {
            continue;
        }
        criteria.types[static_cast<std::size_t>(list)] = typeNames.pickableIndexOfName(name);
    }
    criteria.favouritesOnly = form.favouritesOnly;
    return -1;
}

}  // namespace shell
