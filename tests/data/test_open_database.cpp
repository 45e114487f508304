#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>

#include "data/data_texts.h"
#include "data/open_database.h"
#include "database_fixture.h"

namespace {

using data_test::exists;
using data_test::kSaveJokesQuestion;
using data_test::kText19;
using data_test::kText28;
using data_test::kText30;
using data_test::namesIn;
using data_test::OpenDatabaseFixture;
using data_test::readFile;
using data_test::Strings;
using data_test::titlesIn;
using platform::Answer;

class OpenDatabaseTest : public OpenDatabaseFixture {};

TEST_F(OpenDatabaseTest, OpenCopiesBothFilesToALockedWorkingCopyAndShowsThePath) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));

    ASSERT_TRUE(m_database.isOpen());
    EXPECT_EQ(m_database.userDatabasePath(), user);
    EXPECT_EQ(m_database.workingCopyPath(), m_folder.inTemp("jwl0.dbf"));
    EXPECT_EQ(readFile(m_database.workingCopyPath()), readFile(user));
    EXPECT_EQ(readFile(workingDbt()), readFile(m_folder / "jokes.dbt"));
#if !defined(_WIN32)
    // Readable by the user only.
    struct stat st;
    ASSERT_EQ(::stat(m_database.workingCopyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(workingDbt().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif

    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[0], user);
    EXPECT_EQ(m_panes.texts[1], "");
    EXPECT_EQ(m_panes.texts[2], "3 of 3 recs");
    const data::JokeFields& f = m_database.fields();
    for (const xbase::Field* field : {f.numb, f.type, f.subj, f.titl, f.text, f.memo}) {
        EXPECT_NE(field, nullptr);
    }
    EXPECT_TRUE(texts().empty());
}

// Any table the engine opens is accepted, as long as the six fields are
// there by name; a missing field gives a null handle and nothing worse.
TEST_F(OpenDatabaseTest, TablesOfOtherShapesOpenThroughTheirFieldNames) {
    using xbase::FieldType;
    struct Case {
        const char* what;
        std::vector<xbase::FieldDef> fields;
        bool hasMemo;
    };
    const Case cases[] = {
        {"a seventh field and a narrower title",
         {{"EXTRA", FieldType::Character, 5, 0},
          {"TITL", FieldType::Character, 40, 0},
          {"NUMB", FieldType::Numeric, 10, 0},
          {"TYPE", FieldType::Numeric, 4, 0},
          {"SUBJ", FieldType::Numeric, 4, 0},
          {"TEXT", FieldType::Memo, 10, 0},
          {"MEMO", FieldType::Memo, 10, 0}},
         true},
        {"no MEMO field",
         {{"NUMB", FieldType::Numeric, 10, 0},
          {"TYPE", FieldType::Numeric, 4, 0},
          {"SUBJ", FieldType::Numeric, 4, 0},
          {"TITL", FieldType::Character, 254, 0},
          {"TEXT", FieldType::Memo, 10, 0}},
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dbPath("shape" + std::to_string(n++) + ".dbf");
        {
            auto table = m_engine.createTable(path, c.fields);
            ASSERT_TRUE(table);
            const data::JokeFields f = data::lookUpFields(*table);
            data_test::appendJoke(*table, f, 7, "Shaped");
            ASSERT_TRUE(table->closeTable().ok());
        }
        ASSERT_TRUE(m_database.openDatabase(path));
        const data::JokeFields& f = m_database.fields();
        EXPECT_NE(f.numb, nullptr);
        EXPECT_NE(f.titl, nullptr);
        EXPECT_EQ(f.memo != nullptr, c.hasMemo);
        xbase::Table& table = *m_database.jokeTable();
        ASSERT_EQ(table.goTop(), 0);
        EXPECT_EQ(table.readLong(f.numb), 7);
        EXPECT_EQ(data_test::trimmed(table.readString(f.titl)), "Shaped");
        EXPECT_EQ(table.memoString(f.memo), "");
    }
}

TEST_F(OpenDatabaseTest, ARelativeNameIsTakenFromTheCurrentFolder) {
    makeThree();
    std::filesystem::current_path(m_folder.path());
    ASSERT_TRUE(m_database.openDatabase("jokes.dbf"));
    EXPECT_EQ(m_database.userDatabasePath(), m_folder / "jokes.dbf");
    EXPECT_EQ(m_panes.texts[0], m_folder / "jokes.dbf");
}

TEST_F(OpenDatabaseTest, ATwoLetterExtensionLosesACharacterAndFailsWithText28) {
    makeThree();
    std::filesystem::copy_file(m_folder / "jokes.dbf", m_folder / "jokes.db");
    EXPECT_FALSE(m_database.openDatabase(m_folder / "jokes.db"));
    EXPECT_FALSE(m_database.isOpen());
    EXPECT_EQ(headlines(), Strings{kText28});
    // The reserved working copy held nothing of the user's and is gone.
    EXPECT_TRUE(namesIn(m_folder.temp).empty());
}

// Working copies go to TEMP: when that folder is missing the user has to
// learn which folder it is, or nothing can ever be opened.
TEST_F(OpenDatabaseTest, AMissingTemporaryFolderIsNamed) {
    const std::string user = makeThree();
    const std::string missing = m_folder / "no-such-folder";
    test_support::setEnvironment("TEMP", missing);
    EXPECT_FALSE(m_database.openDatabase(user));
    const Strings shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(kText19, 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(missing), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("TEMP"), std::string::npos) << shown[0];
}

// A damaged file copies fine and then fails to open: the box says why, about
// the user's file (not the working copy, which the user never named).
// A table of another kind (one a spreadsheet saved, say) would open as
// blank jokes: refused at once, its working copy gone.
TEST_F(OpenDatabaseTest, ATableWithoutJokeFieldsIsRefusedAtOpen) {
    const std::string path = dbPath("people.dbf");
    {
        auto table = m_engine.createTable(path, {{"NAME", xbase::FieldType::Character, 20, 0},
                                                 {"NOTE", xbase::FieldType::Memo, 10, 0}});
        ASSERT_TRUE(table);
        ASSERT_EQ(table->beginAppend(), 0);
        table->assignString(table->fieldByName("NAME"), "Alice");
        ASSERT_EQ(table->commitAppend(), 0);
    }
    EXPECT_FALSE(m_database.openDatabase(path));
    EXPECT_FALSE(m_database.isOpen());
    EXPECT_EQ(texts(), Strings{path + " is not a joke database (it has no NUMB, TYPE, TITL, TEXT "
                                      "and MEMO fields)"});
    EXPECT_TRUE(namesIn(m_folder.temp).empty());
}

TEST_F(OpenDatabaseTest, ADamagedDatabaseIsReportedWithTheReason) {
    const std::string user = makeThree();
    std::filesystem::resize_file(user, 300);  // the header promises three records
    EXPECT_FALSE(m_database.openDatabase(user));
    EXPECT_FALSE(m_database.isOpen());
    const Strings shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(kText28, 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(user + " is damaged"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("jwl"), std::string::npos) << shown[0];
    // Its working copy holds nothing the user needs: gone at once, not at
    // the next start.
    EXPECT_TRUE(namesIn(m_folder.temp).empty());
}

// Convert to Unicode rewrites the working copy as UTF-8, every joke as it
// was, in a working copy of its own; the user's files change at Save.
TEST_F(OpenDatabaseTest, ConvertToUnicodeRewritesTheWorkingCopyAndSaveWritesIt) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    ASSERT_EQ(m_database.jokeTable()->codePage(), xbase::kCodePage1252);
    const std::string before = m_database.workingCopyPath();
    const std::string userBytes = readFile(user);

    ASSERT_TRUE(m_database.convertToUnicode());
    EXPECT_EQ(m_database.jokeTable()->codePage(), xbase::kCodePageUtf8);
    EXPECT_NE(m_database.workingCopyPath(), before);
    EXPECT_FALSE(std::filesystem::exists(before));
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(readFile(user), userBytes);
    std::vector<std::string> titles;
    xbase::Table& table = *m_database.jokeTable();
    for (int at = table.goTop(); at == 0; at = table.skipRecords(1)) {
        titles.push_back(data::readJoke(table, m_database.fields()).title);
    }
    EXPECT_EQ(titles, (Strings{"One", "Two", "Three"}));
    EXPECT_TRUE(m_database.convertToUnicode());  // already: nothing to do

    ASSERT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(readFile(user).at(29), '\xF0');
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three"}));
}

// File > Convert to Unicode asks first; No changes nothing.
TEST_F(OpenDatabaseTest, ConvertToUnicodeCommandAsksFirst) {
    ASSERT_TRUE(m_database.openDatabase(makeThree()));
    m_prompts.queueAnswer(Answer::No);
    m_database.convertToUnicodeCommand();
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].caption, "Convert to Unicode");
    EXPECT_NE(m_prompts.messages()[0].text.find("This database holds Windows-1252 text."),
              std::string::npos);
    EXPECT_EQ(m_database.jokeTable()->codePage(), xbase::kCodePage1252);
    EXPECT_TRUE(m_database.isSaved());

    m_prompts.queueAnswer(Answer::Yes);
    m_database.convertToUnicodeCommand();
    EXPECT_EQ(m_database.jokeTable()->codePage(), xbase::kCodePageUtf8);
    m_database.convertToUnicodeCommand();
    ASSERT_EQ(m_prompts.messages().size(), 3u);
    EXPECT_EQ(m_prompts.messages()[2].text, "This database holds Unicode text already.");
}

