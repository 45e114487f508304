#include "data/type_names.h"

#include <algorithm>

#include "platform/case_fold.h"
#include "platform/code_page.h"
#include "platform/ini_text.h"
#include "platform/translation.h"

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

std::string_view trimmed(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

// The value that gives the name back: the settings file drops one pair of
// matching outer quotes as it reads a value, so a name in quotes (from an
// imported file) is written in one more pair.
std::string settingsValueOf(const std::string& name) {
    const bool quoted = name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
                        name.back() == name.front();
    return quoted ? '"' + name + '"' : name;
}

// Whether the settings file can keep the name as the value of one line.
bool fitsOneLine(std::string_view name) {
    return platform::ini::isWritable(typeKey(0), name);
}

}  // namespace

const std::vector<std::string>& TypeNames::defaultNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names = {JESTWELL_TRANSLATABLE("data::types", "Knock Knock"),
                                          JESTWELL_TRANSLATABLE("data::types", "Limerick"),
                                          JESTWELL_TRANSLATABLE("data::types", "List"),
                                          JESTWELL_TRANSLATABLE("data::types", "Other"),
                                          JESTWELL_TRANSLATABLE("data::types", "Pun"),
                                          JESTWELL_TRANSLATABLE("data::types", "Ques & Ans"),
                                          JESTWELL_TRANSLATABLE("data::types", "Quote"),
                                          JESTWELL_TRANSLATABLE("data::types", "Story")};
        names.resize(kDefaultCount, kReserved);
        return names;
    }();
    return kNames;
}

void TypeNames::loadTypeNames() {
    m_names.clear();
    int count = m_profile.getInt("NumTypes", kFirstRun);
    const bool firstRun = count == kFirstRun;
    // The names a first run writes are the user's data from then on, in
    // the language the program speaks to them.
    std::vector<std::string> defaults;
    for (const std::string& name : defaultNames()) {
        defaults.push_back(name == kReserved ? name
                                             : platform::translate("data::types", name.c_str()));
    }
    if (firstRun) {
        count = kDefaultCount;
        // One replacement of the file: a first run cut short never leaves
        // NumTypes without the names, which would read as "Undefined" for good.
        std::vector<platform::Profile::KeyValue> keys;
        keys.emplace_back("NumTypes", std::to_string(kDefaultCount));
        for (int i = 0; i < kDefaultCount; ++i) keys.emplace_back(typeKey(i), defaults[i]);
        m_profile.writeStrings(keys);
    }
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

std::string TypeNames::matchKey(std::string_view name) {
    return platform::foldCase(trimmed(name));
}

std::string TypeNames::storedForm(std::string_view name) {
    return platform::firstCharacters(trimmed(name), kNameBuffer - 1);
}

int TypeNames::firstMatch(std::string_view wanted, bool pickableOnly) const {
    wanted = trimmed(wanted);
    if (wanted.empty()) return -1;
    const auto candidate = [&](int i) {
        return pickableOnly ? isPickable(i) : !m_names[i].empty();
    };
    for (int i = 0; i < count(); ++i) {
        if (candidate(i) && m_names[i] == wanted) return i;
    }
    const std::string key = matchKey(wanted);
    for (int i = 0; i < count(); ++i) {
        if (candidate(i) && matchKey(m_names[i]) == key) return i;
    }
    return -1;
}

int TypeNames::indexOfName(std::string_view name) const {
    return firstMatch(name, false);
}

int TypeNames::pickableIndexOfName(std::string_view name) const {
    return firstMatch(name, true);
}

TypeNames::Change TypeNames::addNames(const std::vector<std::string>& typed) {
    std::vector<std::string> names = m_names;  // the table as it will be
    std::vector<platform::Profile::KeyValue> keys;
    for (const std::string& each : typed) {
        const std::string name = storedForm(each);
        if (name.empty()) continue;
        if (!fitsOneLine(name)) return Change::LineBreak;
        const std::string key = matchKey(name);
        for (const std::string& existing : names) {
            if (!existing.empty() && matchKey(existing) == key) return Change::Duplicate;
        }
        const auto empty = std::find(names.begin(), names.end(), std::string());
        const int target = static_cast<int>(empty - names.begin());
        if (target >= kCapacity) return Change::TableFull;
        if (empty == names.end()) {
            names.push_back(name);
        } else {
            *empty = name;
        }
        keys.emplace_back(typeKey(target), settingsValueOf(name));
    }
    if (keys.empty()) return Change::Unchanged;
    if (names.size() != m_names.size()) keys.emplace_back("NumTypes", std::to_string(names.size()));
    const bool written = m_profile.writeStrings(keys);
    // Reloaded after a failed write too: the table then shows what the file holds.
    loadTypeNames();
    return written ? Change::Stored : Change::WriteFailed;
}

TypeNames::Change TypeNames::renameName(std::string_view old, std::string_view typed) {
    const std::string name = storedForm(typed);
    if (name.empty()) return Change::Unchanged;
    if (!fitsOneLine(name)) return Change::LineBreak;
    const int target = indexOfName(old);
    const std::string key = matchKey(name);
    for (int i = 0; i < count(); ++i) {
        if (m_names[i].empty() || matchKey(m_names[i]) != key) continue;
        // Only the entry itself, written in other letters, may have the name.
        if (i != target || m_names[i] == name) return Change::Duplicate;
    }
    if (target < 0) return Change::Unchanged;
    const bool written = m_profile.writeString(typeKey(target), settingsValueOf(name));
    loadTypeNames();
    return written ? Change::Stored : Change::WriteFailed;
}

}  // namespace data
