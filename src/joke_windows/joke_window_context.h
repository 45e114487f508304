// What the joke windows work with: the application's one open database,
// joke list, type names, print job and settings. The application owns them;
// a window keeps a copy of this record of references, so the caller may
// build it on the spot.
#pragma once

#include <string>

#include "data/command_ids.h"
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
class OpenJokeState;
class JokeList;
class TypeNames;
}  // namespace data
namespace print {
class PrintJob;
class PrinterSource;
}  // namespace print

namespace joke_windows {

struct JokeWindowContext {
    xbase::Engine& engine;
    data::OpenDatabase& database;
    data::OpenJokeState& jokeState;  // the user's told jokes and favourites of it
    data::JokeList& list;
    const data::TypeNames& typeNames;
    platform::Profile& profile;
    platform::Prompts& prompts;
    print::PrintJob& printJob;
    print::PrinterSource& printers;  // Print Setup (106)
    data::RandomDraw draw;           // the display window's random generator
    std::string programFolder;       // where the spelling library lies
};

}  // namespace joke_windows