// A header naming a code page byte that is not known: the text is read as
// Windows-1252, and the status bar says so beside the path.
TEST_F(OpenDatabaseTest, AnUnknownCodePageByteIsNamedBesideThePath) {
    const std::string user = makeThree();
    std::string dbf = readFile(user);
    dbf[29] = '\x05';  // a code page byte no dBASE tool gives a code page
    test_support::writeFile(user, dbf);
    ASSERT_TRUE(m_database.openDatabase(user));
    EXPECT_EQ(m_panes.texts[0],
              user + " (code page byte 0x05 unknown: the text is read as Windows-1252)");
}

// Grown sparse to claim 2^31 records, the table would be copied zeros and
// all until the disk is full: it is refused before anything is copied.
TEST_F(OpenDatabaseTest, ATableClaimingRecordsItNeverHeldIsRefusedBeforeItIsCopied) {
    const std::string user = makeThree();
    std::string dbf = readFile(user);
    const std::uint64_t headerLength =
        static_cast<unsigned char>(dbf[8]) + 256u * static_cast<unsigned char>(dbf[9]);
    const std::uint64_t recordLength =
        static_cast<unsigned char>(dbf[10]) + 256u * static_cast<unsigned char>(dbf[11]);
    dbf[4] = dbf[5] = dbf[6] = '\0';
    dbf[7] = '\x80';
    test_support::writeFile(user, dbf);
    std::error_code grown;
    std::filesystem::resize_file(user, headerLength + (1ull << 31) * recordLength, grown);
    if (grown) GTEST_SKIP() << "no sparse file of that size here: " << grown.message();
    EXPECT_FALSE(m_database.openDatabase(user));
    const Strings shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(user + " is damaged: record 2147483648"), std::string::npos)
        << shown[0];
    EXPECT_TRUE(namesIn(m_folder.temp).empty());
}

