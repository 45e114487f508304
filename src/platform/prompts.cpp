/*
 * Turns a typed file name into a dialog result and fills in the stock message requests. The box
 * helpers end in the virtual message(), so the same caption, buttons and icon reach whichever
 * implementation is in use. chosenFile touches no disk and shows no window, which lets real and
 * scripted dialogs share its extension rule.
 */
#include "platform/prompts.h"

#include "platform/case_fold.h"
#include "platform/translation.h"

namespace platform {

FileFilter allFilesFilter() {
    // The description is translated later, by qtFilters, which looks it up under this same
    // context.
    return {JESTWELL_TRANSLATABLE("platform::filters", "All files (*)"), "*"};
}

FileDialogResult chosenFile(std::string typedPath, const std::string& defaultExtension) {
    FileDialogResult result;
    result.accepted = true;
    std::size_t nameAt = typedPath.find_last_of("/\\");
    nameAt = nameAt == std::string::npos ? 0 : nameAt + 1;
    std::size_t dot = typedPath.rfind('.');
    // The last dot may belong to a folder: in "/a.b/notes" the dot is at 2 and the name starts at
    // 5, so there is no extension.
    bool hasExtension = dot != std::string::npos && dot > nameAt;
    if (!defaultExtension.empty()) {
        if (!hasExtension) {
            typedPath += '.';
            typedPath += defaultExtension;
        } else {
            // A trailing dot counts as an empty extension: "notes." with default "dbf" stays as
            // typed and is reported as different.
            result.extensionDifferent =
                !equalIgnoringCase(std::string_view(typedPath).substr(dot + 1), defaultExtension);
        }
    }
    result.path = std::move(typedPath);
    return result;
}

Answer Prompts::okBox(const std::string& caption, const std::string& text, Icon icon,
                      bool ownedByMainWindow) {
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = Buttons::Ok;
    request.icon = icon;
    request.ownedByMainWindow = ownedByMainWindow;
    return message(request);
}

Answer Prompts::errorBox(const std::string& text, bool ownedByMainWindow) {
    return okBox(platform::translate("platform::prompts", "Error"), text, Icon::Error,
                 ownedByMainWindow);
}

Answer Prompts::warningBox(const std::string& text, bool ownedByMainWindow,
                           std::optional<Answer> defaultAnswer) {
    MessageRequest request;
    request.caption = platform::translate("platform::prompts", "Warning");
    request.text = text;
    request.buttons = Buttons::OkCancel;
    request.icon = Icon::Warning;
    request.ownedByMainWindow = ownedByMainWindow;
    request.defaultAnswer = defaultAnswer;
    return message(request);
}

}  // namespace platform
