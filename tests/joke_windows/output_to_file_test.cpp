/*
 * Exercises outputTextToFile from the file dialog to the bytes on disk, with scripted answers in
 * place of a user. Each test queues the dialog results and any message answers first, then makes
 * the call, and afterwards checks the outcome, the recorded requests and the file content. The
 * fold width comes from the LineLen entry of a profile kept in the same temporary folder as the
 * output. The failure cases also check that what was on disk before is still there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "checked_prompts.h"
#include "joke_windows/text_output.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

namespace joke_windows {
namespace {

using platform::Answer;

class OutputToFileTest : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }
    QByteArray read(const std::string& file) const {
        QFile f(QString::fromStdString(file));
        // A file that can't be opened gives a marker text, so a comparison can tell it from an
        // empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const std::string& file, const QByteArray& bytes) const {
        QFile f(QString::fromStdString(file));
        // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Must stay declared before m_profile, whose initializer asks it for a path. Members are
    // destroyed in reverse order, so the folder also outlives the profile.
    QTemporaryDir m_dir;
    platform::Profile m_profile{m_dir.filePath("vireve.ini").toStdString()};
    test_support::CheckedPrompts m_prompts;
};

TEST_F(OutputToFileTest, AsksForTheFileAsEachVariantShould) {
    m_prompts.queueCancel();
    m_prompts.queueCancel();
    EXPECT_EQ(outputTextToFile(m_prompts, m_profile, "x", OutputVariant::Display),
              OutputOutcome::Cancelled);
    EXPECT_EQ(outputTextToFile(m_prompts, m_profile, "x", OutputVariant::Editor),
              OutputOutcome::Cancelled);

    // Fatal on a wrong count, because the checks below index both requests.
    ASSERT_EQ(m_prompts.fileDialogs().size(), 2u);
    for (const platform::FileDialogRequest& r : m_prompts.fileDialogs()) {
        EXPECT_EQ(r.title, "Output to File");
        ASSERT_EQ(r.filters.size(), 2u);
        EXPECT_EQ(r.filters[0].description, "Text (*.txt)");
        EXPECT_EQ(r.filters[0].pattern, "*.txt");
        EXPECT_EQ(r.filters[1].description, "All files (*)");
        EXPECT_EQ(r.filters[1].pattern, "*");
        EXPECT_TRUE(r.pathMustExist);
        EXPECT_TRUE(r.noReadOnlyReturn);
        EXPECT_FALSE(r.fileMustExist);    // a new name is fine
        EXPECT_FALSE(r.overwritePrompt);  // asked by the command itself
    }
    EXPECT_EQ(m_prompts.fileDialogs()[0].defaultExtension, "txt");
    EXPECT_EQ(m_prompts.fileDialogs()[1].defaultExtension, "");
    EXPECT_TRUE(m_prompts.messages().empty());  // a cancel says nothing
}

TEST_F(OutputToFileTest, WritesFoldedUtf8AtTheStoredLineLength) {
    ASSERT_TRUE(m_profile.writeString("LineLen", "20"));
    m_prompts.queueFile(path("joke"));  // the display variant adds .txt
    EXPECT_EQ(outputTextToFile(m_prompts, m_profile,
                               QString::fromUtf8("abcdefghijklmnop qrst\u00e9uvw\r\nx"),
                               OutputVariant::Display),
              OutputOutcome::Written);
    // The first line breaks after the space at 17 characters, since the next word would pass 20.
    // The carriage return of the input is kept, and the display variant ends with two newlines
    // where the editor cases below end with one.
    EXPECT_EQ(read(path("joke.txt")), QByteArray("abcdefghijklmnop \nqrst\xc3\xa9"
                                                 "uvw\r\nx\n\n"));
    EXPECT_TRUE(m_prompts.messages().empty());
}

// A fold width out of range (0 would put every character on a line of its
// own) folds as 60 does: a word longer than the width breaks after it.
TEST_F(OutputToFileTest, ALineLengthOutOfRangeFoldsAtSixty) {
    // 65539 is 65536 + 3, so a width cut to 16 bits would wrongly pass as 3.
    for (const char* stored : {"60", "0", "65539", "-1"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(m_profile.writeString("LineLen", stored));
        // A separate name for each value keeps the overwrite question, for which no answer is
        // queued, out of the loop.
        const std::string file = path((std::string("out") + stored + ".txt").c_str());
        m_prompts.queueFile(file);
        outputTextToFile(m_prompts, m_profile, QString(70, u'a'), OutputVariant::Editor);
        // 70 letters without a space split into 61 and 9: the break comes after the first
        // character beyond the width.
        EXPECT_EQ(read(file), QByteArray(61, 'a') + "\n" + QByteArray(9, 'a') + "\n");
    }
}

TEST_F(OutputToFileTest, ExistingFileIsReplacedOnlyAfterYes) {
    const std::string file = path("old.txt");
    write(file, "a much longer earlier content\n");

    m_prompts.queueFile(file);
    m_prompts.queueAnswer(Answer::No);
    EXPECT_EQ(outputTextToFile(m_prompts, m_profile, "new", OutputVariant::Editor),
              OutputOutcome::Declined);
    EXPECT_EQ(read(file), QByteArray("a much longer earlier content\n"));

    m_prompts.queueFile(file);
    m_prompts.queueAnswer(Answer::Yes);
    EXPECT_EQ(outputTextToFile(m_prompts, m_profile, "new", OutputVariant::Editor),
              OutputOutcome::Written);
    EXPECT_EQ(read(file), QByteArray("new\n"));  // nothing of the old content is left

    ASSERT_EQ(m_prompts.messages().size(), 2u);
    const platform::MessageRequest& ask = m_prompts.messages()[0];
    EXPECT_EQ(ask.caption, "Warning");
    EXPECT_EQ(ask.text, "File already exists.  Overwrite it?");
    EXPECT_EQ(ask.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(ask.icon, platform::Icon::None);
    EXPECT_EQ(ask.defaultAnswer, Answer::No);  // Enter keeps the file
}

TEST_F(OutputToFileTest, FileThatCannotBeCreatedIsReported) {
    const std::string file = path("no/such/folder/out.txt");
    m_prompts.queueFile(file);
    EXPECT_EQ(outputTextToFile(m_prompts, m_profile, "text", OutputVariant::Display),
              OutputOutcome::Failed);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Error");
    EXPECT_NE(m_prompts.messages()[0].text.find(file), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(OutputToFileTest, FolderChosenAsFileIsReportedAndKept) {
    const std::string folder = path("folder");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "/inside")));
    m_prompts.queueFile(folder);
    // The folder counts as an existing file, so the overwrite question comes first and the error
    // is the second message.
    m_prompts.queueAnswer(Answer::Yes);
    EXPECT_EQ(outputTextToFile(m_prompts, m_profile, "text", OutputVariant::Editor),
              OutputOutcome::Failed);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "/inside")).isDir());
    ASSERT_EQ(m_prompts.messages().size(), 2u);
    EXPECT_EQ(m_prompts.messages()[1].caption, "Error");
}

TEST_F(OutputToFileTest, ReadOnlyExistingFileIsReportedAndKept) {
#ifdef _WIN32
    GTEST_SKIP() << "read-only folders work differently on Windows";
#else
    // Root is not held back by permission bits, so the write would succeed and the test would
    // fail.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
#endif
    const std::string file = path("locked.txt");
    write(file, "keep me");
    QFile::setPermissions(QString::fromStdString(file), QFileDevice::ReadOwner);
    // The folder is locked as well, so the file can be neither written in place nor deleted and
    // created anew. This has to follow the write above, which needs the folder open.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    m_prompts.queueFile(file);
    m_prompts.queueAnswer(Answer::Yes);
    // The outcome is kept and checked only after the permissions are restored, so that no failing
    // check can leave the folder locked.
    const OutputOutcome outcome =
        outputTextToFile(m_prompts, m_profile, "text", OutputVariant::Editor);
    // QTemporaryDir needs write permission on the folder to remove its content at the end.
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(outcome, OutputOutcome::Failed);
    EXPECT_EQ(read(file), QByteArray("keep me"));
    ASSERT_EQ(m_prompts.messages().size(), 2u);
    EXPECT_EQ(m_prompts.messages()[1].caption, "Error");
}

}  // namespace
}  // namespace joke_windows
