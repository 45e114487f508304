// Fortune files, CSV and JSON read into a new joke table, beside the tagged
// text of text_import.h. Jokes are numbered 1, 2, 3... in file order, unless
// the options keep the numbers of a CSV or JSON file.
//
// Fortune: each entry becomes a joke with the entry as its text, its first
// line that holds more than blanks (trimmed, cut to the title's width) as
// its title, the given type and an empty memo. Entries of nothing but blank
// lines are skipped.
//
// CSV: the first record names the columns (letter case and blanks around
// them aside); Type, Title and Text must be among them, Memo and Number may
// be, others are read past. The delimiter is a comma, a semicolon or a tab,
// as the header line or a "sep=" line before it shows; a UTF-16 file with
// its byte order mark is decoded, and lines may end in CR LF, LF or CR.
//
// JSON: see json_import.h.
//
// Types are matched by name as the tagged import matches them. Fortune and
// CSV read UTF-8 (a line that is not is read as Windows-1252); the text
// keeps CR LF line breaks as the table does.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "data/exchange/joke_export.h"
#include "data/exchange/text_import.h"
#include "platform/prompts.h"

namespace data {

struct JokeFields;
class TypeNames;

// The type a fortune's jokes get unless told otherwise: the entry named
// "Other", else type 0.
int defaultFortuneType(const TypeNames& typeNames);

// Reads a file's bytes from in, in the given format. totalBytes: the size of what in
// reads, for the progress; -1 when unknown.
ImportResult importStream(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                          ExchangeFormat format, std::istream& in,
                          const ImportOptions& options = {}, const ImportProgress& progress = {},
                          long long totalBytes = -1);

// The filters of the import's file dialog: tagged text, fortune files, CSV,
// JSON and every file, in this order.
std::vector<platform::FileFilter> importFileFilters();
// The format of a file chosen in that dialog: the chosen filter's; for every
// file (or a file given without the dialog), .csv is CSV, .json JSON, a name
// without an extension a fortune file (as the fortunes packages name them), any other
// tagged text.
ExchangeFormat importFormatFor(const platform::FileDialogResult& chosen);

// The same for the file at path; only a regular file is read.
ImportResult importFile(xbase::Table& table, const JokeFields& fields, const TypeNames& typeNames,
                        ExchangeFormat format, const std::string& path,
                        const ImportOptions& options = {}, const ImportProgress& progress = {});

}  // namespace data
