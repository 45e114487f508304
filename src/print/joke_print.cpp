#include "print/joke_print.h"

#include "platform/number_settings.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "print/print_line.h"

namespace print {

std::string creditLine(int textId) {
    return platform::loadString(textId);
}

int creditTextForJokeNumber(long number) {
    return number % 2 == 0 ? platform::text::kCreditWeb : platform::text::kCreditPhone;
}

int creditTextForTextLength(long length) {
    return length % 2 != 0 ? platform::text::kCreditWeb : platform::text::kCreditPhone;
}

std::string fieldTextForPrinting(const QString& fieldText) {
    QString text = fieldText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

PrintOutcome printJokeWindowText(PrintJob& job, const platform::Profile& profile,
                                 const QString& fieldText) {
    const std::string text = fieldTextForPrinting(fieldText);
    const long length = static_cast<long>(characterCount(text));
    const int lineLength = platform::storedFoldWidth(profile);
    return job.printText(text, lineLength, true, creditLine(creditTextForTextLength(length)));
}

}  // namespace print
