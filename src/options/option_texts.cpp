/*
 * Words the error messages that the option dialogs share, looking each text up in the translation
 * context "options::texts" before the prompts show it.
 */
#include "options/option_texts.h"

#include "platform/translation.h"

namespace options {

void plainErrorBox(platform::Prompts& prompts, const char* text) {
    prompts.okBox(platform::translate("options::texts", "Error"),
                  platform::translate("options::texts", text), platform::Icon::None);
}

void reportWriteFailure(platform::Prompts& prompts, const std::string& settingsPath) {
    // The path goes in after translation, because the lookup needs the text with %1 still in it.
    prompts.errorBox(platform::fillIn(
        platform::translate("options::texts",
                            "The settings could not be saved to %1. Nothing has been "
                            "lost; please check that the folder can be written to "
                            "and try again."),
        {settingsPath}));
}

}  // namespace options
