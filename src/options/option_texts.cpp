#include "options/option_texts.h"

namespace options {

std::string cutToChars(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Count only the first byte of each UTF-8 sequence.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) return std::string(text.substr(0, i));
            ++chars;
        }
    }
    return std::string(text);
}

void plainErrorBox(platform::Prompts& prompts, const std::string& text) {
    platform::MessageRequest request;
    request.caption = "Error";
    request.text = text;
    request.buttons = platform::Buttons::Ok;
    request.icon = platform::Icon::None;
    request.ownedByMainWindow = true;
    prompts.message(request);
}

void reportWriteFailure(platform::Prompts& prompts, const std::string& settingsPath) {
    prompts.errorBox("The settings could not be saved to " + settingsPath +
                     ". Nothing has been lost; please check that the folder can be written to "
                     "and try again.");
}

}  // namespace options
