// What the working copies and Save share on every system: names, the
// folder, and the messages for failed copies.
#include "data/database_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "data/data_texts.h"
#include "platform/paths.h"

namespace data {

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    if (last == '/' || last == platform::kPathSeparator) return folder + name;
    return folder + platform::kPathSeparator + name;
}

bool isWorkingCopyName(std::string_view name) {
    // "jwl" + 1 to 5 digits + ".dbf": only names this program makes.
    if (name.size() < 8 || name.compare(0, 3, "jwl") != 0) return false;
    if (name.compare(name.size() - 4, 4, ".dbf") != 0) return false;
    const std::string_view digits = name.substr(3, name.size() - 7);
    return !digits.empty() && digits.size() <= 5 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string workingCopyFolder() {
    // Made complete once, so that the working copy stays found whatever the
    // current folder becomes later (TEMP and TMP are often unset on Linux).
    const std::string folder = platform::temporaryFolder();
    if (folder == ".") return platform::currentFolder();
    return platform::completePath(folder);
}

std::string workingCopyPath(const std::string& folder, int number, std::string_view extension) {
    std::string name = "jwl" + std::to_string(number) + ".";
    name += extension;
    return pathInFolder(folder, name);
}

const std::string& WorkingCopy::path(std::string_view extension) const {
    return extension == "dbt" ? m_dbtPath : m_dbfPath;
}

void replaceExtension(std::string& path, std::string_view extension) {
    if (path.size() < 3) {
        path += extension;
        return;
    }
    if (extension.size() != 3) {
        path.replace(path.size() - 3, 3, extension);
        return;
    }
    // In capitals when the replaced characters are capitals, as the engine
    // pairs JOKES.DBF with JOKES.DBT (a case-sensitive file system would
    // otherwise look for JOKES.dbt); else as given. Characters that already
    // are the extension stay as the name has them: Jokes.Dbf is that file,
    // not Jokes.dbf.
    const std::string_view replaced = std::string_view(path).substr(path.size() - 3);
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (std::equal(replaced.begin(), replaced.end(), extension.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); })) {
        return;
    }
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const bool capitals = std::none_of(replaced.begin(), replaced.end(), isLower) &&
                          std::any_of(replaced.begin(), replaced.end(), isUpper);
    std::string wanted(extension);
    if (capitals) {
        for (char& c : wanted) {
            if (isLower(c)) c = static_cast<char>(c - 'a' + 'A');
        }
    }
    path.replace(path.size() - 3, 3, wanted);
}

namespace {

// Both names take the extension, then `copy` copies from one to the other;
// a failure is reported.
template <typename Copy>
bool copyWithExtension(std::string& from, std::string& to, std::string_view extension,
                       platform::Prompts& prompts, Copy copy) {
    replaceExtension(from, extension);
    replaceExtension(to, extension);
    errno = 0;
    const CopyOutcome outcome = copy();
    const int systemError = errno;
    reportCopyFailure(prompts, outcome, outcome == CopyOutcome::SourceUnreadable ? from : to,
                      systemError);
    return outcome == CopyOutcome::Copied;
}

}  // namespace

bool copyDatabaseFile(std::string& from, std::string& to, std::string_view extension,
                      WorkingCopy& into, platform::Prompts& prompts) {
    return copyWithExtension(from, to, extension, prompts,
                             [&] { return into.fill(extension, from); });
}

bool copyDatabaseFile(std::string& from, std::string& to, std::string_view extension,
                      StagedReplacement& into, platform::Prompts& prompts) {
    return copyWithExtension(from, to, extension, prompts, [&] { return into.stage(from, to); });
}

namespace {

// Why a copy failed, as far as the file system tells: what is at the source,
// whether the target's folder is there, else the system's own reason.
std::string copyFailureReason(CopyOutcome outcome, const std::string& path, int systemError) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (outcome == CopyOutcome::SourceUnreadable) {
        const fs::file_status status = fs::status(path, error);
        if (status.type() == fs::file_type::not_found) return "there is no such file";
        if (status.type() == fs::file_type::directory) return "it is a folder";
        if (!error && status.type() != fs::file_type::regular) return "it is not a plain file";
    } else {
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, error)) {
            return "the folder " + folder.string() + " does not exist";
        }
    }
    if (systemError != 0) return std::generic_category().message(systemError);
    return {};
}

}  // namespace

void reportCopyFailure(platform::Prompts& prompts, CopyOutcome outcome, const std::string& path,
                       int systemError) {
    if (outcome == CopyOutcome::Copied) return;
    std::string text = outcome == CopyOutcome::SourceUnreadable
                           ? texts::unableToOpenFile()
                           : texts::unableToCreateTemporaryFile();
    if (!path.empty()) {
        // The text alone leaves the user guessing which file and why.
        const std::string reason = copyFailureReason(outcome, path, systemError);
        text += "\n\n" + path + (reason.empty() ? "" : ": " + reason) + ".";
    }
    prompts.errorBox(text);
}

}  // namespace data
