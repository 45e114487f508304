// The texts the print job shows, in the program's own words.
#pragma once

namespace print::texts {

// A printing step failed: the step's name, its result and the result's text.
inline constexpr const char* kStepFailed = "%s returned %i (%s).";

// The texts of the printing failure results -1 to -5.
inline constexpr const char* kGeneralError = "Unknown general error";
inline constexpr const char* kAppAbort = "Abort by application";
inline constexpr const char* kUserAbort = "User abort by Print Manager";
inline constexpr const char* kOutOfDisk = "Out of disk";
inline constexpr const char* kOutOfMemory = "Out of memory";

inline constexpr const char* kPrintCaption = "Print";
inline constexpr const char* kErrorCaption = "Error";
inline constexpr const char* kNoPrinter =
    "No printer is set up, so nothing can be printed.\n\n"
    "Choose a printer or a PDF file in Print Setup now?";
inline constexpr const char* kPrinterUnusable =
    "The printer cannot be used: %s\n\n"
    "Choose another printer or a PDF file in Print Setup now?";
inline constexpr const char* kBusy =
    "Another document is being printed. Wait until it is finished, or cancel it, "
    "before you print again.";

// The abort dialog.
inline constexpr const char* kAbortTemplateCaption = "Print Joke";
inline constexpr const char* kAbortCaption = "Printing";
inline constexpr const char* kNowPrinting = "Now Printing ...";
inline constexpr const char* kCancel = "Cancel";

// Print Setup.
inline constexpr const char* kPrintSetupTitle = "Print Setup";

}  // namespace print::texts
