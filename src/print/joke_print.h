// Printing a joke's text from the display window and the editor (Print,
// command 107), and the credit lines every caller chooses from.
#pragma once

#include <QString>
#include <string>

#include "print/print_job.h"

namespace platform {
class Profile;
}

namespace print {

// The credit line a caller picks: string-table text 32 (with the maker's web
// address) or 33 (with the maker's telephone number).
std::string creditLine(int textId);
// The listing's rule: text 32 for an even joke number, 33 for an odd one.
int creditTextForJokeNumber(long number);
// The joke windows' rule: text 32 for a text of odd length, 33 for even.
int creditTextForTextLength(long length);

// The text a joke window's field holds with each line break as CR LF, the
// form the printed lines are cut from (a lone LF of the field counts as a
// line break too).
std::string fieldTextForPrinting(const QString& fieldText);

// Print (107) of the display window and the editor: the whole field text as
// one document, folded at LineLen (60 when missing or out of range), with
// credit text 32 when the text (line breaks counted as CR LF) has an odd
// number of characters and 33 when even.
PrintOutcome printJokeWindowText(PrintJob& job, const platform::Profile& profile,
                                 const QString& fieldText);

}  // namespace print
