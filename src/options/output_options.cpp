#include "options/output_options.h"

#include "options/option_texts.h"
#include "platform/code_page.h"
#include "platform/number_settings.h"

namespace options {

std::string readLineLenText(const platform::Profile& profile) {
    return std::to_string(platform::storedFoldWidth(profile));
}

bool confirmOutputOptions(const std::string& typed, platform::Profile& profile,
                          platform::Prompts& prompts) {
    const std::string text = platform::firstCharacters(typed, kLineLenChars);
    bool misformed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= '0' && byte <= '9') continue;
        // One box per character, not per byte of its UTF-8 form.
        if ((byte & 0xC0) == 0x80) continue;
        prompts.errorBox(platform::translate("options::texts", kMisformedNumberText));
        misformed = true;
    }
    if (misformed) return false;
    const std::optional<int> width = platform::numberInRange(text, platform::kFoldWidthRange);
    if (!width) {
        prompts.errorBox(platform::translate("options::texts", kFoldWidthOutOfRangeText));
        return false;
    }
    if (!profile.writeString("LineLen", std::to_string(*width))) {
        reportWriteFailure(prompts, profile.filePath());
        return false;
    }
    return true;
}

}  // namespace options
