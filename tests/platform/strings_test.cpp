/*
 * Checks the program's fixed texts and the filling in of their numbered places. loadString is
 * compared with literal texts, then asked for numbers that have none, and its results are held to
 * a length limit. Separately, a text goes through translate, which here returns it unchanged, and
 * then through fillIn with its arguments.
 */
#include "platform/strings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "platform/translation.h"

namespace platform {
namespace {

// The comparison is exact, so the double spaces between sentences count.
TEST(StringTable, TextsReadExactlyAsTheProgramShowsThem) {
    const std::pair<int, const char*> cases[] = {
        {2, "Export to Database"},
        {4, "File does not exist."},
        {7, "File already exists.  Overwrite it?"},
        {9, "Spell setup"},
        {16,
         "Something is wrong with the format of this imported file.  Please use help to learn the "
         "layout of an imported text file."},
        {20, "Your database has unsaved changes.  OK loses changes.  Cancel allows you to save."},
        {22,
         "We've found old databases on your drive.  Would you like us to remove them for you?  "
         "Cancel leaves them alone."},
        {28, "Unable to open file.  Perhaps it is missing, marked read-only, or already open."},
        {30, "Databases cannot have an extension other than .dbf"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(loadString(id), text) << id;
}

TEST(StringTable, UnknownNumbersGiveEmptyTextAndAllFitTheTable) {
    for (int id : {0, 1, 3, 31, 32, 33, 34, -1, 100000}) EXPECT_EQ(loadString(id), "") << id;
    // Each text in this range may be at most 255 bytes long.
    for (int id = 0; id < 64; ++id) EXPECT_LT(loadString(id).size(), 256u) << id;
}

// Without a translation the text is the program's own, its numbered places
// filled in once each: a file name holding "%2" stays as it is.
TEST(Translate, FillInReplacesNumberedPlacesOnce) {
    // A percent sign without a number, and a place such as %3 when only one argument is given,
    // stay as they are. Arguments are not scanned again: "%2" inside the path survives.
    const struct {
        const char* text;
        std::initializer_list<std::string_view> args;
        const char* result;
    } cases[] = {
        {"%1 of %2 recs", {"3", "40"}, "3 of 40 recs"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"The joke could not be written to %1.",
         {"/tmp/%2 jokes.dbf"},
         "The joke could not be written to /tmp/%2 jokes.dbf."},
        {"100% sure, %3 missing", {"x"}, "100% sure, %3 missing"},
        {"K\xc3\xa4se %1", {"\xc3\xbc"}, "K\xc3\xa4se \xc3\xbc"},
        {"Plain", {}, "Plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fillIn(translate("test", c.text), c.args), c.result) << c.text;
    }
    EXPECT_EQ(translate("test", "Warning"), "Warning");
}

}  // namespace
}  // namespace platform
