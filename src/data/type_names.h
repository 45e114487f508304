// The type-name table: the names a joke's TYPE number stands for, kept in
// the settings file as NumTypes and Type0, Type1, ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"

namespace data {

class TypeNames {
  public:
    // Room for this many entries; a larger NumTypes is read as this many.
    static constexpr int kCapacity = 1024;
    // Names are read through a buffer of this size (so at most 255 characters).
    static constexpr std::size_t kNameBuffer = 256;
    static constexpr int kDefaultCount = 25;

    explicit TypeNames(platform::Profile& profile) : m_profile(profile) {}

    // Drops every name held, then reads NumTypes and the names again. A
    // missing NumTypes marks the first run: it writes NumTypes = 25 and the
    // default names Type0 ... Type24 first. A missing TypeN key gives
    // "Undefined"; a key present but blank leaves entry N empty.
    void loadTypeNames();
    // Releases every name (at shutdown); the count becomes 0.
    void clear() { m_names.clear(); }

    // The shown name of a TYPE value: the entry's name, or "Unknown" when the
    // value is out of range or names an empty entry. "Reserved" shows as such.
    std::string typeNameOf(long type) const;

    int count() const { return static_cast<int>(m_names.size()); }
    // The entry's name; empty for an empty entry or an index out of range.
    const std::string& name(int index) const;
    bool isEmpty(int index) const { return name(index).empty(); }

    // Whether entry index belongs in the lists the user picks a type from:
    // not empty and not named "Reserved".
    bool isPickable(int index) const;
    // The pickable entries' indexes, in table order.
    std::vector<int> pickList() const;

    // The entry a name stands for: the first whose name equals it exactly,
    // else the first that differs from it only in letter case ("pun" for
    // "Pun", in every script). Blanks around name count for nothing; empty
    // entries never match. -1 when none does.
    int indexOfName(std::string_view name) const;
    // The same among the pickable entries: what a type named by the user
    // (a search, the companion's --type) stands for.
    int pickableIndexOfName(std::string_view name) const;

    // What names are compared by: trimmed of blanks, letter case folded.
    static std::string matchKey(std::string_view name);
    // A name as the settings file gives it back once written: trimmed, cut
    // to the characters a name keeps. Empty for a name of blanks only.
    static std::string storedForm(std::string_view name);

    // Adding and renaming, as Type Name Maintenance does; each change is one
    // replacement of the settings file and reloads the table after it.
    enum class Change {
        Stored,      // written and the table reloaded
        Duplicate,   // a name that differs only in letter case exists: nothing stored
        TableFull,   // no room for another name: nothing stored
        Unchanged,   // nothing to do (a name of blanks only, no name to rename)
        LineBreak,   // a name holding a line break or NUL, which no line of the
                     // settings file can hold: nothing stored
        WriteFailed  // the settings file could not be written
    };
    // Each name goes to the first empty entry, else after the last one
    // (NumTypes grows). All are stored or none.
    Change addNames(const std::vector<std::string>& names);
    // The entry named `old` gets `name`; its index (and so every joke's
    // type) stays. A new name that differs from the old one only in letter
    // case is no duplicate.
    Change renameName(std::string_view old, std::string_view name);

    // The names written on the first run, Type0 first.
    static const std::vector<std::string>& defaultNames();

  private:
    int firstMatch(std::string_view name, bool pickableOnly) const;

    platform::Profile& m_profile;
    std::vector<std::string> m_names;  // an empty string is an empty entry
};

}  // namespace data
