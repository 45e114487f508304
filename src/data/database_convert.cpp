/*
 * Copies the jokes of one table into another that may have a different code page, and names a
 * table's encoding for the user. Without lossy, convertJokes reads the source twice: once to look
 * for characters without a place, then to write, so a refusal leaves the target untouched.
 */
#include "data/database_convert.h"

#include "platform/code_page.h"

namespace data {

ConvertResult convertJokes(const xbase::Table& source, xbase::Table& target, bool lossy) {
    ConvertResult result;
    const JokeFields from = lookUpFields(source);
    const JokeFields to = lookUpFields(target);
    // The source is only read; its record pointer is its own business.
    auto& reading = const_cast<xbase::Table&>(source);
    const long total = source.recordCount();
    for (int pass = lossy ? 1 : 0; pass < 2; ++pass) {
        // Without lossy, a first pass looks for what the target cannot hold.
        for (long record = 1; record <= total; ++record) {
            if (reading.goRecord(record) != 0) break;
            if (reading.isDeleted()) continue;
            const Joke joke = readJoke(source, from);
            if (pass == 0 || lossy) {
                const std::u32string lost = unstorableCharacters(&target, joke);
                if (!lost.empty()) {
                    // Only the first such joke finds the count at 0 and leaves its number.
                    if (result.jokesWithUnstorable++ == 0)
                        result.firstUnstorableNumber = joke.number;
                    platform::addDistinct(result.unstorable, lost);
                }
                if (pass == 0) continue;
            }
            const JokeWrite written = appendJoke(target, to, joke, Subject::Zero);
            if (!written.ok()) {
                // Jokes written before the refusal stay in the target; jokesCopied tells how many.
                result.status = written.status;
                return result;
            }
            ++result.jokesCopied;
        }
        // Ends between the passes, before anything is written.
        if (pass == 0 && !result.unstorable.empty()) return result;
    }
    return result;
}

std::string encodingName(const xbase::Table& table) {
    switch (table.codePage()) {
        case xbase::kCodePageUtf8:
            return "UTF-8";
        // Code page 0 gets the same name as 1252.
        case 0:
        case xbase::kCodePage1252:
            return "Windows-1252";
        default:
            return "code page " + std::to_string(table.codePage());
    }
}

}  // namespace data
