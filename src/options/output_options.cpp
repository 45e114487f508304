/*
 * Reads and stores the fold width and the credit contacts for the output options, without any
 * widget. confirmOutputOptions checks the whole input before it writes, so a refused number leaves
 * the contacts unstored too.
 */
#include "options/output_options.h"

#include <QString>

#include "options/option_texts.h"
#include "platform/code_page.h"
#include "platform/credit_contacts.h"
#include "platform/number_settings.h"

namespace options {

std::string readLineLenText(const platform::Profile& profile) {
    return std::to_string(platform::storedFoldWidth(profile));
}

CreditContacts readCreditContacts(const platform::Profile& profile) {
    // A character takes up to four bytes in UTF-8, so the limit is counted in bytes, with one to
    // spare.
    const std::size_t limit = 4 * platform::kContactChars + 1;
    return {profile.getString(platform::kWebAddressKey, "", limit),
            profile.getString(platform::kPhoneKey, "", limit)};
}

bool confirmOutputOptions(const std::string& typed, const CreditContacts& contacts,
                          platform::Profile& profile, platform::Prompts& prompts) {
    const std::string text = platform::firstCharacters(typed, kLineLenChars);
    bool misformed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // For "6é" the 6 passes, the first byte of é opens a box and its second byte is skipped:
        // one box, and the result is false.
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
    // simplified() also turns each run of blanks inside the text into one, so "  a   b " is stored
    // as "a b". It comes before the cut, so that surplus blanks do not use up the permitted
    // length.
    const auto tidy = [](const std::string& contact) {
        return platform::firstCharacters(QString::fromStdString(contact).simplified().toStdString(),
                                         platform::kContactChars);
    };
    // The parsed number is stored, not the typed text, and all three values go in one call.
    if (!profile.writeStrings({{"LineLen", std::to_string(*width)},
                               {platform::kWebAddressKey, tidy(contacts.webAddress)},
                               {platform::kPhoneKey, tidy(contacts.phone)}})) {
        reportWriteFailure(prompts, profile.filePath());
        return false;
    }
    return true;
}

}  // namespace options
