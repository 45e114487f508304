/*
 * Builds the joke windows' messages that carry a value or a reason. Each function translates its
 * fixed sentence first and fills in %1 afterwards: the lookup needs the sentence exactly as
 * written, and a translation may put the value elsewhere. The three messages about failed writes
 * also pass through withReason, which adds the reason as it was given, untranslated.
 */
#include "joke_windows/window_texts.h"

#include "platform/code_page.h"

namespace joke_windows::texts {

namespace {

// The blank is added together with the reason, so an empty reason leaves the sentence without a
// trailing blank. A sentence "Failed." with the reason "Disk full." becomes "Failed. Disk full."
std::string withReason(std::string text, const std::string& reason) {
    if (!reason.empty()) text += " " + reason;
    return text;
}

}  // namespace

std::string jokeGone(long number) {
    // The number goes in as bare digits, without grouping: joke 1234 appears as #1234.
    return platform::fillIn(
        platform::translate("joke_windows::texts",
                            "Joke #%1 is not in the database any more, so nothing was changed. "
                            "Perhaps it was deleted or another database was opened."),
        {std::to_string(number)});
}

std::string noSuchType(const std::string& typed) {
    return platform::fillIn(platform::translate("joke_windows::texts",
                                                "There is no joke type named '%1'. Choose one "
                                                "from the list or add it in Options > Type Names."),
                            {typed});
}

// The text tells the user that the list is current, so a caller has to bring the list up to date
// when it shows this.
std::string jokeNotThereToEdit(long number) {
    return platform::fillIn(
        platform::translate("joke_windows::texts",
                            "Joke #%1 is not in the database any more. Perhaps it was deleted; "
                            "the list shows the jokes there are now."),
        {std::to_string(number)});
}

// The text explains the answers Yes, No and Cancel by name, so it fits only a box that offers
// these three, with these meanings.
std::string cannotHoldCharacters(const std::u32string& characters) {
    return platform::fillIn(
        platform::translate("joke_windows::texts",
                            "The joke database cannot hold these characters: %1.\n\nYes "
                            "converts the database to Unicode, which holds every character "
                            "(recommended); No saves the joke with a question mark in their "
                            "place; Cancel goes back to the editor."),
        {platform::describeCharacters(characters)});
}

std::string jokeNotWritten(const std::string& reason) {
    return withReason(platform::translate("joke_windows::texts",
                                          "The joke could not be written to the database. It is "
                                          "still in the editor."),
                      reason);
}

std::string jokeNotDeleted(const std::string& reason) {
    return withReason(platform::translate("joke_windows::texts",
                                          "The joke could not be deleted from the database."),
                      reason);
}

// The path is filled in before the reason is added, so a %1 inside the reason stays as it is.
std::string jokeNotExported(const std::string& path, const std::string& reason) {
    return withReason(platform::fillIn(platform::translate("joke_windows::texts",
                                                           "The joke could not be written to %1."),
                                       {path}),
                      reason);
}

}  // namespace joke_windows::texts
