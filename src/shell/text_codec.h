// Text between the widgets (QString) and the joke table (Windows-1252 bytes).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace shell {

inline QString fromTableText(std::string_view bytes) {
    return QString::fromStdString(platform::fromCp1252(bytes));
}

// Characters that Windows-1252 cannot hold come back in `unmapped`.
inline platform::Cp1252Text toTableText(const QString& text) {
    return platform::toCp1252(text.toStdString());
}

// Settings, paths and the program's own texts are UTF-8.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace shell
