// Print Jokes (command 166): every joke the list shows, in list order, as
// one print document. Each joke is one call of the print job: a heading
// "Joke #<number>: <title>" between two rules of dashes exactly as long,
// then the joke's text. A page carries the credit line of the joke whose
// text starts it: the web side for an even joke number, the phone side for
// an odd one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "print/print_job.h"

namespace data {
class JokeList;
class OpenDatabase;
}  // namespace data
namespace platform {
class Profile;
class Prompts;
}  // namespace platform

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

// The pages the listing takes with linesPerPage lines of text a page, its
// jokes folded at LineLen as the listing prints them. Reads every listed joke.
long long countListingPages(data::JokeList& list, data::OpenDatabase& database,
                            const platform::Profile& profile, int linesPerPage);

// A listing longer than this many pages is asked about before it prints.
inline constexpr long long kPagesPrintedUnasked = 100;

// The print dialog of Print Jokes, shown with the listing's page count (0
// when it is not known): the user chooses the printer (which becomes the
// stored one), the copies and the pages. False when the user cancelled.
using PrintDialog = std::function<bool(long long pages, print::PageRange& range)>;

// Print Jokes (166) as the menu runs it: counts the pages on the stored
// printer, opens the print dialog, counts again when another printer or
// paper was chosen, asks before printing more than kPagesPrintedUnasked
// pages (naming the count), then prints the chosen pages with "page X of Y".
// busy is told while the pages are counted (a long listing takes a while).
void printJokesCommand(data::JokeList& list, data::OpenDatabase& database, print::PrintJob& job,
                       print::PrinterSource& printers, const platform::Profile& profile,
                       platform::Prompts& prompts, const PrintDialog& dialog,
                       const std::function<void(bool)>& busy = {});

}  // namespace shell
