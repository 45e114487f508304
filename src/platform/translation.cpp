#include "platform/translation.h"

namespace platform {

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
    // One pass over all numbers: a replacement that itself holds "%2" (a file
    // name, say) is never replaced again. '%' and the digits are single bytes
    // in UTF-8 and never part of a longer character, so bytes will do.
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < args.size()) {
                filled += args.begin()[index];
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

}  // namespace platform
