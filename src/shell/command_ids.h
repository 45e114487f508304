// The command ids of the main menu, the accelerators, the sort buttons and
// the joke list. They keep the numbers the program has always used: other
// windows and the settings file (Sort holds one of them) rely on them.
#pragma once

namespace shell {

enum CommandId : int {
    kCmdNewJoke = 101,
    kCmdNewDatabase = 102,
    kCmdOpenDatabase = 103,
    kCmdSaveDatabase = 104,
    kCmdSaveDatabaseAs = 105,
    kCmdPrintSetup = 106,
    kCmdSearch = 108,
    kCmdSortByNumber = 109,
    kCmdSortByType = 110,
    kCmdSortByTitle = 111,
    kCmdImportText = 112,
    kCmdHelpIndex = 113,
    kCmdAbout = 115,
    kCmdFullDatabase = 116,
    kCmdExit = 120,
    kCmdTellJoke = 124,
    kCmdAppendDatabase = 125,
    kCmdStartupOptions = 126,
    kCmdCheckSpelling = 135,  // handled by the editor; the main window ignores it
    kCmdOutputOptions = 137,
    kCmdTypeNames = 144,
    kCmdJokeList = 160,
    kCmdEditJoke = 165,
    kCmdPrintJokes = 166,
    kCmdExport = 171,
};

}  // namespace shell
