// The user's own contact details that the printed credit lines may end in,
// as Output Options stores them and printing reads them.
#pragma once

#include <cstddef>

namespace platform {

inline constexpr const char* kWebAddressKey = "OptWebAddress";
inline constexpr const char* kPhoneKey = "OptPhone";
// The longest contact the dialog takes, in characters.
inline constexpr int kContactChars = 100;

}  // namespace platform
