// What the fuzz targets share: a scratch folder of the process's own for the
// files a target must write (the engine reads and writes tables on disk),
// removed when the process ends, and a new joke table to import into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/exchange/joke_export.h"
#include "data/joke_record.h"
#include "data/type_names.h"
#include "platform/profile.h"
#include "xbase/xbase.h"

namespace fuzz {

// The folder, made at the first call (in TMPDIR, else /tmp).
const std::string& scratchFolder();

// Writes bytes to name in the scratch folder; returns its path, empty when
// the system could not write it (a full disk).
std::string writeScratchFile(const std::string& name, std::string_view bytes);

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A new, empty joke table in the scratch folder with the default type names,
// as an import starts from; table stays null when the system cannot make it.
struct ImportTarget {
    ImportTarget();
    xbase::Engine engine;
    std::unique_ptr<xbase::Table> table;
    data::JokeFields fields;
    platform::Profile profile;
    data::TypeNames types;
};

// Reads every field and memo of every record of the table, as a listing
// and a check do.
void readEveryRecord(xbase::Table& table);

// Imports bytes in format into a new joke table, as the companion's import
// and the program's Import do, and reads back what was stored. The first
// byte, when there is one, picks the options: its low bit keeps the numbers
// the file gives, its second bit gives every joke one type.
void importAndRead(std::string_view bytes, data::ExchangeFormat format);

}  // namespace fuzz
