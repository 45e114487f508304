#include "platform/strings.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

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

TEST(StringTable, CreditLinesNameTheProgramAndDiffer) {
    const std::string web = loadString(text::kCreditWeb);
    const std::string phone = loadString(text::kCreditPhone);
    EXPECT_EQ(web.rfind("Printed by Jestwell - ", 0), 0u);
    EXPECT_EQ(phone.rfind("Printed by Jestwell - ", 0), 0u);
    EXPECT_GT(web.size(), std::string("Printed by Jestwell - ").size());
    EXPECT_NE(web, phone);
}

TEST(StringTable, UnknownNumbersGiveEmptyTextAndAllFitTheTable) {
    for (int id : {0, 1, 3, 31, 34, -1, 100000}) EXPECT_EQ(loadString(id), "") << id;
    for (int id = 0; id < 64; ++id) EXPECT_LT(loadString(id).size(), 256u) << id;
}

}  // namespace
}  // namespace platform
