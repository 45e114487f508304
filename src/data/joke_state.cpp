/*
 * Turns jokes into 64-bit keys and keeps sets of such keys in text files named after a database's
 * path. A key comes from a table record or from two UTF-8 strings through one chained FNV-1a hash.
 * A set lives in memory; a change reads its file again under a lock, alters the set and writes it
 * back sorted. The same hash serves joke keys and file names, so altering it would cut users off
 * from the marks they have saved.
 */
#include "data/joke_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "data/table_text.h"
#include "platform/file_replacement.h"
#include "platform/paths.h"

namespace data {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// The running hash is a parameter so that calls can be chained: hashing "a" and passing the result
// on with "b" equals hashing "ab".
std::uint64_t fnv1a(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and
        // keys would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Leading zeros are kept because parseKey takes only lines of exactly sixteen digits: 255 becomes
// 00000000000000ff.
std::string hex16(std::uint64_t value) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// On false, key may already hold the digits read so far, so callers may use it only after true.
bool parseKey(std::string_view line, JokeKey& key) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() != 16) return false;
    key = 0;
    for (const char c : line) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        // Each digit takes four bits, so sixteen of them fill the key exactly and none is shifted
        // out.
        key = key << 4 | static_cast<JokeKey>(digit);
    }
    return true;
}

// Letters, digits and a few marks of the database's name, for a file name
// that a person looking into the folder recognises.
std::string fileNamePart(const std::string& name) {
    std::string part;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        // This goes byte by byte: a letter of two UTF-8 bytes becomes two underscores, and the cut
        // at 40 below cannot split a character.
        part += plain ? c : '_';
    }
    return part.substr(0, 40);
}

std::string completeDatabasePath(const std::string& databasePath) {
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist, so a database not yet written
    // gets a complete path too.
    const fs::path canonical =
        fs::weakly_canonical(fs::absolute(platform::fileSystemPath(databasePath), error), error);
    return error ? platform::completePath(databasePath) : platform::utf8Path(canonical);
}

// The state folder, made (for this user alone) when missing; false when it cannot be.
bool makeFolderOf(const std::string& path) {
    std::error_code error;
    const fs::path folder = platform::fileSystemPath(path).parent_path();
    // create_directories returns false for a folder that already exists, so that case has to be
    // answered first.
    if (fs::is_directory(folder, error)) return true;
    if (!fs::create_directories(folder, error)) return false;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

}  // namespace

JokeKey jokeKey(std::string_view title, std::string_view text) {
    std::uint64_t hash = fnv1a(kFnvOffset, withoutTrailingBlanks(title));
    // The zero byte parts title from text, so that "ab" with "c" and "a" with "bc" hash
    // differently. The length 1 is needed: a view made from the literal alone would be empty.
    hash = fnv1a(hash, std::string_view("\0", 1));
    return fnv1a(hash, text);
}

// ASCII reads the same in every code page a table may have: its bytes are
// hashed as they lie, without a conversion, as most jokes are.
JokeKey jokeKeyOf(const xbase::Table& table, const JokeFields& fields) {
    const std::string title = table.readString(fields.titl);
    std::string spare;
    const std::string_view text = storedText(table, fields.text, spare);
    const auto ascii = [](std::string_view bytes) {
        return std::all_of(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(title) && ascii(text)) return jokeKey(title, text);
    return jokeKey(fromTableText(&table, title), fromTableText(&table, text));
}

JokeMarks::JokeMarks(std::string path, std::string databasePath)
    : m_path(std::move(path)), m_databasePath(std::move(databasePath)) {
    readFile();
}

void JokeMarks::reload() {
    if (m_path.empty()) return;
    readFile();
}

void JokeMarks::readFile() {
    if (m_path.empty()) return;
    std::ifstream in(platform::fileSystemPath(m_path), std::ios::binary);
    if (!in) {
        // A missing file is an empty set; one that cannot be read changes nothing.
        std::error_code error;
        if (!fs::exists(platform::fileSystemPath(m_path), error)) m_keys.clear();
        return;
    }
    std::unordered_set<JokeKey> keys;
    std::string line;
    JokeKey key = 0;
    while (std::getline(in, line)) {
        // The heading begins with '#', which is no hexadecimal digit, so it is passed over like a
        // damaged line. A key listed twice is held once.
        if (parseKey(line, key)) keys.insert(key);
    }
    m_keys = std::move(keys);
}

std::string JokeMarks::fileText() const {
    // The hash set has no fixed order; sorting makes the same set always give the same file.
    std::vector<JokeKey> sorted(m_keys.begin(), m_keys.end());
    std::sort(sorted.begin(), sorted.end());
    std::string text = "# Jestwell: " + m_databasePath + "\n";
    // A key takes 17 bytes: sixteen digits and the line feed.
    text.reserve(text.size() + sorted.size() * 17);
    for (const JokeKey key : sorted) {
        text += hex16(key);
        text += '\n';
    }
    return text;
}

bool JokeMarks::change(const std::vector<JokeKey>& added, const std::vector<JokeKey>& removed,
                       bool clearAll) {
    // Additions come last, so a key in both lists ends up in the set.
    const auto apply = [&] {
        if (clearAll) m_keys.clear();
        for (const JokeKey key : removed) m_keys.erase(key);
        m_keys.insert(added.begin(), added.end());
    };
    if (m_path.empty() || !makeFolderOf(m_path)) {
        apply();
        return false;
    }
    // The lock is a file of its own because m_path itself is replaced by the write. It is held
    // until the return, which makes reading, changing and writing one step for programs that take
    // the same lock.
    const platform::FileLock lock(m_path + ".lock");
    readFile();
    apply();
    return lock.locked() && platform::replaceFile(m_path, fileText());
}

// The members are initialised in the order of their declaration: databasePath must stay declared
// before the two sets, whose paths are made from it.
JokeState::JokeState(const std::string& path)
    : databasePath(completeDatabasePath(path)),
      told(jokeStateBase(databasePath) + ".told", databasePath),
      favourites(jokeStateBase(databasePath) + ".favourites", databasePath) {}

std::string jokeStateBase(const std::string& databasePath) {
    return platform::stateFolder() + "/" + databaseFileKey(databasePath);
}

// The hash covers the complete path, so databases of the same name in different folders get
// different keys.
std::string databaseFileKey(const std::string& databasePath) {
    const std::string complete = completeDatabasePath(databasePath);
    const std::string stem = platform::utf8Path(platform::fileSystemPath(complete).stem());
    return fileNamePart(stem) + "-" + hex16(fnv1a(kFnvOffset, complete));
}

}  // namespace data
