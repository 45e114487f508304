/*
 * Loads the numbered type names from the profile into a vector and answers lookups on it by index
 * or by text. The table starts empty, so loadTypeNames has to run before a lookup can find
 * anything. The range check for int indexes sits in name, which isPickable and through it pickList
 * rely on; typeNameOf makes its own check because it takes a long.
 */
#include "data/type_names.h"

#include <algorithm>

namespace data {

namespace {

constexpr const char* kUnknown = "Unknown";
constexpr const char* kUndefined = "Undefined";
constexpr const char* kReserved = "Reserved";
// Also the default asked for when NumTypes is missing, so a stored -1 counts as a first run too.
constexpr int kFirstRun = -1;

std::string typeKey(int index) {
    return "Type" + std::to_string(index);
}

}  // namespace

const std::vector<std::string>& TypeNames::defaultNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names = {"Knock Knock", "Limerick",   "List",  "Other",
                                          "Pun",         "Ques & Ans", "Quote", "Story"};
        // Eight names are listed, so entries 8 to 24 become "Reserved"; loadTypeNames indexes all
        // 25.
        names.resize(kDefaultCount, kReserved);
        return names;
    }();
    return kNames;
}

void TypeNames::loadTypeNames() {
    m_names.clear();
    int count = m_profile.getInt("NumTypes", kFirstRun);
    const bool firstRun = count == kFirstRun;
    const auto& defaults = defaultNames();
    if (firstRun) {
        count = kDefaultCount;
        // One replacement of the file: a first run cut short never leaves
        // NumTypes without the names, which would read as "Undefined" for good.
        std::vector<platform::Profile::KeyValue> keys;
        keys.emplace_back("NumTypes", std::to_string(kDefaultCount));
        for (int i = 0; i < kDefaultCount; ++i) keys.emplace_back(typeKey(i), defaults[i]);
        m_profile.writeStrings(keys);
    }
    // A stored 5000 loads 1024 entries and a stored -5 loads none.
    count = std::clamp(count, 0, kCapacity);
    m_names.reserve(count);
    for (int i = 0; i < count; ++i) {
        // A first run whose writes were lost (a settings folder that cannot be
        // written) still gets the default names rather than 25 "Undefined".
        const std::string& fallback = firstRun ? defaults[i] : std::string(kUndefined);
        m_names.push_back(m_profile.getString(typeKey(i), fallback, kNameBuffer));
    }
}

std::string TypeNames::typeNameOf(long type) const {
    // The value is compared as a long before it is used as an index, so a huge one cannot wrap
    // into the table.
    if (type < 0 || type >= count() || m_names[type].empty()) return kUnknown;
    return m_names[type];
}

const std::string& TypeNames::name(int index) const {
    // Static because a reference is returned, which must still refer to a string after the call.
    static const std::string kNone;
    if (index < 0 || index >= count()) return kNone;
    return m_names[index];
}

bool TypeNames::isPickable(int index) const {
    const std::string& entry = name(index);
    return !entry.empty() && entry != kReserved;
}

std::vector<int> TypeNames::pickList() const {
    std::vector<int> indexes;
    for (int i = 0; i < count(); ++i) {
        if (isPickable(i)) indexes.push_back(i);
    }
    return indexes;
}

int TypeNames::indexOfName(std::string_view wanted) const {
    for (int i = 0; i < count(); ++i) {
        if (!m_names[i].empty() && m_names[i] == wanted) return i;
    }
    return -1;
}

}  // namespace data
