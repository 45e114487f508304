// What one user keeps about the jokes of one database, apart from the
// database (which others may share and which must not change when a joke is
// merely read): the jokes told, and the favourites. Both live in the user's
// state folder (platform::stateFolder), in files named after the database's
// complete path.
//
// A joke is known by a key made from its title and text, not by its number:
// a pack that renumbers the jokes changes nothing, and a joke whose words
// changed counts as new. Every change is made under the file's lock on what
// the file holds then (so that two running programs lose nothing of each
// other's) and written crash-safe beside it and renamed over it. A lost or
// damaged file loses only what it held: unreadable lines are passed over.
//
// A state file: a comment line naming the database, then one key a line as
// sixteen hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/joke_record.h"

namespace data {

using JokeKey = std::uint64_t;

// The key of a joke with this title (without its padding) and text, both UTF-8.
JokeKey jokeKey(std::string_view title, std::string_view text);
// The key of the joke on the table's current record.
JokeKey jokeKeyOf(const xbase::Table& table, const JokeFields& fields);

// A set of joke keys kept in one file.
class JokeMarks {
  public:
    // path empty: kept in memory only (no state folder can be made).
    JokeMarks(std::string path, std::string databasePath);

    const std::string& path() const { return m_path; }
    // Reads the file again, for what another program changed meanwhile.
    void reload();

    bool contains(JokeKey key) const { return m_keys.count(key) != 0; }
    std::size_t size() const { return m_keys.size(); }

    // Each change applies to what the file holds at that moment and writes
    // it back. False when it could not be written: the change then holds
    // for this program until it ends.
    bool add(JokeKey key) { return change({key}, {}, false); }
    bool add(const std::vector<JokeKey>& keys) { return change(keys, {}, false); }
    bool remove(JokeKey key) { return change({}, {key}, false); }
    bool remove(const std::vector<JokeKey>& keys) { return change({}, keys, false); }
    bool clear() { return change({}, {}, true); }

  private:
    bool change(const std::vector<JokeKey>& added, const std::vector<JokeKey>& removed,
                bool clearAll);
    void readFile();
    std::string fileText() const;

    std::string m_path;
    std::string m_databasePath;
    std::unordered_set<JokeKey> m_keys;
};

// The two sets of one database for the current user.
struct JokeState {
    explicit JokeState(const std::string& databasePath);
    std::string databasePath;  // complete, as the files are named after it
    JokeMarks told;
    JokeMarks favourites;

    void reload() {
        told.reload();
        favourites.reload();
    }
};

// The state files' path without extension for a database: the state folder,
// the database's file name and a hash of its complete path.
std::string jokeStateBase(const std::string& databasePath);

// A file name for what the program keeps about one database elsewhere: the
// letters of its file name and a hash of its complete path ("jokes-0123...").
std::string databaseFileKey(const std::string& databasePath);

}  // namespace data
