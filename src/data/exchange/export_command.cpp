/*
 * Runs an export from the file dialog to the finished file. The dialog gives a path and a filter,
 * the filter picks the format, and exportJokes then writes into an ExportFile that reaches its
 * target only on commit. One table of choices both builds the dialog's filters and reads its
 * answer. A fortune export writes its index as a second file once the text is in place. Each
 * failure ends in an error box, while losses that come with the format are told in a warning after
 * success.
 */
#include "data/exchange/export_command.h"

#include <filesystem>
#include <iterator>
#include <vector>

#include "data/data_texts.h"
#include "data/exchange/export_file.h"
#include "data/joke_state.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "files/database_files.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "platform/translation.h"

namespace data {

namespace {

constexpr const char* kExportTitle = JESTWELL_TRANSLATABLE("data::texts", "Export");

// The formats export offers, in the order of its filters: CSV twice, exact
// and for spreadsheets.
struct ExportChoice {
    ExchangeFormat format;
    bool spreadsheet;
};
// The dialog's filter number indexes this table, and exportFileFilters walks it to build the list,
// so one new row serves both. Filter 4, for instance, is CSV with spreadsheet set.
constexpr ExportChoice kExportChoices[] = {{ExchangeFormat::Tagged, false},
                                           {ExchangeFormat::Fortune, false},
                                           {ExchangeFormat::Csv, false},
                                           {ExchangeFormat::Json, false},
                                           {ExchangeFormat::Csv, true}};

// Fortune leaves the switch by its break and gets no extension, so exportPath hands such a name
// back unchanged.
const char* extensionOf(ExchangeFormat format) {
    switch (format) {
        case ExchangeFormat::Tagged:
            return ".txt";
        case ExchangeFormat::Csv:
            return ".csv";
        case ExchangeFormat::Json:
            return ".json";
        case ExchangeFormat::Fortune:
            break;
    }
    return "";
}

// Asks only when something stands at path. If the system cannot tell, exists gives false and no
// question comes; opening the file then shows whether the path can be used.
bool replaceAllowed(platform::Prompts& prompts, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(platform::fileSystemPath(path), error)) return true;
    return texts::overwriteAgreed(prompts);
}

// The database's own files, which an export must never write: the user's
// pair and the working copy's.
std::vector<std::string> databaseFiles(const OpenDatabase& database) {
    std::vector<std::string> files;
    for (const std::string& dbf : {database.userDatabasePath(), database.workingCopyPath()}) {
        // A path that is not set names no file, and adding an extension to it would put a
        // meaningless name on the list.
        if (dbf.empty()) continue;
        files.push_back(dbf);
        files.push_back(withExtension(dbf, "dbt"));
    }
    return files;
}

// Going through ExportFile gives these bytes the same refusals and the same copy and rename as the
// export itself. A failed write is not tested here, because the stream remembers it and commit
// reports it.
bool writeWhole(const std::string& path, const std::string& bytes,
                const std::vector<std::string>& databaseFiles) {
    ExportFile file(path, databaseFiles);
    if (file.problem() != ExportFileProblem::None) return false;
    file.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.commit();
}

// Builds up to three paragraphs with a blank line between them, or nothing when the export lost
// nothing. What result.changed means depends on the format: escaped % lines for fortune, jokes
// that an import would read otherwise for the rest.
std::string changedText(const ExportResult& result, ExchangeFormat format) {
    std::string text;
    if (!result.changed.empty()) {
        const std::string jokes = describeJokeNumbers(result.changed);
        text = format == ExchangeFormat::Fortune
                   ? platform::fillIn(
                         platform::translate("data::texts",
                                             "A line holding only % would split a fortune in two; "
                                             "it was written with a blank after it in %1."),
                         {jokes})
                   : platform::fillIn(
                         platform::translate("data::texts",
                                             "Importing the file will read %1 otherwise: a line of "
                                             "the text reads \"Memo\", a line of the memo reads "
                                             "\"Type\", or the title holds a line break."),
                         {jokes});
    }
    if (result.textsOnly > 0) {
        if (!text.empty()) text += "\n\n";
        text += platform::fillIn(
            platform::translate("data::texts",
                                "A fortune file keeps only the texts: the titles, memos or types "
                                "of %1 are not in it."),
            {result.textsOnly == 1 ? std::string("one joke")
                                   : std::to_string(result.textsOnly) + " jokes"});
    }
    if (!result.leftOut.empty()) {
        if (!text.empty()) text += "\n\n";
        text += platform::fillIn(
            platform::translate("data::texts",
                                "A fortune needs a text, so these were left out: %1."),
            {describeJokeNumbers(result.leftOut)});
    }
    return text;
}

}  // namespace

