// jestwell-cli: the joke collection from the command line, on the same joke
// layer as the program and the same type names (vireve.ini).
//
// Exit status: 0 on success; 1 with one line on standard error for bad input
// or a failed operation; 2 for wrong usage. Databases are never edited in
// place: changes go to a working copy that replaces the two files together
// at the end.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs one command line (arguments without the program name). Output is
// UTF-8; the texts of the tables are converted from Windows-1252.
// Standard input is read by "add --text -" and "import -".
int runCli(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
           std::ostream& err);
// The same with the process's standard input.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The --help text.
std::string usageText();
// The --version line: "jestwell-cli VERSION".
std::string versionText();

}  // namespace cli
