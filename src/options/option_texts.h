// Small text helpers the option dialogs share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/prompts.h"

namespace options {

// The plain box the dialogs use for their own complaints: caption "Error",
// an OK button and no icon, owned by the main window. text is one of the
// dialogs' texts, shown in the user's language.
void plainErrorBox(platform::Prompts& prompts, const char* text);

// Tells the user that a setting could not be written to the settings file.
void reportWriteFailure(platform::Prompts& prompts, const std::string& settingsPath);

}  // namespace options