// After a failed open nothing is open: the status bar no longer shows the
// path, the counts or the modified mark of the database closed before it.
TEST_F(OpenDatabaseTest, AFailedOpenClearsThePanesOfTheDatabaseBefore) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    m_database.setSaved(false);
    ASSERT_EQ(m_panes.texts[data::kPanePath], user);
    ASSERT_EQ(m_panes.texts[data::kPaneCounts], "3 of 3 recs");
    std::filesystem::copy_file(user, m_folder / "cut.dbf");
    std::filesystem::copy_file(m_folder / "jokes.dbt", m_folder / "cut.dbt");
    std::filesystem::resize_file(m_folder / "cut.dbf", 300);
    m_prompts.queueAnswer(Answer::Discard);
    EXPECT_FALSE(m_database.openDatabase(m_folder / "cut.dbf"));
    EXPECT_FALSE(m_database.isOpen());
    EXPECT_EQ(m_panes.texts[data::kPanePath], "");
    EXPECT_EQ(m_panes.texts[data::kPaneCounts], "");
    EXPECT_EQ(m_panes.texts[data::kPaneModified], "");
    EXPECT_EQ(m_database.userDatabasePath(), "");
    EXPECT_TRUE(namesIn(m_folder.temp).empty());
}

// Databases from DOS and Windows are often named in capitals (JOKES.DBF
// beside JOKES.DBT), now and then in mixed case (Jokes.Dbf, whose memo file
// the engine names Jokes.dbt); switching between the two files keeps the
// names the database has.
TEST_F(OpenDatabaseTest, ADatabaseNamedInCapitalsOrMixedCaseOpensAndSavesUnderItsOwnNames) {
    struct Names {
        const char* dbf;
        const char* dbt;
        const char* fresh;  // typed in the New Database dialog
    };
    int round = 0;
    for (const Names& names : {Names{"JOKES.DBF", "JOKES.DBT", "FRESH.DBF"},
                               Names{"Jokes.Dbf", "Jokes.dbt", "Fresh.Dbf"}}) {
        SCOPED_TRACE(names.dbf);
        m_prompts.clearRecords();
        // A folder of its own each time: names that differ in case alone
        // are one name where the file system ignores case (Windows).
        const std::string folder = m_folder / ("round" + std::to_string(++round));
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        auto inFolder = [&](const char* name) { return data::pathInFolder(folder, name); };
        const std::string user = inFolder(names.dbf);
        data_test::makeJokeDatabase(m_engine, user, {"One", "Two", "Three"});
        ASSERT_TRUE(exists(inFolder(names.dbt)));
        ASSERT_TRUE(m_database.openDatabase(user));
        EXPECT_TRUE(texts().empty());
        ASSERT_TRUE(m_database.isOpen());
        EXPECT_EQ(m_database.userDatabasePath(), user);
        data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
        m_database.setSaved(false);

        EXPECT_TRUE(m_database.saveDatabaseCommand());
        EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three", "Four"}));
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{names.dbf, names.dbt}));

        // New Database with such a name opens what it created.
        m_prompts.queueFile(inFolder(names.fresh));
        EXPECT_TRUE(m_database.newDatabaseCommand());
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(m_database.userDatabasePath(), inFolder(names.fresh));
    }
}

