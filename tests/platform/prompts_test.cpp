/*
 * Exercises prompts that take their answers from queues and open no window. A test queues answers
 * or file names, the calls use them up in order, and each request is recorded so that its caption,
 * buttons and icon can be compared afterwards. With no answer queued a message box falls back to a
 * default, and a file dialog is cancelled. The rule for default file extensions is tested on its
 * own at the end, and the scripted file dialog is expected to follow the same rule.
 */
#include "platform/prompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "checked_prompts.h"
#include "platform/scripted_prompts.h"

namespace platform {
namespace {

TEST(Prompts, ErrorAndWarningBoxesAskWithTheirCaptionButtonsAndIcon) {
    ScriptedPrompts prompts;
    // Answers are handed out in the order they were queued, so the error box takes Ok and the
    // warning box Cancel.
    prompts.queueAnswer(Answer::Ok);
    prompts.queueAnswer(Answer::Cancel);
    EXPECT_EQ(prompts.errorBox("Unable to create the temporary file!"), Answer::Ok);
    EXPECT_EQ(prompts.warningBox("We've found old databases", false), Answer::Cancel);

    // Fatal, because the two elements are indexed below.
    ASSERT_EQ(prompts.messages().size(), 2u);
    const MessageRequest& error = prompts.messages()[0];
    EXPECT_EQ(error.caption, "Error");
    EXPECT_EQ(error.text, "Unable to create the temporary file!");
    EXPECT_EQ(error.buttons, Buttons::Ok);
    EXPECT_EQ(error.icon, Icon::Error);
    // Owned by the main window unless the caller passes false, as the warning box above does.
    EXPECT_TRUE(error.ownedByMainWindow);
    const MessageRequest& warning = prompts.messages()[1];
    EXPECT_EQ(warning.caption, "Warning");
    EXPECT_EQ(warning.buttons, Buttons::OkCancel);
    EXPECT_EQ(warning.icon, Icon::Warning);
    EXPECT_FALSE(warning.ownedByMainWindow);
}

TEST(ScriptedPrompts, EmptyQueueAnswersWithTheDefaultWhenTheBoxOffersIt) {
    // Sets just the buttons, so the answers below depend on the buttons, the default and the queue
    // alone.
    auto ask = [](ScriptedPrompts& prompts, Buttons buttons) {
        MessageRequest request;
        request.buttons = buttons;
        return prompts.message(request);
    };
    ScriptedPrompts prompts;
    // The starting default acts as Ok. A Yes/No box has no such button, so it answers Yes instead.
    EXPECT_EQ(ask(prompts, Buttons::Ok), Answer::Ok);
    EXPECT_EQ(ask(prompts, Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(ask(prompts, Buttons::YesNo), Answer::Yes);
    prompts.setDefaultAnswer(Answer::Cancel);
    EXPECT_EQ(ask(prompts, Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(ask(prompts, Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(ask(prompts, Buttons::YesNo), Answer::Yes);  // a box without Cancel
    EXPECT_EQ(ask(prompts, Buttons::Ok), Answer::Ok);
    // A queued answer goes before the default, which is still Cancel at this point.
    prompts.queueAnswer(Answer::No);
    EXPECT_EQ(ask(prompts, Buttons::YesNo), Answer::No);
    EXPECT_FALSE(prompts.answersLeft());
    // Answers taken from the default are recorded too: three before the default changed, four
    // after it and one from the queue.
    EXPECT_EQ(prompts.messages().size(), 8u);
}

// The fixtures' prompts fail a test whose queued answer or file no question
// took, and name what was asked instead.
TEST(ScriptedPrompts, FixturePromptsFailATestThatLeavesAnAnswerUnasked) {
    // The inner block makes the prompts go out of scope inside the macro, which is where the
    // failure has to arise to be caught. Two answers are queued and one question takes the first,
    // so one is left, and the message must list the question that was asked.
    EXPECT_NONFATAL_FAILURE(
        {
            test_support::CheckedPrompts prompts;
            prompts.queueAnswer(Answer::Yes);
            prompts.queueAnswer(Answer::No);
            prompts.errorBox("Please select a joke to edit.");
        },
        "asked:\n  \"Please select a joke to edit.\"");
    // Here the leftover is a queued file dialog result, and no question was asked at all.
    EXPECT_NONFATAL_FAILURE(
        {
            test_support::CheckedPrompts prompts;
            prompts.queueCancel();
        },
        "never asked");
    // Both queues are used up, so the end of the test must bring no failure.
    test_support::CheckedPrompts used;
    used.queueAnswer(Answer::No);
    used.queueCancel();
    used.warningBox("Lose it?");
    used.fileDialog(FileDialogRequest{});
}

TEST(ScriptedPrompts, HookSeesEachRequestBeforeItIsAnswered) {
    ScriptedPrompts prompts;
    std::vector<std::string> seen;
    prompts.setOnMessage([&](const MessageRequest& request) { seen.push_back(request.text); });
    prompts.errorBox("one");
    prompts.warningBox("two");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(prompts.messageTexts(), seen);
    // The records can be dropped in the middle of a test, so that later checks count from zero.
    prompts.clearRecords();
    EXPECT_TRUE(prompts.messages().empty());
}

TEST(ScriptedPrompts, FileDialogsAnswerAsTheRealDialogWould) {
    ScriptedPrompts prompts;
    FileDialogRequest newDatabase;
    newDatabase.save = true;
    newDatabase.title = "Create Joke Database";
    newDatabase.defaultExtension = "dbf";
    // One entry for each outcome: a name without an extension, a name with another one, and a
    // cancelled dialog. The fourth call finds the queue empty.
    prompts.queueFile("/data/jokes");
    prompts.queueFile("/data/jokes.txt");
    prompts.queueCancel();

    FileDialogResult plain = prompts.fileDialog(newDatabase);
    EXPECT_TRUE(plain.accepted);
    EXPECT_EQ(plain.path, "/data/jokes.dbf");
    EXPECT_FALSE(plain.extensionDifferent);
    FileDialogResult other = prompts.fileDialog(newDatabase);
    EXPECT_EQ(other.path, "/data/jokes.txt");
    EXPECT_TRUE(other.extensionDifferent);
    EXPECT_FALSE(prompts.fileDialog(newDatabase).accepted);
    EXPECT_FALSE(prompts.fileDialog(newDatabase).accepted) << "empty queue cancels";

    // Cancelled dialogs are recorded as well, so four requests are expected though two were
    // accepted.
    ASSERT_EQ(prompts.fileDialogs().size(), 4u);
    EXPECT_EQ(prompts.fileDialogs()[0].title, "Create Joke Database");
}

TEST(ChosenFile, AddsTheDefaultExtensionOnlyToANameWithout) {
    struct Case {
        const char* typed;
        const char* defaultExtension;
        const char* path;
        bool different;
    };
    // A dot counts as the start of an extension just inside the last part of the path and not as
    // its first character, so "/d/.hidden" becomes "/d/.hidden.txt". Extensions are compared
    // without regard to case: "jokes.DBF" matches "dbf" and keeps its spelling. With an empty
    // default nothing is added and nothing is reported as different.
    const Case cases[] = {
        {"/d/jokes", "dbf", "/d/jokes.dbf", false},
        {"/d/jokes.dbf", "dbf", "/d/jokes.dbf", false},
        {"/d/jokes.DBF", "dbf", "/d/jokes.DBF", false},
        {"/d/jokes.txt", "dbf", "/d/jokes.txt", true},
        {"/d/jokes.db", "dbf", "/d/jokes.db", true},
        {"/d/my.jokes/list", "dbf", "/d/my.jokes/list.dbf", false},  // dot in a folder only
        {"/d/.hidden", "txt", "/d/.hidden.txt", false},
        {"/d/jokes.txt", "", "/d/jokes.txt", false},
        {"/d/jokes", "", "/d/jokes", false},
    };
    for (const Case& c : cases) {
        FileDialogResult result = chosenFile(c.typed, c.defaultExtension);
        EXPECT_TRUE(result.accepted);
        EXPECT_EQ(result.path, c.path) << c.typed;
        EXPECT_EQ(result.extensionDifferent, c.different) << c.typed;
    }
}

}  // namespace
}  // namespace platform
