// The companion's commands, each given its whole command line (the command
// first) and the streams it reads and writes.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_database.h"

namespace cli {

using Arguments = std::vector<std::string>;

Outcome commandList(const Arguments& arguments, std::ostream& out);
Outcome commandShow(const Arguments& arguments, std::ostream& out);
Outcome commandTell(const Arguments& arguments, std::ostream& out);
Outcome commandExport(const Arguments& arguments, std::ostream& out, std::ostream& err);
Outcome commandAdd(const Arguments& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);
Outcome commandDelete(const Arguments& arguments, std::ostream& out);

}  // namespace cli