TEST_F(OpenDatabaseTest, CancelAtTheUnsavedChangesQuestionKeepsEverything) {
    const std::string first = makeThree();
    const std::string second = makeThree("other.dbf");
    ASSERT_TRUE(m_database.openDatabase(first));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    const std::string working = m_database.workingCopyPath();

    m_prompts.queueAnswer(Answer::Cancel);
    EXPECT_TRUE(m_database.openDatabase(second));

    EXPECT_EQ(texts(), Strings{kSaveJokesQuestion});
    EXPECT_EQ(m_prompts.messages()[0].caption, "Jestwell");
    EXPECT_EQ(m_prompts.messages()[0].buttons, platform::Buttons::SaveDiscardCancel);
    EXPECT_EQ(m_prompts.messages()[0].defaultAnswer, Answer::Save) << "Enter keeps the changes";
    EXPECT_EQ(m_database.userDatabasePath(), first);
    EXPECT_EQ(m_database.workingCopyPath(), working);
    EXPECT_TRUE(exists(working));
    ASSERT_TRUE(m_database.isOpen());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 4);
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[1], "Modified");
}

TEST_F(OpenDatabaseTest, DiscardAtTheUnsavedChangesQuestionDropsTheOldWorkingCopy) {
    const std::string first = makeThree();
    const std::string second = dbPath("other.dbf");
    data_test::makeJokeDatabase(m_engine, second, {"Only"});
    ASSERT_TRUE(m_database.openDatabase(first));
    m_database.setSaved(false);
    const std::string oldWorking = m_database.workingCopyPath();

    m_prompts.queueAnswer(Answer::Discard);
    EXPECT_TRUE(m_database.openDatabase(second));
    // The old pair went first, so the new copy takes its number again.
    EXPECT_EQ(m_database.workingCopyPath(), oldWorking);
    EXPECT_EQ(namesIn(m_folder.temp), (std::set<std::string>{"jwl0.dbf", "jwl0.dbt"}));
    EXPECT_EQ(readFile(m_database.workingCopyPath()), readFile(second));
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 1);
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[2], "1 of 1 recs");
    // The list let go of its relation before the old table closed.
    EXPECT_EQ(m_hooks.calls, Strings{"discard"});
}

// The user's folders have names in the user's language ("Blagues de José");
// on Windows the system takes them in UTF-16, the program in UTF-8.
TEST_F(OpenDatabaseTest, ADatabaseInAFolderOfAnyNameOpensAndSaves) {
    const std::string folder =
        m_folder.path() + platform::kPathSeparator + "Blagues de Jos\xC3\xA9";
    ASSERT_TRUE(std::filesystem::create_directory(platform::fileSystemPath(folder)));
    const std::string user = data::pathInFolder(folder, "blagues.dbf");
    data_test::makeJokeDatabase(m_engine, user, {"Une", "Deux", "Trois"});
    ASSERT_TRUE(m_database.openDatabase(user));
    EXPECT_TRUE(texts().empty());
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Quatre");
    m_database.setSaved(false);
    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"Une", "Deux", "Trois", "Quatre"}));
    m_database.shutdown();

    // A name that is not there is said to be missing, not mistaken for another.
    const std::string missing = data::pathInFolder(folder, "aucune.dbf");
    EXPECT_FALSE(m_database.openDatabase(missing));
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("there is no such file"), std::string::npos) << texts()[0];
}

