// Which main-menu items are enabled each time the menu opens. The window
// feeds in what it knows and applies the changes; a test reads them.
#pragma once

#include <utility>
#include <vector>

namespace shell {

struct MenuContext {
    bool databaseOpen = false;
    bool jokeWindowOpen = false;
    bool rowSelected = false;          // a joke row, never a placeholder row
    bool fullDatabaseEnabled = false;  // as the list query last left it
};

// (command, enabled) pairs to apply, in menu order. Items not listed keep
// their state. Full Database follows the list query; Search is enabled
// whenever a database is open.
std::vector<std::pair<int, bool>> menuStateChanges(const MenuContext& context);

}  // namespace shell
