/*
 * Chooses the credit line and prepares a joke window's text before handing both to the print job.
 * printJokeWindowText() first brings the line breaks to one form, then counts characters, because
 * the count's parity picks the side for creditLine().
 */
#include "print/joke_print.h"

#include "platform/credit_contacts.h"
#include "platform/number_settings.h"
#include "platform/profile.h"
#include "print/print_line.h"
#include "print/print_texts.h"

namespace print {

std::string creditLine(CreditSide side, const platform::Profile& profile, const QDate& today) {
    const std::string date = today.toString(Qt::ISODate).toStdString();
    const char* key = side == CreditSide::Web ? platform::kWebAddressKey : platform::kPhoneKey;
    // simplified() trims the contact and turns inner line breaks into single spaces, so the credit
    // stays on one line and a blank contact counts as empty.
    const std::string contact =
        QString::fromStdString(profile.getString(key, "", 4 * platform::kContactChars + 1))
            .simplified()
            .toStdString();
    if (contact.empty()) {
        return platform::fillIn(platform::translate("print::texts", texts::kCredit), {date});
    }
    return platform::fillIn(platform::translate("print::texts", texts::kCreditWithContact),
                            {date, contact});
}

CreditSide creditSideForJokeNumber(long number) {
    return number % 2 == 0 ? CreditSide::Web : CreditSide::Phone;
}

CreditSide creditSideForTextLength(long length) {
    return length % 2 != 0 ? CreditSide::Web : CreditSide::Phone;
}

std::string fieldTextForPrinting(const QString& fieldText) {
    QString text = fieldText;
    // The pairs go first; otherwise "\r\n" would end up as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

PrintOutcome printJokeWindowText(PrintJob& job, const platform::Profile& profile,
                                 const QString& fieldText) {
    const std::string text = fieldTextForPrinting(fieldText);
    // Counted after the conversion: "ab\ncd" becomes six characters, which is even and gives the
    // phone side.
    const long length = static_cast<long>(characterCount(text));
    const int lineLength = platform::storedFoldWidth(profile);
    return job.printText(text, lineLength, true,
                         creditLine(creditSideForTextLength(length), profile));
}

}  // namespace print
