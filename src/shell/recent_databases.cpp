/*
 * Keeps a short list of paths in numbered settings keys. Adding and removing both read the stored
 * list, build a new one in memory and hand the pair to one writer, which passes on all places
 * together, or nothing when the list is unchanged.
 */
#include "shell/recent_databases.h"

#include <algorithm>

namespace shell {
namespace {

// Places count from 0, keys from 1: place 0 is RecentDB1.
std::string keyOf(int place) {
    return "RecentDB" + std::to_string(place + 1);
}

bool store(platform::Profile& profile, const std::vector<std::string>& before,
           const std::vector<std::string>& after) {
    if (after == before) {
        return true;
    }
    std::vector<platform::Profile::KeyValue> values;
    for (int place = 0; place < kRecentDatabaseCount; ++place) {
        const auto at = static_cast<std::size_t>(place);
        // Places past the end are written as "", or a path dropped from the list would come back
        // from its old key.
        values.emplace_back(keyOf(place), at < after.size() ? after[at] : std::string());
    }
    return profile.writeStrings(values);
}

}  // namespace

std::vector<std::string> recentDatabases(const platform::Profile& profile) {
    std::vector<std::string> paths;
    for (int place = 0; place < kRecentDatabaseCount; ++place) {
        std::string path = profile.getString(keyOf(place), "", 4096);
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

bool addRecentDatabase(platform::Profile& profile, const std::string& path) {
    const std::vector<std::string> before = recentDatabases(profile);
    std::vector<std::string> after{path};
    for (const std::string& older : before) {
        // With A, B, C, D stored, adding C gives C, A, B, D; adding E gives E, A, B, C.
        if (older != path && after.size() < kRecentDatabaseCount) {
            after.push_back(older);
        }
    }
    return store(profile, before, after);
}

bool removeRecentDatabase(platform::Profile& profile, const std::string& path) {
    const std::vector<std::string> before = recentDatabases(profile);
    std::vector<std::string> after = before;
    std::erase(after, path);
    return store(profile, before, after);
}

}  // namespace shell
