// The numbers the user types into the option dialogs, each with the range
// it makes sense in, and how the program reads them back: a stored value
// outside its range, or no number at all, reads as its default. One place
// for both, so the dialogs refuse exactly what the readers would not take.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

class Profile;

struct NumberRange {
    int minimum;
    int maximum;
    int fallback;  // the default, within the range
};

// LineLen: the characters a printed or saved line holds before it folds.
inline constexpr NumberRange kFoldWidthRange{20, 250, 60};
// OptAutoRand while it is on: the minutes between two jokes (a day at most).
inline constexpr NumberRange kTellMinutesRange{1, 1440, 60};

// A whole number within range, blanks around it allowed; none otherwise.
std::optional<int> numberInRange(std::string_view text, const NumberRange& range);

// LineLen as the program folds at.
int storedFoldWidth(const Profile& profile);

// OptAutoRand: the minutes between two jokes; none when it is off ("0") or
// holds anything but a number of minutes in range.
std::optional<int> tellMinutes(std::string_view autoRandSetting);

}  // namespace platform
