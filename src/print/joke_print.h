// Printing a joke's text from the display window and the editor (Print,
// command 107), and the credit lines every caller chooses from.
#pragma once

#include <QDate>
#include <QString>
#include <string>

#include "print/print_job.h"

namespace platform {
class Profile;
}

namespace print {

// The two credit lines: one ends in the user's web address, the other in the
// user's telephone number (Output Options), where the user gave them.
enum class CreditSide { Web, Phone };

// "Printed by Jestwell on 2027-01-03", followed by " - " and the side's
// contact (OptWebAddress or OptPhone) when the user filled it in.
std::string creditLine(CreditSide side, const platform::Profile& profile,
                       const QDate& today = QDate::currentDate());
// The listing's rule: the web side for an even joke number, the phone side
// for an odd one.
CreditSide creditSideForJokeNumber(long number);
// The joke windows' rule: the web side for a text of odd length, the phone
// side for even.
CreditSide creditSideForTextLength(long length);

// The text a joke window's field holds with each line break as CR LF, the
// form the printed lines are cut from (a lone LF of the field counts as a
// line break too).
std::string fieldTextForPrinting(const QString& fieldText);

// Print (107) of the display window and the editor: the whole field text as
// one document, folded at LineLen (60 when missing or out of range), with
// the web side's credit line when the text (line breaks counted as CR LF)
// has an odd number of characters and the phone side's when even.
PrintOutcome printJokeWindowText(PrintJob& job, const platform::Profile& profile,
                                 const QString& fieldText);

}  // namespace print
