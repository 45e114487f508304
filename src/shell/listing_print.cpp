#include "shell/listing_print.h"

#include <algorithm>
#include <cstdlib>

#include "data/joke_list.h"
#include "data/open_database.h"
#include "platform/number_settings.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "print/joke_print.h"
#include "print/print_job.h"
#include "print/print_line.h"

namespace shell {

std::string listingJokeText(std::string_view number, std::string_view title, std::string_view text,
                            int foldWidth) {
    std::string heading;
    heading.reserve(number.size() + 2 + title.size());
    heading.append(number).append(": ").append(title);
    const std::size_t kept = heading.find_last_not_of(' ');
    heading.resize(kept == std::string::npos ? 0 : kept + 1);

    const std::size_t ruleLength = std::min(print::characterCount(heading) + 6,
                                            static_cast<std::size_t>(std::max(foldWidth, 1)));
    const std::string rule(ruleLength, '-');
    std::string block;
    block.reserve(3 * heading.size() + 24 + text.size());
    block.append("\r").append(rule).append("\r");
    block.append("Joke #").append(heading).append("\r");
    block.append(rule).append("\r");
    block.append(text).append("\r");
    return block;
}

void printJokeListing(data::JokeList& list, data::OpenDatabase& database, print::PrintJob& job,
                      const platform::Profile& profile) {
    const int lineLength = platform::storedFoldWidth(profile);
    const std::string creditWeb = print::creditLine(print::CreditSide::Web, profile);
    const std::string creditPhone = print::creditLine(print::CreditSide::Phone, profile);
    const auto creditFor = [&](long number) -> const std::string& {
        return print::creditSideForJokeNumber(number) == print::CreditSide::Web ? creditWeb
                                                                                : creditPhone;
    };

    // The block of the previous joke: it goes to the job once the next row
    // shows it is not the last.
    std::string block;
    bool holding = false;
    long previousNumber = 0;

    // The windows work while a joke prints. The listing belongs to the
    // database open when it started: Save reopens the joke table on the same
    // working copy, which does not end it; another database, or none, does.
    const std::string userPath = database.userDatabasePath();
    const std::string workingPath = database.workingCopyPath();
    const auto sameDatabase = [&] {
        return database.isOpen() && database.userDatabasePath() == userPath &&
               database.workingCopyPath() == workingPath;
    };
    std::string row;
    for (long k = 0; sameDatabase(); ++k) {
        if (!list.jokeListRow(k, row)) {
            break;
        }
        // Read the row's fields at once: printing lets other windows move the table.
        const xbase::Table& table = *database.jokeTable();
        const data::JokeFields& fields = database.fields();
        const data::Joke joke = data::readJoke(table, fields);
        const std::string title = data::paddedTitle(joke, fields);
        const std::string& text = joke.text;
        const std::string number = row.substr(0, row.find('\t'));

        if (holding) {
            const print::PrintOutcome outcome =
                job.printText(block, lineLength, false, creditFor(previousNumber));
            if (outcome == print::PrintOutcome::Refused) {
                return;  // another document is printing; nothing of this one was started
            }
            if (outcome != print::PrintOutcome::Printed) {
                // Cancelled, failed or no printer: the rest would print nothing.
                holding = false;
                block.clear();
                break;
            }
        }
        previousNumber = std::atol(number.c_str());
        block = listingJokeText(number, title, text, lineLength);
        holding = true;
    }
    if (!holding) {
        block.clear();
    }
    job.printText(block, lineLength, true, creditFor(previousNumber));
}

}  // namespace shell
