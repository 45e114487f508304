// Plugs the joke windows, printing and the option dialogs into the
// application's entry points, as far as they are built.
#pragma once

namespace shell {

struct PeerEntries;

void wirePeers(PeerEntries& peers);

}  // namespace shell
