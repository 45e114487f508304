// Output to File: a joke's text written to a plain text file, folded into
// lines of about LineLen characters. The display window and the editor use
// it in two variants that treat line feeds differently and end the file
// differently.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {
class Prompts;
class Profile;
}  // namespace platform

namespace joke_windows {

enum class OutputVariant {
    Display,  // a lone LF ends a line; the file ends with one more line feed
    Editor,   // LF is an ordinary character; nothing is added at the end
};

// Folds text (line breaks CR LF) into lines of about width characters and
// returns exactly what the file receives, character for character. A
// folded line ends with a lone LF; the text's own line breaks stay as they
// are. A line broken at a blank keeps the blank as its last character; a word
// longer than the width is cut after width + 1 characters; the end of the
// text always ends the last line. Width 0 puts every character on a line of
// its own. Characters are Unicode code points, never bytes.
std::u32string foldText(std::u32string_view text, unsigned width, OutputVariant variant);

// The line length that output and printing fold at: LineLen, 60 when the
// key is missing or out of range.
unsigned foldWidth(const platform::Profile& profile);

enum class OutputOutcome {
    Cancelled,  // the file dialog was cancelled
    Declined,   // the file exists and the user kept it
    Written,
    Failed,  // the file could not be created or written; the user was told why
};

// The whole command: asks for the file (a new or an existing name in a
// folder that exists), asks before replacing an existing file, folds text
// at foldWidth(profile) and writes it as UTF-8. The file is replaced as a
// whole, so a failed write never leaves half a file behind.
OutputOutcome outputTextToFile(platform::Prompts& prompts, const platform::Profile& profile,
                               const QString& text, OutputVariant variant);

}  // namespace joke_windows
