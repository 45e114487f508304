#include "shell/menu_state.h"

#include "shell/command_ids.h"

namespace shell {

std::vector<std::pair<int, bool>> menuStateChanges(const MenuContext& c) {
    if (!c.databaseOpen) {
        return {{kCmdNewJoke, false},        {kCmdEditJoke, false},     {kCmdSaveDatabase, false},
                {kCmdSaveDatabaseAs, false}, {kCmdTellJoke, false},     {kCmdAppendDatabase, false},
                {kCmdPrintJokes, false},     {kCmdFullDatabase, false}, {kCmdSearch, false},
                {kCmdExport, false}};
    }
    std::vector<std::pair<int, bool>> changes{
        {kCmdNewJoke, !c.jokeWindowOpen},
        {kCmdEditJoke, !c.jokeWindowOpen && c.rowSelected},
        {kCmdSaveDatabase, true},
        {kCmdSaveDatabaseAs, true},
        {kCmdTellJoke, true},
        {kCmdAppendDatabase, true},
        {kCmdPrintJokes, true},
        {kCmdFullDatabase, c.fullDatabaseEnabled},
        // Search is enabled whenever a database is open. Enabling it only
        // while Full Database is grayed left it grayed after a database was
        // opened with a type criterion still set (it was grayed while none
        // was open), until the user happened to choose Full Database.
        {kCmdSearch, true},
        {kCmdExport, true},
    };
    return changes;
}

}  // namespace shell
