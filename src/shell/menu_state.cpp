#include "shell/menu_state.h"

#include "data/command_ids.h"

namespace shell {

std::vector<std::pair<int, bool>> menuStateChanges(const MenuContext& c) {
    if (!c.databaseOpen) {
        return {{command::kNewJoke, false},         {command::kEditJoke, false},
                {command::kSaveDatabase, false},    {command::kSaveDatabaseAs, false},
                {command::kTellJoke, false},        {command::kAppendDatabase, false},
                {command::kPrintJokes, false},      {command::kFullDatabase, false},
                {command::kSearch, false},          {command::kExport, false},
                {command::kForgetToldJokes, false}, {command::kCollectionStatistics, false},
                {command::kFindDuplicates, false},  {command::kConvertToUnicode, false}};
    }
    std::vector<std::pair<int, bool>> changes{
        {command::kNewJoke, !c.jokeWindowOpen},
        {command::kEditJoke, !c.jokeWindowOpen && c.rowSelected},
        {command::kSaveDatabase, true},
        {command::kSaveDatabaseAs, true},
        {command::kTellJoke, true},
        {command::kAppendDatabase, true},
        {command::kPrintJokes, true},
        {command::kFullDatabase, c.fullDatabaseEnabled},
        // Search is enabled whenever a database is open. Enabling it only
        // while Full Database is grayed left it grayed after a database was
        // opened with a type criterion still set (it was grayed while none
        // was open), until the user happened to choose Full Database.
        {command::kSearch, true},
        {command::kExport, true},
        {command::kForgetToldJokes, true},
        {command::kCollectionStatistics, true},
        // A joke window may show a joke the dialog deletes.
        {command::kFindDuplicates, !c.jokeWindowOpen},
        // The windows of jokes hold the fields of the table it replaces.
        {command::kConvertToUnicode, !c.jokeWindowOpen},
    };
    return changes;
}

}  // namespace shell
