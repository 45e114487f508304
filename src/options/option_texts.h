// Small text helpers the option dialogs share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/prompts.h"

namespace options {

// text cut to at most maxChars characters (UTF-8 sequences stay whole), as
// reading a control into a fixed buffer always cut it.
std::string cutToChars(std::string_view text, std::size_t maxChars);

// The plain box the dialogs use for their own complaints: caption "Error",
// an OK button and no icon, owned by the main window.
void plainErrorBox(platform::Prompts& prompts, const std::string& text);

// Tells the user that a setting could not be written to the settings file.
void reportWriteFailure(platform::Prompts& prompts, const std::string& settingsPath);

}  // namespace options
