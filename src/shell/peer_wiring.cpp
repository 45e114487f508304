#include "shell/peer_wiring.h"

#include "print/printer_setup.h"
#include "shell/application.h"
#include "shell/listing_print.h"

namespace shell {

// Each entry is filled here when its window or dialog exists; until then its
// commands stay grayed.
void wirePeers(PeerEntries& peers) {
    peers.fetchDefaultPrinter = [](Application& app) {
        app.printerSetup().setSetup(print::fetchDefaultPrinterSetup());
    };
    peers.printSetup = [](Application& app) { app.printerSetup().printSetup(); };
    peers.printJokes = [](Application& app) {
        printJokeListing(app.jokeList(), app.database(), app.printJob(), app.profile());
    };
}

}  // namespace shell