TEST_F(OpenDatabaseTest, SaveRefusesAUserFileMarkedReadOnly) {
#if !defined(_WIN32)
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
#endif
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    namespace fs = std::filesystem;
    fs::permissions(platform::fileSystemPath(user),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string dbf = readFile(user);
    EXPECT_FALSE(m_database.saveDatabaseCommand());
    EXPECT_EQ(headlines(), Strings{kText19});
    EXPECT_EQ(readFile(user), dbf);
    EXPECT_FALSE(m_database.isSaved());
    fs::permissions(platform::fileSystemPath(user), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(OpenDatabaseTest, SaveOfAnUnchangedDatabaseStillWritesBothFiles) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    const std::string dbf = readFile(user);
    const std::string dbt = readFile(m_folder / "jokes.dbt");
    // Someone else made them unreadable meanwhile: asked, Save puts ours back.
    data_test::writeFile(user, "changed");
    data_test::writeFile(m_folder / "jokes.dbt", "changed");
    m_prompts.queueAnswer(platform::Answer::Yes);

    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(readFile(user), dbf);
    EXPECT_EQ(readFile(m_folder / "jokes.dbt"), dbt);
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_TRUE(m_database.isOpen());
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind(user + " was changed by another program since it was opened", 0),
              0u);
    EXPECT_EQ(m_prompts.messages()[0].defaultAnswer, platform::Answer::No);
    // Nothing staged is left beside the user's files.
    EXPECT_EQ(namesIn(m_folder.path()), (std::set<std::string>{"jokes.dbf", "jokes.dbt", "temp"}));
}

TEST_F(OpenDatabaseTest, SaveWritesTheChangesAndGoesOnWithTheWorkingCopy) {
    const std::string user = makeThree();
#if !defined(_WIN32)
    ::chmod(user.c_str(), 0640);
    // Another group where this user may give one (root may give any).
    const bool otherGroup = ::chown(user.c_str(), static_cast<uid_t>(-1), 1) == 0;
#endif
    ASSERT_TRUE(m_database.openDatabase(user));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    m_hooks.calls.clear();

    EXPECT_TRUE(m_database.saveDatabaseCommand());
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three", "Four"}));
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[1], "");
    ASSERT_TRUE(m_database.isOpen());
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 4);
    EXPECT_NE(m_database.fields().titl, nullptr);
    EXPECT_EQ(m_hooks.calls, Strings{"discard"});
#if !defined(_WIN32)
    // The user's file keeps its permissions and its group.
    struct stat st;
    ASSERT_EQ(::stat(user.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    if (otherGroup) {
        EXPECT_EQ(st.st_gid, 1u);
    }
#endif
}

// The .dbt is replaced first; when the .dbf then cannot be, the old .dbt
// must come back, or the old records would point into new memo blocks.
TEST_F(OpenDatabaseTest, ASaveThatCannotReplaceTheDbfPutsTheOldDbtBack) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    const std::string dbt = readFile(m_folder / "jokes.dbt");
    // Something that no file can be renamed over now stands at the .dbf's name.
    std::filesystem::remove(user);
    std::filesystem::create_directory(user);
    data_test::writeFile(user + "/keep", "k");
    m_prompts.queueAnswer(platform::Answer::Yes);  // replace what stands there now
    // Every box shows with the database free: readers never wait for an answer.
    int freeAtBox = 0;
    m_prompts.setOnMessage([&](const platform::MessageRequest&) {
        data::LockOutcome outcome = data::LockOutcome::Busy;
        if (data::DatabaseLock::acquire(user, data::LockMode::Exclusive,
                                        std::chrono::milliseconds(0), nullptr, outcome))
            ++freeAtBox;
    });

    EXPECT_FALSE(m_database.saveDatabaseCommand());
    EXPECT_EQ(freeAtBox, 2);
    ASSERT_EQ(headlines().size(), 2u);
    EXPECT_EQ(headlines()[1], kText19);
    EXPECT_EQ(readFile(m_folder / "jokes.dbt"), dbt);
    EXPECT_EQ(readFile(user + "/keep"), "k");
    EXPECT_EQ(namesIn(m_folder.path()), (std::set<std::string>{"jokes.dbf", "jokes.dbt", "temp"}));
    EXPECT_TRUE(m_database.isOpen());
    EXPECT_FALSE(m_database.isSaved());
}

