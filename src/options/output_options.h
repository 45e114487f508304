// The output options: the fold width LineLen, kept as the text the user
// typed. What the dialog shows and what its OK stores, apart from the dialog.
#pragma once

#include <string>

#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/translation.h"

namespace options {

inline constexpr char kMisformedNumberText[] =
    JESTWELL_TRANSLATABLE("options::texts", "Misformed number, please re-type.");
inline constexpr std::size_t kLineLenChars = 519;

// The stored LineLen text; "60" when the key is missing.
std::string readLineLenText(const platform::Profile& profile);

// OK: an empty text is stored as an empty LineLen. Otherwise every
// character that is not a digit 0-9 gets its own error box and nothing is
// stored; a text of digits only is stored as typed (leading zeros kept).
// True when the dialog may close.
bool confirmOutputOptions(const std::string& text, platform::Profile& profile,
                          platform::Prompts& prompts);

}  // namespace options
