// Print Jokes (command 166): every joke the list shows, in list order, as
// one print document. Each joke is one call of the print job: a heading
// "Joke #<number>: <title>" between two rules of dashes exactly as long,
// then the joke's text. A page carries the credit line of the joke whose
// text starts it: text 32 for an even joke number, 33 for an odd one.
#pragma once

#include <string>
#include <string_view>

namespace data {
class JokeList;
class OpenDatabase;
}  // namespace data
namespace platform {
class Profile;
}
namespace print {
class PrintJob;
}

namespace shell {

// The block printed for one joke, lines ended by a lone CR:
//   rule, "Joke #" + H, rule, text, where H is number + ": " + title with
//   its trailing blanks removed and each rule is as many "-" as that line
//   has characters, but never more than foldWidth: a rule is one printed
//   line. All text is UTF-8.
std::string listingJokeText(std::string_view number, std::string_view title, std::string_view text,
                            int foldWidth);

// The whole command, over the list as it stands (search and sort mode).
// Folds at LineLen (60 when missing or out of range). The list holds one joke's text at a
// time; an empty list still starts and ends a document. When the job stops
// taking text (the user cancelled, a step failed, no printer), or another
// database (or none) is open by the time the next joke is read, the listing
// stops reading jokes and only ends the document.
void printJokeListing(data::JokeList& list, data::OpenDatabase& database, print::PrintJob& job,
                      const platform::Profile& profile);

}  // namespace shell
