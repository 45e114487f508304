// Type name maintenance: adding and renaming the joke type names kept in
// the settings file as Type0, Type1, ... and NumTypes. What the dialog
// lists, which buttons it enables, and what Add and Rename store, apart
// from the dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/type_names.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/translation.h"

namespace options {

inline constexpr char kDuplicateTypeText[] =
    JESTWELL_TRANSLATABLE("options::texts", "Cannot create a Type with a duplicate name!");
inline constexpr char kTypeLineBreakText[] = JESTWELL_TRANSLATABLE(
    "options::texts", "Cannot create a Type: a type name is one line, without line breaks.");
inline constexpr char kTypeTableFullText[] = JESTWELL_TRANSLATABLE(
    "options::texts",
    "Cannot create a Type: the list of type names is full (1024 names). Rename an existing "
    "name instead.");
// The longest name the type-name table keeps.
inline constexpr std::size_t kTypeNameChars = data::TypeNames::kNameBuffer - 1;

// The names the list shows: every entry except empty ones and those named
// exactly "Reserved", sorted as a sorted list box sorts (letter case
// ignored first, then deciding ties).
std::vector<std::string> listedTypeNames(const data::TypeNames& table);

inline constexpr int kDoneId = 1;
inline constexpr int kAddId = 161;
inline constexpr int kRenameId = 162;

struct TypeButtons {
    bool addEnabled = false;
    bool renameEnabled = false;
    int defaultId = kDoneId;  // the button Enter presses
};
// While a name is typed, Enter adds it; Rename also needs a selected name.
TypeButtons typeButtonsFor(bool nameEmpty, bool hasSelection);

// What a change did (see data::TypeNames::Change); a duplicate, a full
// table and a failed write are told in a message.
using TypeChange = data::TypeNames::Change;

// Add: the name goes to the first empty entry, else after the last one
// (NumTypes grows by one). Reloads the table after a change.
TypeChange addTypeName(std::string_view name, data::TypeNames& table, platform::Profile& profile,
                       platform::Prompts& prompts);
// Rename: the entry whose name is `selected` gets `name`; its index (and so
// every joke's type) stays. Reloads the table after a change.
TypeChange renameTypeName(std::string_view selected, std::string_view name, data::TypeNames& table,
                          platform::Profile& profile, platform::Prompts& prompts);

}  // namespace options
