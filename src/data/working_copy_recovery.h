// Work that a program left in its working copy when it ended without
// saving (killed, crashed, the machine switched off): offered back at the
// next start, opened as the database it belongs to and still unsaved.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "data/working_copy_record.h"
#include "platform/prompts.h"

namespace data {

// Unsaved work in a working copy that no running program holds.
struct LeftWork {
    std::string workingDbf;  // the working copy's .dbf
    WorkingCopyRecord record;
};

// Start-up, before any database opens. Of the working copies that no
// running program holds, those without unsaved changes or whose database is
// gone are removed without a question; for each of the rest the user is
// asked "Jestwell was closed without saving the changes to jokes.dbf (last
// change 14:02). Recover them?": Recover (the default) gives that work back
// to be opened, and no further copy is asked about; Discard deletes the
// copy; Later leaves it for the next start.
std::optional<LeftWork> offerLeftWork(platform::Prompts& prompts, const std::string& folder);

// "14:02" for a change today, else "2027-01-02 14:02", in local time.
std::string lastChangeText(std::chrono::system_clock::time_point change,
                           std::chrono::system_clock::time_point now);

// Deletes a working copy no running program holds, its record first.
void discardLeftWork(const std::string& workingDbf);

}  // namespace data
