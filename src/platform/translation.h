// The user's language for the program's own texts. The program keeps its
// texts in English in tables and constants; each is translated where it is
// looked up or shown, so a text stays exactly as written when there is no
// translation (English, or a language without a translation file).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text in a table or a constant for the translation files, under
// context, without translating it there: the code that shows it calls
// translate with the same context. Expands to the text itself.
#define JESTWELL_TRANSLATABLE(context, text) text

namespace platform {

// text (UTF-8) in the user's language, or text itself when there is no
// translation for it.
std::string translate(const char* context, const char* text);

// pattern (a translated text) with %1, %2 ... replaced by args in turn; a
// translation may place them in another order. Written as
// fillIn(translate(context, "... %1 ..."), {value}): the tools that collect
// the texts to translate find a text only in a translate call of two
// arguments, which is why there is no translate that fills in.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace platform
