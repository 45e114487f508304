// The three option dialogs as the main window opens them: each runs modally
// over owner and returns its result (1 after OK or Done, 0 after Cancel).
#pragma once

#include <QWidget>

#include "data/type_names.h"
#include "options/restartable_timer.h"
#include "platform/profile.h"
#include "platform/prompts.h"

namespace options {

// Command 126, "On &Startup ...".
int runStartupOptions(QWidget* owner, platform::Profile& profile, platform::Prompts& prompts,
                      RestartableTimer& minutesTimer);
// Command 137, "&Output ...".
int runOutputOptions(QWidget* owner, platform::Profile& profile, platform::Prompts& prompts);
// Command 144, "Type &Names ...". Reloads typeNames after each change.
int runTypeNames(QWidget* owner, data::TypeNames& typeNames, platform::Profile& profile,
                 platform::Prompts& prompts);

}  // namespace options
