// Check Spelling and the spelling checker's setup: the spelling library is
// loaded for each command, from the program's own folder or the library
// folder of its installation, and released when the command ends. The program knows only the
// functions it looks up by name; the library does the checking, its window and its dictionaries.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace platform {
class Prompts;
}

namespace joke_windows {

// The library's file name.
std::string spellLibraryFileName();

// The folders the library is looked for in, in this order: the program's
// folder (a build folder, or a system that keeps plug-ins beside the
// program), then the installation's library folder relative to it
// (bin/../lib/jestwell/plugins), so that an installation under any prefix finds it.
// Never the system's search path.
std::vector<std::string> spellLibraryFolders(const std::string& programFolder);

enum class SpellOutcome {
    LibraryMissing,   // not in the folder, or not loadable: the user was told
    FunctionMissing,  // the library has no SpellCheck: the user was told
    Checked,          // every field was handed over; "Spelling Check Complete" shown
    Cancelled,        // the user cancelled the check (or the library could not check): no
                      // word of completion
};

// Hands the edit widgets (QLineEdit, QPlainTextEdit) to the library's
// SpellCheck one after the other, each with its caret at the start; the
// library corrects their text in place. folder is the program's folder
// (platform::programFolder()); tests pass their own.
SpellOutcome checkSpelling(platform::Prompts& prompts, const std::vector<QWidget*>& fields,
                           const std::string& folder);

enum class SpellSetupOutcome {
    LibraryMissing,  // the user was told
    NoSetup,         // the library offers none: nothing happens
    Done,
};

// The library's own setup (its choice of dictionary), when it offers one.
SpellSetupOutcome setupSpelling(platform::Prompts& prompts, QWidget* parent,
                                const std::string& folder);

}  // namespace joke_windows
