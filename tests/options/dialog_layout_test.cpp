// Every control of the three dialogs lies inside its dialog, with room for
// its whole text, and no two controls overlap; also in a larger font.
#include <QApplication>

#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options/type_names_dialog.h"
#include "options_fixture.h"
#include "tidy_dialog.h"

namespace options {
namespace {

class DialogLayout : public OptionsTest, public ::testing::WithParamInterface<int> {
  protected:
    DialogLayout() : table(profile) {}
    data::TypeNames table;
};

using test_support::expectTidy;

TEST_P(DialogLayout, ControlsFitAndDoNotOverlap) {
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPointSize(GetParam());
    QApplication::setFont(font);
    table.loadTypeNames();
    {
        StartupOptionsDialog startup(profile, prompts, timer, nullptr);
        SCOPED_TRACE("STARTUP");
        expectTidy(startup);
    }
    {
        OutputOptionsDialog output(profile, prompts, nullptr);
        SCOPED_TRACE("OUTPUT");
        expectTidy(output);
    }
    {
        TypeNamesDialog types(table, profile, prompts, nullptr);
        SCOPED_TRACE("TYPES");
        expectTidy(types);
    }
    QApplication::setFont(original);
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DialogLayout, ::testing::Values(9, 14));

}  // namespace
}  // namespace options
