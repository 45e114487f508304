// The companion's commands, each given its whole command line (the command
// first) and the streams it reads and writes.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_database.h"
#include "cli/cli_options.h"
#include "data/joke_export.h"
#include "data/text_import.h"

namespace cli {

using Arguments = std::vector<std::string>;

Outcome commandList(const Arguments& arguments, std::ostream& out);
Outcome commandShow(const Arguments& arguments, std::ostream& out);
Outcome commandTell(const Arguments& arguments, std::ostream& out);
Outcome commandExport(const Arguments& arguments, std::ostream& out, std::ostream& err);
Outcome commandAdd(const Arguments& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);
Outcome commandDelete(const Arguments& arguments, std::ostream& out);

// What import reads: the file ("-" for standard input), its format and the
// type a fortune's jokes get (by name; empty for the default).
struct ImportRequest {
    std::string path;
    data::ExchangeFormat format = data::ExchangeFormat::Tagged;
    std::string typeName;
};
Outcome importRequest(const Parsed& parsed, ImportRequest& request);
// Reads the text into the new table of work.
Outcome importText(const ImportRequest& request, const data::TypeNames& types, WorkSession& work,
                   std::istream& in, data::ImportResult& result);

}  // namespace cli
