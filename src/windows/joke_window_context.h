// What the joke windows work with: the application's one open database,
// joke list, type names, print job and settings. The application owns them;
// a window keeps a copy of this record of references, so the caller may
// build it on the spot.
#pragma once

#include <string>

#include "data/random_joke.h"

namespace xbase {
class Engine;
}
namespace platform {
class Profile;
class Prompts;
}  // namespace platform
namespace data {
class OpenDatabase;
class JokeList;
class TypeNames;
}  // namespace data
namespace print {
class PrintJob;
class PrinterSource;
}  // namespace print

namespace windows {

struct JokeWindowContext {
    xbase::Engine& engine;
    data::OpenDatabase& database;
    data::JokeList& list;
    const data::TypeNames& typeNames;
    platform::Profile& profile;
    platform::Prompts& prompts;
    print::PrintJob& printJob;
    print::PrinterSource& printers;  // Print Setup (106)
    data::RandomDraw draw;           // the display window's random generator
    std::string programFolder;       // where the spelling library lies
};

// The command ids of the joke windows' buttons and menus.
namespace command {
inline constexpr int kSave = 1;
inline constexpr int kClose = 2;  // Close, Cancel, Esc, the close box
inline constexpr int kPrintSetup = 106;
inline constexpr int kPrint = 107;
inline constexpr int kExportToDatabase = 119;
inline constexpr int kCopy = 121;
inline constexpr int kCut = 122;
inline constexpr int kPaste = 123;
inline constexpr int kRandomJoke = 124;
inline constexpr int kSelectAll = 131;
inline constexpr int kOutputToFile = 134;
inline constexpr int kCheckSpelling = 135;
inline constexpr int kSetupSpelling = 136;
inline constexpr int kPreviousJoke = 163;
inline constexpr int kNextJoke = 164;
inline constexpr int kDelete = 170;
}  // namespace command

}  // namespace windows
