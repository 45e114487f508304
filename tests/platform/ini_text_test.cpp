// The invariant behind every settings write: the key written reads back,
// and every other key of every section reads as before.
#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/case_fold.h"

namespace platform::ini {
namespace {

// No table of expected values is kept for the untouched keys: findValue on the original text is
// the yardstick, so a key that was missing before must still be missing. The loops make 9 * 4 * 6
// * 4 = 864 writes, each followed by 23 comparisons of other keys.
TEST(IniText, WriteReadsBackAndChangesNoOtherKey) {
    // The samples vary the line ends, the byte order mark and a missing last line end; one has two
    // sections whose names differ only in case, both holding Sort.
    const std::vector<std::string> files = {
        "",
        "[VIREVE]",
        "\xEF\xBB\xBF[VIREVE]\r\nSort=109\r\nType0 = \"Pun\"\r\n",
        "; top comment\nloose=1\n[Other]\nSort=1\n\n[vireve]\nSort=110\nbare\n; c\n\n[VIREVE]\n"
        "Sort=111\nLineLen=60",
        "[Other]\nx=1\n[Third]\n\n\n",
        "  [ VIREVE ]  ; trailing\n\tSort\t=\t109\t\n[Other]\nSort=2\n",
        // Bare CR ends a line too: old Mac files, and a last line cut after its CR.
        "[VIREVE]\rSort=109\rLineLen=60\r[Other]\rx=1\r",
        "[VIREVE]\r\nSort=109\r\nOptDefDB=C:\\jokes.dbf\r",
        "[Other]\nx=1\r[VIREVE]\nSort=110\r",
    };
    // New is in no sample, so a write to it has to create the section.
    const std::vector<std::string> sections = {"VIREVE", "Other", "Third", "New"};
    const std::vector<std::string> keys = {"Sort", "LineLen", "Type0", "x", "bare", "Fresh"};
    // The last value holds characters that are syntax elsewhere in the file, and must come back
    // whole.
    const std::vector<std::string> values = {"112", "", "  spaced  inside", "a=b;c[d]"};

    for (const std::string& file : files) {
        for (const std::string& section : sections) {
            for (const std::string& key : keys) {
                for (const std::string& value : values) {
                    const std::string after = setValue(file, section, key, value);
                    const std::string where = "file <" + file + "> [" + section + "] " + key;
                    // "  spaced  inside" is expected back as "spaced  inside". For the empty value
                    // the last search gives npos, and npos + 1 wraps to 0, so it stays empty.
                    std::string trimmed = value;
                    trimmed.erase(0, trimmed.find_first_not_of(' '));
                    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
                    EXPECT_EQ(findValue(after, section, key), trimmed) << where;
                    for (const std::string& otherSection : sections) {
                        for (const std::string& otherKey : keys) {
                            if (platform::equalIgnoringCase(otherSection, section) &&
                                platform::equalIgnoringCase(otherKey, key)) {
                                continue;
                            }
                            EXPECT_EQ(findValue(after, otherSection, otherKey),
                                      findValue(file, otherSection, otherKey))
                                << where << " changed [" << otherSection << "] " << otherKey;
                        }
                    }
                    // Writing the same value again changes nothing.
                    EXPECT_EQ(setValue(after, section, key, value), after) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform::ini
