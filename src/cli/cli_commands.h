// The companion's commands, each given its whole command line (the command
// first) and the streams it reads and writes.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_database.h"
#include "cli/cli_options.h"
#include "data/exchange/joke_export.h"
#include "data/exchange/text_import.h"

namespace cli {

using Arguments = std::vector<std::string>;

Outcome commandList(const Arguments& arguments, std::ostream& out);
Outcome commandShow(const Arguments& arguments, std::ostream& out);
Outcome commandTell(const Arguments& arguments, std::ostream& out, std::ostream& err);
Outcome commandFavourite(const Arguments& arguments, std::ostream& out);
Outcome commandStats(const Arguments& arguments, std::ostream& out);
Outcome commandDuplicates(const Arguments& arguments, std::ostream& out);
Outcome commandExport(const Arguments& arguments, std::ostream& out, std::ostream& err);
Outcome commandAdd(const Arguments& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);
Outcome commandDelete(const Arguments& arguments, std::ostream& out);

// What import reads: the file ("-" for standard input), its format, the
// type every joke gets (by name; empty for the file's types, or for a
// fortune the default), and what to do with what the file says.
struct ImportRequest {
    std::string path;
    data::ExchangeFormat format = data::ExchangeFormat::Tagged;
    std::string typeName;
    bool addTypes = false;  // the file's unknown type names join the type names
    bool keepNumbers = false;
    bool skipDuplicates = false;
    int codePage = 0;  // --encoding: the file's; 0 decides per line
};
Outcome importRequest(const Parsed& parsed, ImportRequest& request);
// Reads the text into the new table of work.
Outcome importText(const ImportRequest& request, const data::TypeNames& types, WorkSession& work,
                   std::istream& in, data::ImportResult& result);
// The type names of the file that are none of the type names: added with
// --add-types (the settings file is written), otherwise a failure that
// names them.
Outcome settleUnknownTypes(const ImportRequest& request, const data::ImportResult& result,
                           const std::string& textPath, WorkSession& work);

Outcome commandTypes(const Arguments& arguments, std::ostream& out);
Outcome commandBackups(const Arguments& arguments, std::ostream& out);
Outcome commandRestore(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
