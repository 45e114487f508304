#include "options/type_name_maintenance.h"

#include <algorithm>

#include "options/option_texts.h"
#include "platform/case_fold.h"
#include "platform/code_page.h"

namespace options {

namespace {

// The name as the settings file will give it back: the profile trims
// values and the table keeps at most 255 characters, so the duplicate
// check must look at that form.
std::string storedForm(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string();
    const auto last = name.find_last_not_of(" \t");
    return platform::firstCharacters(name.substr(first, last - first + 1), kTypeNameChars);
}

bool exists(const data::TypeNames& table, const std::string& name) {
    for (int i = 0; i < table.count(); ++i)
        if (!table.isEmpty(i) && table.name(i) == name) return true;
    return false;
}

std::string typeKey(int index) {
    return "Type" + std::to_string(index);
}

TypeChange stored(bool written, data::TypeNames& table, platform::Profile& profile,
                  platform::Prompts& prompts) {
    // Reload even after a failed write: the table then shows what the file holds.
    table.loadTypeNames();
    if (written) return TypeChange::Stored;
    reportWriteFailure(prompts, profile.filePath());
    return TypeChange::WriteFailed;
}

}  // namespace

std::vector<std::string> listedTypeNames(const data::TypeNames& table) {
    std::vector<std::string> names;
    for (int i = 0; i < table.count(); ++i)
        if (!table.isEmpty(i) && table.name(i) != "Reserved") names.push_back(table.name(i));
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = platform::compareIgnoringCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

TypeButtons typeButtonsFor(bool nameEmpty, bool hasSelection) {
    if (nameEmpty) return TypeButtons{false, false, kDoneId};
    return TypeButtons{true, hasSelection, kAddId};
}

TypeChange addTypeName(std::string_view typed, data::TypeNames& table, platform::Profile& profile,
                       platform::Prompts& prompts) {
    const std::string name = storedForm(typed);
    if (name.empty()) return TypeChange::Unchanged;
    if (exists(table, name)) {
        plainErrorBox(prompts, kDuplicateTypeText);
        return TypeChange::Duplicate;
    }
    const int count = table.count();
    int target = count;
    for (int i = 0; i < count; ++i) {
        if (table.isEmpty(i)) {
            target = i;
            break;
        }
    }
    if (target >= data::TypeNames::kCapacity) {
        plainErrorBox(prompts, kTypeTableFullText);
        return TypeChange::TableFull;
    }
    bool written = profile.writeString(typeKey(target), name);
    if (written && target == count) written = profile.writeInt("NumTypes", count + 1);
    return stored(written, table, profile, prompts);
}

TypeChange renameTypeName(std::string_view selected, std::string_view typed, data::TypeNames& table,
                          platform::Profile& profile, platform::Prompts& prompts) {
    const std::string name = storedForm(typed);
    if (name.empty()) return TypeChange::Unchanged;
    if (exists(table, name)) {
        plainErrorBox(prompts, kDuplicateTypeText);
        return TypeChange::Duplicate;
    }
    if (selected.empty()) return TypeChange::Unchanged;
    const int target = table.indexOfName(selected);
    if (target < 0) return TypeChange::Unchanged;
    return stored(profile.writeString(typeKey(target), name), table, profile, prompts);
}

}  // namespace options