TEST_F(OpenDatabaseTest, SaveAsWritesTheNewFilesAndGoesOnWithThem) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    const std::string original = readFile(user);
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    const std::string oldWorking = m_database.workingCopyPath();

    m_prompts.queueFile(m_folder / "copy.dbf");
    EXPECT_TRUE(m_database.saveDatabaseAsCommand());

    ASSERT_EQ(m_prompts.fileDialogs().size(), 1u);
    EXPECT_EQ(titlesIn(m_engine, m_folder / "copy.dbf").size(), 4u);
    EXPECT_EQ(readFile(user), original);
    EXPECT_EQ(m_database.userDatabasePath(), m_folder / "copy.dbf");
    EXPECT_EQ(m_panes.texts[0], m_folder / "copy.dbf");
    EXPECT_TRUE(m_database.isSaved());
    // One working copy, made afresh from the new files.
    EXPECT_EQ(m_database.workingCopyPath(), oldWorking);
    EXPECT_EQ(namesIn(m_folder.temp), (std::set<std::string>{"jwl0.dbf", "jwl0.dbt"}));
    EXPECT_EQ(readFile(m_database.workingCopyPath()), readFile(m_folder / "copy.dbf"));
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 4);
}

// The last three characters of a name are its extension: a name typed
// without ".dbf" must not turn into "savedbf" and "savedbt", and a name with
// another extension is refused as New Database refuses it.
TEST_F(OpenDatabaseTest, SaveAsNamesWithoutOrWithAnotherExtension) {
    struct Case {
        const char* name;
        const char* typed;
        std::set<std::string> files;  // in the folder afterwards, besides the original pair
        Strings messages;
    };
    for (const Case& c : {Case{"no extension", "savedas", {"savedas.dbf", "savedas.dbt"}, {}},
                          Case{"another extension", "notes.txt", {}, {kText30}}}) {
        SCOPED_TRACE(c.name);
        data_test::ScratchFolder folder;
        data::OpenDatabase database(m_engine, m_prompts, m_panes);
        const std::string user = folder / "jokes.dbf";
        data_test::makeJokeDatabase(m_engine, user, {"One", "Two"});
        ASSERT_TRUE(database.openDatabase(user));
        data_test::appendJoke(*database.jokeTable(), database.fields(), 3, "Three");
        database.setSaved(false);
        m_prompts.clearRecords();

        m_prompts.queueFile(folder / c.typed);
        const bool result = database.saveDatabaseAsCommand();

        std::set<std::string> expected = c.files;
        expected.insert({"jokes.dbf", "jokes.dbt", "temp"});
        EXPECT_EQ(namesIn(folder.path()), expected);
        EXPECT_EQ(m_prompts.messageTexts(), c.messages);
        if (c.files.empty()) {
            EXPECT_FALSE(result);
            EXPECT_EQ(database.userDatabasePath(), user);
            EXPECT_FALSE(database.isSaved());
        } else {
            EXPECT_TRUE(result);
            EXPECT_EQ(database.userDatabasePath(), folder / "savedas.dbf");
            EXPECT_EQ(titlesIn(m_engine, folder / "savedas.dbf").size(), 3u);
        }
        ASSERT_TRUE(database.isOpen());
        EXPECT_EQ(database.jokeTable()->recordCount(), 3);
        database.shutdown();
    }
}

