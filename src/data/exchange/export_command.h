// File > Export...: every joke of the open database written to a file in one
// of the exchange formats, the format picked by the filter chosen in the
// file dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/exchange/joke_export.h"
#include "platform/prompts.h"

namespace data {

class OpenDatabase;
class TypeNames;

// The filters of the export's file dialog: tagged text, fortune files, CSV,
// JSON, and CSV for spreadsheets (see ExportOptions).
std::vector<platform::FileFilter> exportFileFilters();

// The file a chosen name is written to: the format's extension added to a
// name without one (a fortune file keeps its bare name, as fortune wants it).
std::string exportPath(const std::string& chosen, ExchangeFormat format);

enum class ExportOutcome { Exported, Cancelled, Declined, Failed };

// Writes every joke of the open database to a file the user chooses. Asks
// before a file is replaced; tells of a failure and of jokes that the format
// holds otherwise.
// busy (may be empty) turns the wait cursor on and off around the writing.
ExportOutcome exportCommand(OpenDatabase& database, const TypeNames& typeNames,
                            platform::Prompts& prompts,
                            const std::function<void(bool busy)>& busy = {});

}  // namespace data
