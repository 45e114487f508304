#include "shell/listing_print.h"

#include <algorithm>
#include <cstdlib>

#include "data/joke_list.h"
#include "data/open_database.h"
#include "platform/number_settings.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "platform/translation.h"
#include "print/joke_print.h"
#include "print/print_job.h"
#include "print/print_line.h"
#include "print/print_texts.h"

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

namespace {

// The block of the joke of list row `row`, which the reading of the row made
// the table's current record; number is the row's joke number.
std::string rowBlock(const std::string& row, data::OpenDatabase& database, int foldWidth,
                     long& number) {
    // Read the row's fields at once: printing lets other windows move the table.
    const xbase::Table& table = *database.jokeTable();
    const data::JokeFields& fields = database.fields();
    const data::Joke joke = data::readJoke(table, fields);
    const std::string numberText = row.substr(0, row.find('\t'));
    number = std::atol(numberText.c_str());
    return listingJokeText(numberText, data::paddedTitle(joke, fields), joke.text, foldWidth);
}

}  // namespace

long long countListingPages(data::JokeList& list, data::OpenDatabase& database,
                            const platform::Profile& profile, int linesPerPage) {
    const int foldWidth = platform::storedFoldWidth(profile);
    print::PageCounter counter(foldWidth, linesPerPage);
    std::string row;
    long number = 0;
    for (long k = 0; database.isOpen() && list.jokeListRow(k, row); ++k) {
        counter.add(rowBlock(row, database, foldWidth, number));
    }
    return counter.pages();
}

void printJokesCommand(data::JokeList& list, data::OpenDatabase& database, print::PrintJob& job,
                       print::PrinterSource& printers, const platform::Profile& profile,
                       platform::Prompts& prompts, const PrintDialog& dialog,
                       const std::function<void(bool)>& busy) {
    const auto pagesOnStoredPrinter = [&](int& linesPerPage) -> long long {
        if (busy) busy(true);
        linesPerPage = printers.textLinesPerPage();
        const long long pages =
            linesPerPage > 0 ? countListingPages(list, database, profile, linesPerPage) : 0;
        if (busy) busy(false);
        return pages;
    };
    int linesPerPage = 0;
    long long pages = pagesOnStoredPrinter(linesPerPage);
    print::PageRange range;
    if (!dialog(pages, range)) {
        return;
    }
    // Another printer or paper holds another number of lines a page.
    if (printers.textLinesPerPage() != linesPerPage) {
        pages = pagesOnStoredPrinter(linesPerPage);
    }
    long long printed = pages;
    if (pages > 0 && (range.first > 1 || range.last > 0)) {
        const long long last = range.last > 0 ? std::min(range.last, pages) : pages;
        printed = std::max(last - range.first + 1, 0LL);
    }
    if (printed > kPagesPrintedUnasked) {
        const std::string count = std::to_string(printed);
        const platform::Answer answer = prompts.message(
            {print::texts::translated(print::texts::kPrintCaption),
             platform::fillIn(platform::translate("print::texts", print::texts::kManyPages),
                              {count}),
             platform::Buttons::YesNo,
             platform::Icon::Question,
             true,
             platform::Answer::No,
             {}});
        if (answer != platform::Answer::Yes) {
            return;
        }
    }
    job.planNextDocument(range, printed);
    printJokeListing(list, database, job, profile);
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
        long number = 0;
        std::string next = rowBlock(row, database, lineLength, number);

        if (holding) {
            const print::PrintOutcome outcome =
                job.printText(block, lineLength, false, creditFor(previousNumber));
            if (outcome == print::PrintOutcome::Refused) {
                return;  // another document is printing; nothing of this one was started
            }
            if (outcome != print::PrintOutcome::Printed || job.pastPageRange()) {
                // Cancelled, failed, no printer, or the last page chosen is
                // printed: the rest would print nothing.
                holding = false;
                block.clear();
                break;
            }
        }
        previousNumber = number;
        block = std::move(next);
        holding = true;
    }
    if (!holding) {
        block.clear();
    }
    job.printText(block, lineLength, true, creditFor(previousNumber));
}

}  // namespace shell
