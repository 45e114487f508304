// The texts the print job shows, in the program's own words.
#pragma once

#include <string>

#include "platform/translation.h"

namespace print::texts {

// A text of printing in the user's language; the constants below are shown
// through it.
inline std::string translated(const char* text) {
    return platform::translate("print::texts", text);
}

// The credit line at the top of every page: the date, and the user's web
// address or telephone number where the user gave them.
inline constexpr const char* kCredit =
    JESTWELL_TRANSLATABLE("print::texts", "Printed by Jestwell on %1");
inline constexpr const char* kCreditWithContact =
    JESTWELL_TRANSLATABLE("print::texts", "Printed by Jestwell on %1 - %2");

// A printing step failed: the step's name, its result and the result's text.
inline constexpr const char* kStepFailed =
    JESTWELL_TRANSLATABLE("print::texts", "%1 returned %2 (%3).");

// The texts of the printing failure results -1 to -5.
inline constexpr const char* kGeneralError =
    JESTWELL_TRANSLATABLE("print::texts", "Unknown general error");
inline constexpr const char* kAppAbort =
    JESTWELL_TRANSLATABLE("print::texts", "Abort by application");
inline constexpr const char* kUserAbort =
    JESTWELL_TRANSLATABLE("print::texts", "User abort by Print Manager");
inline constexpr const char* kOutOfDisk = JESTWELL_TRANSLATABLE("print::texts", "Out of disk");
inline constexpr const char* kOutOfMemory = JESTWELL_TRANSLATABLE("print::texts", "Out of memory");

inline constexpr const char* kPrintCaption = JESTWELL_TRANSLATABLE("print::texts", "Print");
inline constexpr const char* kErrorCaption = JESTWELL_TRANSLATABLE("print::texts", "Error");
inline constexpr const char* kNoPrinter =
    JESTWELL_TRANSLATABLE("print::texts",
                          "No printer is set up, so nothing can be printed.\n\n"
                          "Choose a printer or a PDF file in Print Setup now?");
inline constexpr const char* kPrinterUnusable =
    JESTWELL_TRANSLATABLE("print::texts",
                          "The printer cannot be used: %s\n\n"
                          "Choose another printer or a PDF file in Print Setup now?");
inline constexpr const char* kReplaceFile = JESTWELL_TRANSLATABLE(
    "print::texts", "%s already exists.\n\nReplace it with the pages printed now?");
inline constexpr const char* kBusy = JESTWELL_TRANSLATABLE(
    "print::texts",
    "Another document is being printed. Wait until it is finished, or cancel it, "
    "before you print again.");

// The abort dialog.
inline constexpr const char* kAbortTemplateCaption =
    JESTWELL_TRANSLATABLE("print::texts", "Print Joke");
inline constexpr const char* kAbortCaption = JESTWELL_TRANSLATABLE("print::texts", "Printing");
inline constexpr const char* kNowPrinting =
    JESTWELL_TRANSLATABLE("print::texts", "Now Printing ...");
// Print Jokes asks before a long print.
inline constexpr const char* kManyPages =
    JESTWELL_TRANSLATABLE("print::texts", "This prints %1 pages. Print them all?");
// The print dialog's caption, with the pages the listing takes.
inline constexpr const char* kPrintJokesPages =
    JESTWELL_TRANSLATABLE("print::texts", "Print Jokes - %1 pages");
// The same once the job knows which page it prints, and of how many.
inline constexpr const char* kNowPrintingPageOf =
    JESTWELL_TRANSLATABLE("print::texts", "Now Printing page %1 of %2 ...");
inline constexpr const char* kNowPrintingPage =
    JESTWELL_TRANSLATABLE("print::texts", "Now Printing page %1 ...");
inline constexpr const char* kCancel = JESTWELL_TRANSLATABLE("print::texts", "Cancel");

// Print Setup.
inline constexpr const char* kPrintSetupTitle =
    JESTWELL_TRANSLATABLE("print::texts", "Print Setup");

}  // namespace print::texts
