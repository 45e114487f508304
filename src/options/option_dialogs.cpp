/*
 * Runs each option dialog as a local object: exec blocks in its own event loop until the dialog
 * closes, and its result is compared with Accepted. The dialog is destroyed on return, so the
 * caller gets only the yes or no.
 */
#include "options/option_dialogs.h"

#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "options/type_names_dialog.h"

namespace options {

bool runStartupOptions(QWidget* owner, platform::Profile& profile, platform::Prompts& prompts,
                       RestartableTimer& minutesTimer) {
    StartupOptionsDialog dialog(profile, prompts, minutesTimer, owner);
    return dialog.exec() == QDialog::Accepted;
}

bool runOutputOptions(QWidget* owner, platform::Profile& profile, platform::Prompts& prompts) {
    OutputOptionsDialog dialog(profile, prompts, owner);
    return dialog.exec() == QDialog::Accepted;
}

bool runTypeNames(QWidget* owner, data::TypeNames& typeNames, platform::Profile& profile,
                  platform::Prompts& prompts) {
    TypeNamesDialog dialog(typeNames, profile, prompts, owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace options
