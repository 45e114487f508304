/*
 * Decides what the type name dialog lists and enables, and passes its changes on to the type-name
 * table. Add and rename both run through told(), which turns an outcome into a message and hands
 * it back for the dialog to act on.
 */
#include "options/type_name_maintenance.h"

#include <algorithm>

#include "options/option_texts.h"
#include "platform/case_fold.h"

namespace options {

namespace {

// Outcomes without a line here, such as Stored, pass through silently.
TypeChange told(TypeChange change, const platform::Profile& profile, platform::Prompts& prompts) {
    if (change == TypeChange::Duplicate) plainErrorBox(prompts, kDuplicateTypeText);
    if (change == TypeChange::TableFull) plainErrorBox(prompts, kTypeTableFullText);
    if (change == TypeChange::LineBreak) plainErrorBox(prompts, kTypeLineBreakText);
    if (change == TypeChange::WriteFailed) reportWriteFailure(prompts, profile.filePath());
    return change;
}

}  // namespace

std::vector<std::string> listedTypeNames(const data::TypeNames& table) {
    std::vector<std::string> names;
    for (int i = 0; i < table.count(); ++i)
        if (!table.isEmpty(i) && table.name(i) != "Reserved") names.push_back(table.name(i));
    // Names equal but for case are ordered by their bytes: "pun", "animal", "Pun" become "animal",
    // "Pun", "pun".
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = platform::compareIgnoringCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// An empty name disables Rename even when a type is selected.
TypeButtons typeButtonsFor(bool nameEmpty, bool hasSelection) {
    if (nameEmpty) return TypeButtons{false, false, kDoneId};
    return TypeButtons{true, hasSelection, kAddId};
}

TypeChange addTypeName(std::string_view typed, data::TypeNames& table, platform::Profile& profile,
                       platform::Prompts& prompts) {
    // The table takes a list of names, so the single name is wrapped in one.
    return told(table.addNames({std::string(typed)}), profile, prompts);
}

TypeChange renameTypeName(std::string_view selected, std::string_view typed, data::TypeNames& table,
                          platform::Profile& profile, platform::Prompts& prompts) {
    return told(table.renameName(selected, typed), profile, prompts);
}

}  // namespace options
