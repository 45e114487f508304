// The output options: the fold width LineLen. What the dialog shows and
// what its OK stores, apart from the dialog.
#pragma once

#include <string>

#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/translation.h"

namespace options {

inline constexpr char kMisformedNumberText[] =
    JESTWELL_TRANSLATABLE("options::texts", "Misformed number, please re-type.");
inline constexpr char kFoldWidthOutOfRangeText[] =
    JESTWELL_TRANSLATABLE("options::texts", "Please type a fold width from 20 to 250 characters.");
inline constexpr std::size_t kLineLenChars = 519;

// The stored fold width as text; "60" when LineLen is missing or out of range.
std::string readLineLenText(const platform::Profile& profile);

// The user's own web address and telephone number for the credit lines;
// either may be empty (the credit line then has the date alone).
struct CreditContacts {
    std::string webAddress;
    std::string phone;
};
CreditContacts readCreditContacts(const platform::Profile& profile);

// OK: every character of the fold width that is not a digit 0-9 gets its
// own error box and nothing is stored; a number outside 20 to 250 (an empty
// text too) gets one box and nothing is stored; otherwise the number is
// stored, and the contacts with their blanks around them removed. True when
// the dialog may close.
bool confirmOutputOptions(const std::string& foldWidth, const CreditContacts& contacts,
                          platform::Profile& profile, platform::Prompts& prompts);

}  // namespace options