TEST_F(OpenDatabaseTest, NewDatabaseCreatesAnEmptyJokeTable) {
    std::filesystem::current_path(m_folder.path());
    m_prompts.queueFile(m_folder / "fresh");
    EXPECT_TRUE(m_database.newDatabaseCommand());

    ASSERT_EQ(m_prompts.fileDialogs().size(), 1u);
    const platform::FileDialogRequest& dialog = m_prompts.fileDialogs()[0];
    ASSERT_EQ(dialog.filters.size(), 3u);
    EXPECT_EQ(dialog.filters[0].description, "dBASE IV, Unicode (*.dbf)");
    EXPECT_EQ(dialog.filters[0].pattern, "*.dbf");
    EXPECT_EQ(dialog.filters[1].description,
              "dBASE IV, Windows-1252 for older dBASE programs (*.dbf)");
    EXPECT_EQ(dialog.filters[1].pattern, "*.dbf");
    EXPECT_EQ(dialog.filters[2].description, "All files (*)");
    EXPECT_EQ(dialog.filters[2].pattern, "*");

    EXPECT_TRUE(exists(m_folder / "fresh.dbf"));
    EXPECT_TRUE(exists(m_folder / "fresh.dbt"));
    ASSERT_TRUE(m_database.isOpen());
    EXPECT_EQ(m_database.jokeTable()->codePage(), xbase::kCodePageUtf8);
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 0);
    const auto& defined = data::jokeTableDefinition();
    ASSERT_EQ(m_database.jokeTable()->fields().size(), defined.size());
    for (std::size_t i = 0; i < defined.size(); ++i) {
        const xbase::Field* field = m_database.jokeTable()->fields()[i];
        EXPECT_EQ(field->name(), defined[i].name);
        EXPECT_EQ(field->type(), defined[i].type);
        EXPECT_EQ(field->width(), defined[i].width);
    }
    EXPECT_EQ(m_panes.texts[0], m_folder / "fresh.dbf");
    EXPECT_EQ(m_panes.texts[2], "0 of 0 recs");
    EXPECT_TRUE(m_database.isSaved());
    // Criteria cleared and relation dropped before the dialog, list refreshed after.
    EXPECT_EQ(m_hooks.calls, (Strings{"clear", "discard-closed", "refresh"}));
}

TEST_F(OpenDatabaseTest, NewDatabaseHoldsTheTextEncodingOfTheFileTypeChosen) {
    const std::pair<int, int> cases[] = {
        {-1, xbase::kCodePageUtf8},  // a name typed without choosing a type
        {0, xbase::kCodePageUtf8},
        {1, xbase::kCodePage1252},
        {2, xbase::kCodePageUtf8},  // All Files
    };
    for (const auto& [filter, codePage] : cases) {
        SCOPED_TRACE(filter);
        m_prompts.queueFile(m_folder / ("new" + std::to_string(filter + 1) + ".dbf"), filter);
        ASSERT_TRUE(m_database.newDatabaseCommand());
        EXPECT_EQ(m_database.jokeTable()->codePage(), codePage);
    }
}

TEST_F(OpenDatabaseTest, NewDatabaseReportsZeroWhenNothingNewIsOpen) {
    struct Case {
        const char* what;
        bool cancel;
        const char* typed;
        Strings messages;
    };
    for (const Case& c : {Case{"cancelled", true, "", {}},
                          Case{"another extension", false, "notes.txt", {kText30}}}) {
        SCOPED_TRACE(c.what);
        m_prompts.clearRecords();
        if (c.cancel) {
            m_prompts.queueCancel();
        } else {
            m_prompts.queueFile(m_folder / c.typed);
        }
        EXPECT_FALSE(m_database.newDatabaseCommand());
        EXPECT_EQ(texts(), c.messages);
        EXPECT_FALSE(m_database.isOpen());
    }
    EXPECT_EQ(namesIn(m_folder.path()), (std::set<std::string>{"temp"}));
}

TEST_F(OpenDatabaseTest, NewDatabaseReportsZeroWhenTheUserKeepsTheModifiedDatabase) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    m_database.setSaved(false);

    m_prompts.queueFile(m_folder / "fresh.dbf");
    m_prompts.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(m_database.newDatabaseCommand());
    EXPECT_EQ(texts(), Strings{kSaveJokesQuestion});
    // Still the old database, still marked modified, so its changes stay guarded.
    EXPECT_EQ(m_database.userDatabasePath(), user);
    EXPECT_EQ(m_database.jokeTable()->recordCount(), 3);
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(m_panes.texts[1], "Modified");
}

TEST_F(OpenDatabaseTest, OpenDatabaseCommandAsksWithTheOpenDialogAndRefreshesEvenOnCancel) {
    const std::string user = makeThree();
    m_prompts.queueCancel();
    m_database.openDatabaseCommand();
    EXPECT_FALSE(m_database.isOpen());
    EXPECT_EQ(m_hooks.calls, (Strings{"clear", "discard-closed", "refresh"}));

    m_hooks.calls.clear();
    m_prompts.queueFile(user);
    m_database.openDatabaseCommand();
    EXPECT_TRUE(m_database.isOpen());
    EXPECT_EQ(m_hooks.calls, (Strings{"clear", "discard-closed", "refresh"}));
}

