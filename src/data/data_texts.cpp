/*
 * Builds the sentences the data layer shows and puts up a few of its boxes. A text comes either
 * from loadString, by its id, or from translate, which gets the English wording under the context
 * "data::texts". fillIn then puts the values in the places %1, %2 and %3 of the translated text,
 * so a translation can order them as its language needs. Functions that return a string show
 * nothing; those given a Prompts show their box through it. No state is kept between calls.
 */
#include "data/data_texts.h"

#include <string>

#include "platform/prompts.h"
#include "platform/strings.h"

namespace data::texts {

std::string unableToCreateTemporaryFile() {
    return platform::loadString(platform::text::kCannotCreateTemporary);
}
std::string unableToOpenFile() {
    return platform::loadString(platform::text::kCannotOpenFile);
}
std::string wrongDatabaseExtension() {
    return platform::loadString(platform::text::kExtensionNotDbf);
}

std::string saveChangesQuestion(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return platform::fillIn(
        platform::translate("data::texts", "Save the changes to %1 before closing?"), {name});
}

std::string databaseInUse(const std::string& path) {
    return platform::fillIn(
        platform::translate("data::texts",
                            "%1 is in use by another program. Try again when it is done."),
        {path});
}

std::string interruptedSaveFailed(const std::string& path, const std::string& reason) {
    return platform::fillIn(
        platform::translate("data::texts",
                            "A save of %1 that was stopped half-way cannot be finished (%2). "
                            "Check that its folder can be written."),
        {path, reason});
}

// %1 and %3 stand twice in the text, yet each value is listed once, in the order path, record,
// owner. The second %1 completes the command the user is told to run.
std::string foreignCommitRecord(const std::string& path, const std::string& record,
                                const std::string& owner) {
    return platform::fillIn(
        platform::translate(
            "data::texts",
            "%1 cannot be opened: the record of a change stopped half-way, %2, belongs to %3 and "
            "is "
            "not acted on. If %3 is not changing it, \"jestwell-cli check --repair %1\" sets the "
            "record aside."),
        {path, record, owner});
}

std::string unusableCommitRecord(const std::string& path, const std::string& record) {
    return platform::fillIn(
        platform::translate(
            "data::texts",
            "%1 cannot be opened: the record of a change stopped half-way, %2, is damaged or names "
            "other files. \"jestwell-cli check --repair %1\" sets the record aside."),
        {path, record});
}

std::string databaseFolderUnwritable(const std::string& path, const std::string& reason) {
    return platform::fillIn(
        platform::translate("data::texts",
                            "%1 cannot be written: its folder cannot take new files (%2)."),
        {path, reason});
}

std::string databaseLockRefused(const std::string& path, const std::string& reason) {
    return platform::fillIn(
        platform::translate("data::texts",
                            "%1 cannot be locked against other programs, so it is left alone: %2."),
        {path, reason});
}

std::string cannotReplace(const std::string& path, const std::string& reason,
                          CommitOutcome outcome) {
    // The reason brings its own colon, so the texts below have %2 directly before the full stop:
    // "disk full" gives "cannot be replaced: disk full." and an empty reason gives "cannot be
    // replaced."
    const std::string why = reason.empty() ? std::string() : ": " + reason;
    // Only the outcomes that leave work for the next open have a text of their own. Without a
    // default label, a compiler that checks switches over enums can point here when CommitOutcome
    // gets a new value.
    switch (outcome) {
        case CommitOutcome::UndoneAtNextOpen:
            return platform::fillIn(
                platform::translate(
                    "data::texts",
                    "%1 cannot be replaced%2. Its old files could not all be put back either: they "
                    "are put back the next time the database is opened."),
                {path, why});
        case CommitOutcome::CompletedAtNextOpen:
            return platform::fillIn(
                platform::translate("data::texts",
                                    "%1 cannot be replaced%2. The change stopped half-way and is "
                                    "completed the next "
                                    "time the database is opened."),
                {path, why});
        case CommitOutcome::Replaced:
        case CommitOutcome::NotChanged:
            break;
    }
    return platform::fillIn(
        platform::translate("data::texts", "%1 cannot be replaced%2. It is unchanged."),
        {path, why});
}

// The numbers are plain digits without grouping: 12 and 3400 give "12 of 3400 recs" before
// translation.
std::string countsText(long listed, long records) {
    return platform::fillIn(platform::translate("data::texts", "%1 of %2 recs"),
                            {std::to_string(listed), std::to_string(records)});
}

// Only words the refusal; the test is the caller's. appendJokes stores this text as the result's
// detail, and appendDatabaseCommand shows it in an error box.
std::string holdsNoJokes(const std::string& path) {
    return platform::fillIn(
        platform::translate(
            "data::texts",
            "%1 is not a joke database (it has no NUMB, TYPE, TITL, TEXT and MEMO fields)"),
        {path});
}

// The name serves as the caption and the fixed text as the message, the other way round from
// showWarning, whose caption is fixed.
void showFileDoesNotExist(platform::Prompts& prompts, const std::string& name) {
    prompts.okBox(name, platform::loadString(platform::text::kFileDoesNotExist),
                  platform::Icon::Warning, false);
}

void showWarning(platform::Prompts& prompts, const std::string& text) {
    prompts.okBox(platform::loadString(platform::text::kWarning), text, platform::Icon::Warning);
}

// Hands the answer back as it came, so the caller has to deal with all three.
platform::Answer askAboutCharactersItCannotHold(platform::Prompts& prompts,
                                                const std::string& text) {
    platform::MessageRequest question;
    // The constant is only marked for translation; translated() looks it up when the box is shown.
    question.caption = translated(kWarningCaption);
    question.text = text;
    question.buttons = platform::Buttons::YesNoCancel;
    question.icon = platform::Icon::Warning;
    question.defaultAnswer = platform::Answer::Yes;
    return prompts.message(question);
}

// Only Yes agrees. Whatever else the box returns counts as a refusal, so the file is kept in
// doubt.
bool overwriteAgreed(platform::Prompts& prompts) {
    platform::MessageRequest ask;
    ask.caption = platform::loadString(platform::text::kWarning);
    ask.text = platform::loadString(platform::text::kFileAlreadyExists);
    ask.buttons = platform::Buttons::YesNo;
    ask.icon = platform::Icon::None;
    ask.defaultAnswer = platform::Answer::No;  // Enter keeps the file
    return prompts.message(ask) == platform::Answer::Yes;
}

}  // namespace data::texts
