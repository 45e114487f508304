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

    // The first entry whose name equals name exactly; empty entries never
    // match. -1 when none does.
    int indexOfName(std::string_view name) const;

    // The names written on the first run, Type0 first.
    static const std::vector<std::string>& defaultNames();

  private:
    platform::Profile& m_profile;
    std::vector<std::string> m_names;  // an empty string is an empty entry
};

}  // namespace data
