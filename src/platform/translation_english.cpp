// The program's texts as written, for a build without Qt, which holds the
// translators (the layers below the widgets built and tested on their own).
#include "platform/translation.h"

namespace platform {

std::string translate(const char* /*context*/, const char* text) {
    return text;
}

}  // namespace platform