std::vector<platform::FileFilter> exportFileFilters() {
    std::vector<platform::FileFilter> filters;
    for (const ExportChoice& choice : kExportChoices) {
        // Both CSV rows have the same format, so the spreadsheet flag has to decide first;
        // otherwise the two would show the same filter.
        filters.push_back(
            choice.spreadsheet
                ? platform::FileFilter{JESTWELL_TRANSLATABLE("platform::filters",
                                                             "CSV for spreadsheets (*.csv)"),
                                       "*.csv"}
                : exchangeFileFilter(choice.format));
    }
    return filters;
}

// Only the last part of the path is searched for a dot. As JSON, "a.b/jokes" becomes
// "a.b/jokes.json", while "jokes.old" stays as it is.
std::string exportPath(const std::string& chosen, ExchangeFormat format) {
    const std::string name = platform::utf8Path(platform::fileSystemPath(chosen).filename());
    if (name.empty() || name.front() == '.' || name.find('.') != std::string::npos) return chosen;
    return chosen + extensionOf(format);
}

ExportOutcome exportCommand(OpenDatabase& database, const TypeNames& typeNames,
                            platform::Prompts& prompts, const std::function<void(bool)>& busy) {
    xbase::Table* table = database.jokeTable();
    if (table == nullptr) return ExportOutcome::Cancelled;
    platform::FileDialogRequest request;
    request.save = true;
    request.title = texts::translated(kExportTitle);
    request.filters = exportFileFilters();
    request.pathMustExist = true;
    request.noReadOnlyReturn = true;
    const platform::FileDialogResult chosen = prompts.fileDialog(request);
    if (!chosen.accepted || chosen.path.empty()) return ExportOutcome::Cancelled;

    // A filter number outside the table, negative ones included, falls back to the first choice,
    // tagged text.
    const ExportChoice choice =
        chosen.filter >= 0 && chosen.filter < static_cast<int>(std::size(kExportChoices))
            ? kExportChoices[chosen.filter]
            : kExportChoices[0];
    const ExchangeFormat format = choice.format;
    ExportOptions options;
    options.spreadsheet = choice.spreadsheet;
    const std::string path = exportPath(chosen.path, format);
    const std::vector<std::string> ownFiles = databaseFiles(database);
    // This comes before the question about replacing, so that the user is not asked to agree to
    // something that is then refused.
    if (isOneOf(path, ownFiles)) {
        prompts.errorBox(path + "\n\n" + exportFileProblemText(ExportFileProblem::DatabaseFile));
        return ExportOutcome::Failed;
    }
    // The question is about the final path: an added extension can lead to an existing file that
    // the dialog never saw.
    if (!replaceAllowed(prompts, path)) return ExportOutcome::Declined;

    // From here until commit a regular target is untouched, and each early return lets the
    // destructor remove the unfinished copy.
    ExportFile file(path, ownFiles);
    if (file.problem() != ExportFileProblem::None) {
        prompts.errorBox(path + "\n\n" + exportFileProblemText(file.problem()));
        return ExportOutcome::Failed;
    }
    if (busy) busy(true);
    // options keeps a pointer into state, so state must live until exportJokes has returned.
    const JokeState state(database.userDatabasePath());
    options.favourites = &state.favourites;
    const ExportResult result =
        exportJokes(*table, database.fields(), typeNames, format, file.stream(), options);
    // The wait cursor goes off before the status is looked at, so no message box opens under it.
    if (busy) busy(false);
    if (!result.status.ok()) {
        prompts.errorBox(result.status.message());
        return ExportOutcome::Failed;
    }
    // fortune finds its entries through the index beside the file.
    if (!file.commit() || (format == ExchangeFormat::Fortune &&
                           !writeWhole(path + ".dat", result.fortuneIndex, ownFiles))) {
        prompts.errorBox(path + "\n\n" +
                         texts::translated(JESTWELL_TRANSLATABLE(
                             "data::texts", "The file could not be written.")));
        return ExportOutcome::Failed;
    }
    // The file is already written at this point, so a warning does not change the outcome.
    if (const std::string text = changedText(result, format); !text.empty()) {
        texts::showWarning(prompts, text);
    }
    return ExportOutcome::Exported;
}

}  // namespace data