// New, Open and Save As each ask with a file dialog of their own: a new
// name that may replace a file, or an existing file to read.
TEST_F(OpenDatabaseTest, EachDatabaseCommandAsksWithItsOwnFileDialog) {
    const std::string user = makeThree();
    const struct {
        const char* title;
        std::function<void(data::OpenDatabase&)> command;
        bool save;
        const char* defaultExtension;
        bool fileMustExist;
        bool overwritePrompt;
        bool noReadOnlyReturn;
    } cases[] = {
        {"Create Joke Database", [](data::OpenDatabase& d) { (void)d.newDatabaseCommand(); }, true,
         "dbf", false, true, true},
        {"Open Joke Database", [](data::OpenDatabase& d) { d.openDatabaseCommand(); }, false, "",
         true, false, false},
        {"Save Joke Database As", [](data::OpenDatabase& d) { (void)d.saveDatabaseAsCommand(); },
         true, "dbf", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(m_database.openDatabase(user));
        m_prompts.clearRecords();
        m_prompts.queueCancel();
        c.command(m_database);
        ASSERT_EQ(m_prompts.fileDialogs().size(), 1u);
        const platform::FileDialogRequest& dialog = m_prompts.fileDialogs()[0];
        EXPECT_EQ(dialog.title, c.title);
        EXPECT_EQ(dialog.save, c.save);
        EXPECT_EQ(dialog.defaultExtension, c.defaultExtension);
        EXPECT_TRUE(dialog.pathMustExist);
        EXPECT_EQ(dialog.fileMustExist, c.fileMustExist);
        EXPECT_EQ(dialog.overwritePrompt, c.overwritePrompt);
        EXPECT_EQ(dialog.noReadOnlyReturn, c.noReadOnlyReturn);
    }
}

TEST_F(OpenDatabaseTest, ClosingAsksOnlyWithUnsavedChanges) {
    EXPECT_TRUE(m_database.queryClose());
    EXPECT_TRUE(texts().empty());

    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    m_database.setSaved(false);
    m_prompts.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(m_database.queryClose());
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    const platform::MessageRequest& asked = m_prompts.messages()[0];
    EXPECT_EQ(asked.caption, "Jestwell");
    EXPECT_EQ(asked.text, kSaveJokesQuestion);
    EXPECT_EQ(asked.buttons, platform::Buttons::SaveDiscardCancel);
    EXPECT_EQ(asked.icon, platform::Icon::Warning);
    EXPECT_EQ(asked.defaultAnswer, Answer::Save);
    EXPECT_TRUE(m_database.isOpen());
    EXPECT_TRUE(exists(m_database.workingCopyPath()));

    // Discard is asked once: the close after a session's end asks no more,
    // until the next change.
    m_prompts.queueAnswer(Answer::Discard);
    EXPECT_TRUE(m_database.queryClose());
    EXPECT_TRUE(m_database.queryClose());
    EXPECT_EQ(m_prompts.messages().size(), 2u);
    m_database.setSaved(false);
    m_prompts.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(m_database.queryClose());
}

// Save, the default, writes the user's files before the window goes; a
// failed save keeps the window and the changes.
TEST_F(OpenDatabaseTest, SaveAtTheCloseQuestionSavesFirstAndAFailedSaveKeepsTheWindow) {
    const std::string user = makeThree();
    ASSERT_TRUE(m_database.openDatabase(user));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    m_prompts.queueAnswer(Answer::Save);
    EXPECT_TRUE(m_database.queryClose());
    EXPECT_TRUE(m_database.isSaved());
    EXPECT_EQ(titlesIn(m_engine, user), (Strings{"One", "Two", "Three", "Four"}));

    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 5, "Five");
    m_database.setSaved(false);
    data::LockOutcome locked = data::LockOutcome::Busy;
    auto held = data::DatabaseLock::acquire(user, data::LockMode::Exclusive,
                                            std::chrono::milliseconds(0), nullptr, locked);
    ASSERT_TRUE(held);
    m_database.setDatabaseWait(std::chrono::milliseconds(0));
    m_prompts.queueAnswer(Answer::Save);
    EXPECT_FALSE(m_database.queryClose());
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(texts().back(), data::texts::databaseInUse(user));
}

TEST_F(OpenDatabaseTest, ShutdownDeletesTheWorkingCopyWithoutSaving) {
    const std::string user = makeThree();
    const std::string before = readFile(user);
    ASSERT_TRUE(m_database.openDatabase(user));
    data_test::appendJoke(*m_database.jokeTable(), m_database.fields(), 4, "Four");
    m_database.setSaved(false);
    m_database.shutdown();
    EXPECT_FALSE(m_database.isOpen());
    EXPECT_TRUE(namesIn(m_folder.temp).empty());
    EXPECT_EQ(readFile(user), before);
}

}  // namespace
