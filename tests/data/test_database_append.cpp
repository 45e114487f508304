/*
 * Appends the jokes of a second database file to the open one and checks what is stored, which
 * numbers the jokes get and what the user is told. AppendTest calls data::appendJokes directly,
 * while AppendCommandTest runs the command around it, whose file dialog and questions are answered
 * from m_prompts. A test writes a source file, opens a target with openJokes, appends, and reads
 * the target back through storedJokes. Answers have to be queued before the command runs, and the
 * boxes it showed are read from m_prompts afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/database_append.h"
#include "datalist_fixture.h"

namespace datalist_test {
namespace {

using data::AppendOutcome;

class AppendTest : public DataListTest {
  protected:
    // The target is the table already open in m_database; the source is given by path, and
    // appendJokes opens it itself through m_engine.
    data::AppendResult append(const std::string& source) {
        return data::appendJokes(m_engine, *m_database.jokeTable(), m_database.fields(), source);
    }
    std::vector<long> storedNumbers() {
        std::vector<long> numbers;
        for (const Joke& joke : storedJokes()) numbers.push_back(joke.number);
        return numbers;
    }
};

TEST_F(AppendTest, NewJokesTakeTheFirstFreeNumbersAboveTheRecordCount) {
    // The search starts just above the record count, not above the highest number. With 1, 2, 5
    // the count is 3, so 4 is taken first, 5 is in use, and 6 and 7 follow. With 9, 4, 2 the gaps
    // at 1 and 3 stay unused, 4 is in use, and 5, 6, 7 come out although 9 is higher.
    struct {
        std::vector<long> existing;
        std::vector<long> added;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13}},
        {{1, 2, 5}, {4, 6, 7}},
        {{}, {1, 2, 3}},
        {{9, 4, 2}, {5, 6, 7}},
    };
    writeJokes(m_folder.file("three.dbf"), numberedJokes(3));
    int n = 0;
    for (const auto& c : cases) {
        std::vector<Joke> existing;
        for (long number : c.existing) existing.push_back({number, 0, "old", "", ""});
        openJokes(existing, "target" + std::to_string(n++) + ".dbf");
        const data::AppendResult result = append(m_folder.file("three.dbf"));
        EXPECT_EQ(result.outcome, AppendOutcome::Appended);
        EXPECT_EQ(result.jokesAdded, 3);
        // The order counts too: 9, 4, 2 has to read back as 9, 4, 2, 5, 6, 7, so the old jokes
        // keep their places and the new ones stand behind them.
        std::vector<long> expected = c.existing;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(storedNumbers(), expected);
        EXPECT_EQ(result.firstNumber, c.added.front());
        EXPECT_EQ(result.lastNumber, c.added.back());
    }
}

TEST_F(AppendTest, CopiesTypeTitleAndBothMemos) {
    // The source numbers 40 and 41 must not survive: with one joke in the target, the two become 2
    // and 3. The memo of 70000 characters is longer than a 16-bit length could count.
    writeJokes(m_folder.file("source.dbf"),
               {{40, 30, "Far type", "line 1\r\nline 2\r\n", "a note"},
                {41, 2, std::string(254, 'x'), std::string(70000, 'm'), ""}});
    openJokes(numberedJokes(1));
    append(m_folder.file("source.dbf"));
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 3u);
    EXPECT_EQ(jokes[1], (Joke{2, 30, "Far type", "line 1\r\nline 2\r\n", "a note"}));
    EXPECT_EQ(jokes[2].title, std::string(254, 'x'));
    EXPECT_EQ(jokes[2].text, std::string(70000, 'm'));
    xbase::Table& table = *m_database.jokeTable();
    // Record 2 is the first appended one, behind the single joke the target had. Its subj field is
    // read straight from the table and has to be 0.
    ASSERT_EQ(table.goRecord(2), 0);
    EXPECT_EQ(table.readInt(m_database.fields().subj), 0);
}

TEST_F(AppendTest, RecordsMarkedDeletedInTheSourceAreNotCopied) {
    writeJokes(m_folder.file("source.dbf"), numberedJokes(3));
    {
        // deleteRecord only marks record 2, which stays in the file, so the append has to look at
        // the mark. The source is closed again before appendJokes opens it by path.
        std::unique_ptr<xbase::Table> source = m_engine.openTable(m_folder.file("source.dbf"));
        ASSERT_TRUE(source);
        ASSERT_EQ(source->goRecord(2), 0);
        ASSERT_EQ(source->deleteRecord(), 0);
        ASSERT_TRUE(source->closeTable().ok());
    }
    openJokes({});
    EXPECT_EQ(append(m_folder.file("source.dbf")).jokesAdded, 2);
    const std::vector<Joke> jokes = storedJokes();
    ASSERT_EQ(jokes.size(), 2u);
    // The titles tell which source records arrived, since the numbers are given anew in the
    // target.
    EXPECT_EQ(jokes[0].title, "Joke 1");
    EXPECT_EQ(jokes[1].title, "Joke 3");
}

TEST_F(AppendTest, OwnSavedFileAppendsItsJokesOnceMore) {
    openJokes(numberedJokes(4));
    // The source is the user's file as last saved, while the target is the open working copy. The
    // jokes being added therefore do not turn up in the source, and the append ends after four.
    const data::AppendResult result = append(m_database.userDatabasePath());
    EXPECT_EQ(result.jokesAdded, 4);
    EXPECT_EQ(storedNumbers(), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(AppendTest, CancelKeepsTheJokesAdded) {
    writeJokes(m_folder.file("source.dbf"), numberedJokes(2500));
    openJokes({});
    long reports = 0;
    const data::AppendResult result =
        data::appendJokes(m_engine, *m_database.jokeTable(), m_database.fields(),
                          m_folder.file("source.dbf"), [&](long done, long total, long jokes) {
                              EXPECT_EQ(total, 2500);
                              EXPECT_EQ(jokes, done);
                              ++reports;
                              return false;
                          });
    EXPECT_EQ(result.outcome, AppendOutcome::Cancelled);
    // A single report shows that the first false is obeyed at once. How many jokes a report stands
    // for is left open: the checks below ask only for more than none and fewer than all 2500, and
    // that the count returned matches what is stored.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(result.jokesAdded, static_cast<long>(storedJokes().size()));
    EXPECT_GT(result.jokesAdded, 0);
    EXPECT_LT(result.jokesAdded, 2500);
}

// The second argument is itself excluded: the result is the lowest unused number above it. Above
// 2, the numbers 3 and 4 are taken, which gives 5; above 5, 6 is taken, which gives 7.
TEST_F(AppendTest, NextFreeNumberSkipsTakenNumbers) {
    openJokes({{3, 0, "", "", ""}, {4, 0, "", "", ""}, {6, 0, "", "", ""}});
    xbase::Table& table = *m_database.jokeTable();
    EXPECT_EQ(data::nextFreeNumber(table, 0), 1);
    EXPECT_EQ(data::nextFreeNumber(table, 2), 5);
    EXPECT_EQ(data::nextFreeNumber(table, 5), 7);
}

// The whole command, as the File menu runs it.
class AppendCommandTest : public AppendTest {
  protected:
    // The source path is not an argument here: the command asks for it in a file dialog, so a test
    // queues the dialog's result first.
    data::AppendResult run() {
        return data::appendDatabaseCommand(m_database, m_list, m_prompts, {});
    }
};

TEST_F(AppendCommandTest, AppendsMarksModifiedAndRefreshesTheList) {
    writeJokes(m_folder.file("source.dbf"), numberedJokes(3));
    openJokes(numberedJokes(2));
    m_prompts.queueFile(m_folder.file("source.dbf"));
    EXPECT_EQ(run().jokesAdded, 3);
    ASSERT_EQ(m_prompts.fileDialogs().size(), 1u);
    EXPECT_EQ(m_prompts.fileDialogs()[0].title, "Append from Database");
    EXPECT_TRUE(m_prompts.fileDialogs()[0].onlyRead);  // the source may be another user's
    EXPECT_FALSE(m_database.isSaved());
    // Two jokes were there and three came in; the list and the count in the pane must both show
    // five without being reloaded by the test.
    EXPECT_EQ(m_sink.rows, 5);
    EXPECT_EQ(m_panes.text(data::kPaneCounts), "5 of 5 recs");
}

TEST_F(AppendCommandTest, EmptySourceChangesNoJokeButMarksModified) {
    writeJokes(m_folder.file("empty.dbf"), {});
    openJokes(numberedJokes(2));
    m_prompts.queueFile(m_folder.file("empty.dbf"));
    // Appended says that the source could be read, not that a joke came in; jokesAdded tells the
    // number.
    EXPECT_EQ(run().outcome, AppendOutcome::Appended);
    EXPECT_EQ(storedNumbers(), (std::vector<long>{1, 2}));
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_TRUE(m_prompts.messages().empty());
}

TEST_F(AppendCommandTest, SourceThatCannotBeOpenedIsReportedAndStillMarksModified) {
    openJokes(numberedJokes(2));
    // No test step writes nothing.dbf, so the dialog hands over the path of a file that is not
    // there.
    m_prompts.queueFileResult({true, m_folder.file("nothing.dbf"), false});
    EXPECT_EQ(run().outcome, AppendOutcome::CannotOpen);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].text, "File does not exist.");
    // For a missing file the path is the caption of the box, not part of its text.
    EXPECT_EQ(m_prompts.messages()[0].caption, m_folder.file("nothing.dbf"));
    EXPECT_FALSE(m_database.isSaved());
    EXPECT_EQ(storedNumbers(), (std::vector<long>{1, 2}));
}

// A file that is there but no table it can read is not reported as missing.
TEST_F(AppendCommandTest, AFileThatIsNoDbaseTableSaysSoWithItsName) {
    openJokes(numberedJokes(2));
    const std::string notes = m_folder.file("notes.dbf");
    {
        std::ofstream file(notes, std::ios::binary);
        file << "Shopping: milk, bread, a joke book.\n";
    }
    m_prompts.queueFile(notes);
    EXPECT_EQ(run().outcome, AppendOutcome::CannotOpen);
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    const platform::MessageRequest& box = m_prompts.messages()[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_TRUE(box.ownedByMainWindow);
    // Here the caption is a plain "Error", so the path has to stand in the text for the user to
    // know which file is meant.
    EXPECT_NE(box.text.find(notes), std::string::npos) << box.text;
    EXPECT_EQ(box.text.find("File does not exist."), std::string::npos) << box.text;
    EXPECT_EQ(storedNumbers(), (std::vector<long>{1, 2}));
}

// A table of something else (an address list, say) has none of the fields
// that hold a joke: appending it would only add blank jokes, one per record.
TEST_F(AppendCommandTest, TableWithoutJokeFieldsIsRefused) {
    using xbase::FieldType;
    // One table layout with the outcome and the number of message boxes that appending it has to
    // give.
    struct Case {
        const char* name;
        std::vector<xbase::FieldDef> fields;
        AppendOutcome outcome;
        std::size_t messages;
    };
    // The first table has a TYPE field, as a joke database does, and is refused all the same: a
    // type alone holds no joke. The second shows that a title field is enough, even without
    // numbers or memos.
    const Case cases[] = {
        {"people",
         {{"NAME", FieldType::Character, 20, 0}, {"TYPE", FieldType::Numeric, 4, 0}},
         AppendOutcome::NotAJokeDatabase,
         1},
        {"titles only", {{"TITL", FieldType::Character, 40, 0}}, AppendOutcome::Appended, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = m_folder.file("other" + std::to_string(n) + ".dbf");
        {
            std::unique_ptr<xbase::Table> table = m_engine.createTable(source, c.fields);
            ASSERT_NE(table, nullptr);
            for (int i = 0; i < 2; ++i) {
                ASSERT_EQ(table->beginAppend(), 0);
                table->blankRecord();
                // The value goes into the first field of the layout, which is NAME in one case and
                // TITL in the other, so that each record has some content.
                table->assignString(table->fieldByName(c.fields[0].name), "Alice");
                ASSERT_EQ(table->commitAppend(), 0);
            }
            ASSERT_TRUE(table->closeTable().ok());
        }
        // The counter moves on only here, after the source name was built from it, so the source
        // and target of a case carry the same number.
        openJokes(numberedJokes(2), "target" + std::to_string(n++) + ".dbf");
        m_prompts.clearRecords();
        m_prompts.queueFile(source);
        const data::AppendResult result = run();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(m_prompts.messages().size(), c.messages);
        // Unlike a source that cannot be opened, a refused one leaves the database marked as
        // saved.
        if (c.outcome == AppendOutcome::NotAJokeDatabase) {
            EXPECT_EQ(storedNumbers(), (std::vector<long>{1, 2}));
            EXPECT_TRUE(m_database.isSaved());  // nothing was added
            ASSERT_EQ(m_prompts.messages().size(), 1u);
            EXPECT_NE(m_prompts.messages()[0].text.find(source), std::string::npos);
        } else {
            EXPECT_EQ(storedNumbers(), (std::vector<long>{1, 2, 3, 4}));
        }
    }
}

// A table from elsewhere: text in its own code page (here US MS-DOS, whose
// box-drawing line Windows-1252 lacks) and a TYPE wider than a joke
// database's N(4). What cannot be stored as it is is stored as near as it
// can be, and one warning says so, naming the records.
TEST_F(AppendCommandTest, WhatTheTargetCannotHoldIsStoredNearAndWarnedOf) {
    const std::string source = m_folder.file("dos.dbf");
    {
        // NUMB is left unset in both records, because the target gives its own numbers.
        auto table = m_engine.createTable(source, {{"NUMB", xbase::FieldType::Numeric, 10, 0},
                                                   {"TYPE", xbase::FieldType::Numeric, 6, 0},
                                                   {"TITL", xbase::FieldType::Character, 20, 0}});
        ASSERT_TRUE(table);
        // In code page 437 the byte 82 hex is é, which Windows-1252 has too, and B3 hex is the
        // vertical line, which it lacks. The type 12345 fits the six digits here but not the four
        // of the target.
        for (const auto& [type, title] : {std::pair{3, "caf\x82"}, {12345, "box \xB3 line"}}) {
            ASSERT_EQ(table->beginAppend(), 0);
            table->assignInt(table->fieldByName("TYPE"), type);
            table->assignString(table->fieldByName("TITL"), title);
            ASSERT_EQ(table->commitAppend(), 0);
        }
    }
    {
        // Opening for both reading and writing keeps the content; opening for writing alone would
        // empty the file. The table's scope has ended by now, so the byte is changed in a file no
        // longer held open.
        std::fstream file(source, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(29);
        file.put('\x01');  // the language driver of code page 437
    }

    openJokes(numberedJokes(1));
    m_prompts.queueFile(source);
    m_prompts.queueAnswer(platform::Answer::No);  // to the question about the line
    EXPECT_EQ(run().jokesAdded, 2);
    const std::vector<Joke> stored = storedJokes();
    ASSERT_EQ(stored.size(), 3u);
    // Jokes are read back as UTF-8, so the single byte of é has become two.
    EXPECT_EQ(stored[1].title, "caf\xC3\xA9");
    EXPECT_EQ(stored[2].title, "box ? line");
    // 9999 is the largest number four digits can hold.
    EXPECT_EQ(stored[2].type, 9999);
    ASSERT_EQ(m_prompts.messages().size(), 2u);
    // The first message was the question, so the warning is the second.
    const std::string& warning = m_prompts.messages()[1].text;
    // The record named is the one in the source: the same joke is the third in the target.
    EXPECT_NE(warning.find("stored as '?' (in record 2)"), std::string::npos) << warning;
    EXPECT_NE(warning.find("The type of record 2 of the appended database (12345)"),
              std::string::npos)
        << warning;
}

// A Unicode source appended to a Windows-1252 database: asked before a
// character is lost. Yes converts the database to Unicode and appends, No
// stores '?', Cancel appends nothing. A source the database holds whole is
// not asked about.
TEST_F(AppendCommandTest, CharactersTheDatabaseCannotHoldAreAskedAboutFirst) {
    const std::string source = m_folder.file("unicode.dbf");
    // Only the snowman in the title is beyond Windows-1252. The é in the text is not, and must
    // neither be asked about nor changed.
    writeJokes(source, {{1, 1, "Snow \xE2\x98\x83", "caf\xC3\xA9\r\n", ""}},
               xbase::TextEncoding::Utf8);
    const struct {
        platform::Answer answer;
        // A null title also serves as the mark of the Cancel case in the checks of the joke count
        // and the saved state below.
        const char* title;  // of the appended joke; none for Cancel
        bool unicode;       // the database afterwards
    } cases[] = {
        {platform::Answer::Yes, "Snow \xE2\x98\x83", true},
        {platform::Answer::No, "Snow ?", false},
        {platform::Answer::Cancel, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The database is opened anew for each answer, because Yes leaves the one before it in
        // Unicode.
        openJokes(numberedJokes(1), "old.dbf");
        m_prompts.clearRecords();
        m_prompts.queueFile(source);
        m_prompts.queueAnswer(c.answer);
        run();
        ASSERT_GE(m_prompts.messages().size(), 1u);
        const platform::MessageRequest& question = m_prompts.messages()[0];
        EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(question.defaultAnswer, platform::Answer::Yes);
        EXPECT_NE(question.text.find(source + ": \xE2\x98\x83 (U+2603)."), std::string::npos)
            << question.text;
        const std::vector<Joke> stored = storedJokes();
        ASSERT_EQ(stored.size(), c.title ? 2u : 1u);
        if (c.title) {
            EXPECT_EQ(stored[1].title, c.title);
            EXPECT_EQ(stored[1].text, "caf\xC3\xA9\r\n");  // Windows-1252 holds it
        }
        EXPECT_EQ(m_database.jokeTable()->codePage() == xbase::kCodePageUtf8, c.unicode);
        EXPECT_EQ(m_database.isSaved(), c.title == nullptr);
        // Marked saved so that the changes of this round raise no question when the next database
        // is opened.
        m_database.setSaved(true);
    }

    // Appended to the Unicode database it is now, nothing is asked.
    m_prompts.clearRecords();
    // The last round was Cancel, so the open database is still in Windows-1252 and has to be
    // converted first.
    ASSERT_TRUE(m_database.convertToUnicode());
    m_prompts.queueFile(source);
    EXPECT_EQ(run().jokesAdded, 1);
    EXPECT_TRUE(m_prompts.messages().empty());
}

TEST_F(AppendCommandTest, CancelledDialogChangesNothing) {
    openJokes(numberedJokes(2));
    m_prompts.queueCancel();
    // An append stopped midway has this outcome too and keeps its jokes, so Cancelled alone does
    // not mean that nothing changed.
    EXPECT_EQ(run().outcome, AppendOutcome::Cancelled);
    EXPECT_TRUE(m_database.isSaved());
}

}  // namespace
}  // namespace datalist_test
