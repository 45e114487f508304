// Two running copies of the program writing the one settings file at once.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <regex>
#include <sstream>

#include "platform/profile.h"
#include "test_support.h"

namespace platform {
namespace {

// Every line of a whole, untorn file: a section header or a complete value.
bool wellFormed(const std::string& text, std::string* badLine) {
    static const std::regex kLine(R"(\[VIREVE\]|Base=kept|([AB])(\d+)=value of \1\2 complete)");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!std::regex_match(line, kLine)) {
            *badLine = line;
            return false;
        }
    }
    return text.empty() || text.back() == '\n';
}

TEST(ProfileProcesses, ConcurrentWritersLoseNothingAndNeverTearTheFile) {
    test::TempFolder folder;
    const std::string path = folder.file("vireve.ini");
    Profile profile(path);
    ASSERT_TRUE(profile.writeString("Base", "kept"));

    constexpr int kKeys = 150;
    QProcess first;
    QProcess second;
    const QString writer = QStringLiteral(JESTWELL_PROFILE_WRITER);
    first.start(writer, {QString::fromStdString(path), "A", QString::number(kKeys)});
    second.start(writer, {QString::fromStdString(path), "B", QString::number(kKeys)});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(second.waitForStarted());

    // Read while they write: each read must see a whole file.
    int reads = 0;
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        std::string badLine;
        ASSERT_TRUE(wellFormed(test::readFile(path), &badLine)) << "torn line: " << badLine;
        ++reads;
        first.waitForFinished(1);
        second.waitForFinished(1);
    }
    ASSERT_EQ(first.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_GT(reads, 0);

    EXPECT_EQ(profile.getString("Base", "", 256), "kept");
    for (int i = 0; i < kKeys; ++i) {
        for (const char* prefix : {"A", "B"}) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(profile.getString(key, "lost", 256), "value of " + key + " complete");
        }
    }
}

}  // namespace
}  // namespace platform
