#include "joke_windows/text_output.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "data/data_texts.h"
#include "platform/number_settings.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "platform/translation.h"

namespace joke_windows {

namespace {

constexpr char32_t kCr = U'\r';
constexpr char32_t kLf = U'\n';
constexpr char32_t kBlank = U' ';

}  // namespace

std::u32string foldText(std::u32string_view text, unsigned width, OutputVariant variant) {
    const bool display = variant == OutputVariant::Display;
    std::u32string out;
    out.reserve(text.size() + text.size() / (width + 1) + 2);

    std::size_t p = 0;
    std::size_t r = text.size();
    while (r > 0) {
        // Scan forward to the first character that may end this line.
        std::size_t i = 0;
        if (text[p] != kCr) {
            const std::size_t limit = std::min<std::size_t>(width, r);
            for (;;) {
                if (display && i < r && text[p + i] == kLf) break;
                if (i >= limit) break;
                ++i;
                if (i < r && text[p + i] == kCr) break;
            }
        }

        // The piece is text[p] .. text[p + c].
        std::size_t c;
        if (i >= r) {
            c = r - 1;  // the end of the text ends the last piece, never split
        } else {
            const char32_t stop = text[p + i];
            if (stop == kCr || stop == kBlank || (display && stop == kLf)) {
                c = i;
            } else {
                // Break after the last blank inside the line; a blank at the
                // very start does not count, so a line never ends up empty.
                c = i;
                for (std::size_t k = i; k-- > 1;) {
                    if (text[p + k] == kBlank) {
                        c = k;
                        break;
                    }
                }
            }
        }

        out.append(text.substr(p, c + 1));
        const char32_t last = text[p + c];
        if (last != kCr && !(display && last == kLf)) out.push_back(kLf);
        p += c + 1;
        r -= c + 1;
    }
    if (display) out.push_back(kLf);
    return out;
}

unsigned foldWidth(const platform::Profile& profile) {
    return static_cast<unsigned>(platform::storedFoldWidth(profile));
}

OutputOutcome outputTextToFile(platform::Prompts& prompts, const platform::Profile& profile,
                               const QString& text, OutputVariant variant) {
    platform::FileDialogRequest request;
    // A name that does not exist yet is as good as an existing one: the
    // dialog only insists on an existing folder. Replacing a file is asked
    // below, in the program's own words.
    request.save = true;
    request.title = platform::loadString(platform::text::kOutputToFile);
    request.filters = {{JESTWELL_TRANSLATABLE("platform::filters", "Text (*.txt)"), "*.txt"},
                       platform::allFilesFilter()};
    request.defaultExtension = variant == OutputVariant::Display ? "txt" : "";
    request.overwritePrompt = false;
    request.pathMustExist = true;
    request.noReadOnlyReturn = true;
    const platform::FileDialogResult chosen = prompts.fileDialog(request);
    if (!chosen.accepted || chosen.path.empty()) return OutputOutcome::Cancelled;

    const QString path = QString::fromStdString(chosen.path);
    if (QFileInfo::exists(path) && !data::texts::overwriteAgreed(prompts)) {
        return OutputOutcome::Declined;
    }

    const std::u32string folded = foldText(text.toStdU32String(), foldWidth(profile), variant);
    const QByteArray bytes = QString::fromStdU32String(folded).toUtf8();

    QSaveFile file(path);
    // A file the user may write in a folder they may not (a shared folder)
    // is still written, in place.
    file.setDirectWriteFallback(true);
    const bool ok =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        prompts.errorBox(platform::fillIn(
            platform::translate("joke_windows::texts", "Unable to write the file \"%1\": %2."),
            {chosen.path, reason}));
        return OutputOutcome::Failed;
    }
    return OutputOutcome::Written;
}

}  // namespace joke_windows
