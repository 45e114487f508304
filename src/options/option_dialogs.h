// The three option dialogs as the main window opens them: each runs modally
// over owner and says whether it was accepted (OK, or Done in Type Names)
// rather than cancelled.
#pragma once

#include <QWidget>

#include "data/type_names.h"
#include "options/restartable_timer.h"
#include "platform/profile.h"
#include "platform/prompts.h"

namespace options {

// Command 126, "On &Startup ...".
bool runStartupOptions(QWidget* owner, platform::Profile& profile, platform::Prompts& prompts,
                       RestartableTimer& minutesTimer);
// Command 137, "&Output ...".
bool runOutputOptions(QWidget* owner, platform::Profile& profile, platform::Prompts& prompts);
// Command 144, "Type &Names ...". Reloads typeNames after each change.
bool runTypeNames(QWidget* owner, data::TypeNames& typeNames, platform::Profile& profile,
                  platform::Prompts& prompts);

}  // namespace options
