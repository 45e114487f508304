// The four databases opened last, most recent first, kept in the settings
// file (RecentDB1 to RecentDB4) so that File offers them at the next start.
// The settings file never loses a key: a place left free holds "".
#pragma once

#include <string>
#include <vector>

#include "platform/profile.h"

namespace shell {

inline constexpr int kRecentDatabaseCount = 4;

// The stored list, most recent first, without empty places or repeats.
std::vector<std::string> recentDatabases(const platform::Profile& profile);
// Puts path first, dropping its older place and the fifth entry. Writes
// only when the list changes; false when the settings file refused it.
bool addRecentDatabase(platform::Profile& profile, const std::string& path);
// Takes path off the list (it is not there any more).
bool removeRecentDatabase(platform::Profile& profile, const std::string& path);

}  // namespace shell
