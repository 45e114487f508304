// The questions the program asks the user: message boxes and file dialogs.
// The data layer asks through this interface and never opens a window
// itself; the Qt implementation shows real dialogs, the scripted one answers
// tests from a queue and records every question.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class Icon { None, Error, Warning, Information, Question };
enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

struct MessageRequest {
    std::string caption;
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    bool ownedByMainWindow = true;  // false while the main window is being created
    // The button Enter presses; the first button when unset. Questions that
    // throw work away default to keeping it.
    std::optional<Answer> defaultAnswer = std::nullopt;
    // Words of the program's own for the buttons, in their order, where the
    // standard ones would not say what each does ("Recover", "Discard",
    // "Later" on YesNoCancel); empty for the standard words.
    std::vector<std::string> buttonTexts = {};
};

struct FileFilter {
    std::string description;  // "dBASE IV (*.dbf)"
    std::string pattern;      // "*.dbf"
};

// The filter for every file, names without a dot included (a fortune file).
FileFilter allFilesFilter();

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::vector<FileFilter> filters;
    std::string defaultExtension;  // without the dot; empty for none
    std::string initialPath;
    bool overwritePrompt = false;
    bool pathMustExist = false;
    bool fileMustExist = false;
    bool noReadOnlyReturn = false;
    // With noReadOnlyReturn: the program only reads the chosen file, so it may
    // be another user's; only a file marked read-only is refused then.
    bool onlyRead = false;
};

struct FileDialogResult {
    bool accepted = false;
    std::string path;                 // with the default extension added when the name had none
    bool extensionDifferent = false;  // the user typed an extension other than the default
    int filter = -1;  // the index of the filter chosen in the request's filters; -1 for none
};

// What a file dialog makes of the name the user typed: the default extension
// (without its dot) is added when the file name has none; a name with another
// extension (compared without regard to case) keeps it and is reported as
// extensionDifferent. Without a default extension nothing is added or
// reported. A file name's extension is what follows its last dot, unless
// that dot is its first character (".profile" has none).
FileDialogResult chosenFile(std::string typedPath, const std::string& defaultExtension);

// Every method is called on the program's one thread and returns when the
// user has answered. An answer is always one of the request's buttons: Ok,
// or Ok/Cancel, Yes/No, Yes/No/Cancel, Save/Discard/Cancel.
class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;

    // A box with OK alone.
    Answer okBox(const std::string& caption, const std::string& text, Icon icon,
                 bool ownedByMainWindow = true);

    // The shared boxes: "Error" with OK and the error icon; "Warning" with
    // OK and Cancel and the warning icon, returning the button pressed. Enter
    // presses OK unless the warning says another (Cancel, where OK would throw
    // work away).
    Answer errorBox(const std::string& text, bool ownedByMainWindow = true);
    Answer warningBox(const std::string& text, bool ownedByMainWindow = true,
                      std::optional<Answer> defaultAnswer = std::nullopt);
};

}  // namespace platform
