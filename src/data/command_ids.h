// The command ids of every window: the main menu, the joke windows' buttons
// and menus, the accelerators, the sort buttons and the joke list. They keep
// the numbers the program has always used: the windows send them to each
// other, and the settings file (Sort) holds one of the three sort ids.
#pragma once

namespace command {

inline constexpr int kSave = 1;   // the editor's Save
inline constexpr int kClose = 2;  // Close, Cancel, Esc, the close box of a joke window
inline constexpr int kNewJoke = 101;
inline constexpr int kNewDatabase = 102;
inline constexpr int kOpenDatabase = 103;
inline constexpr int kSaveDatabase = 104;
inline constexpr int kSaveDatabaseAs = 105;
inline constexpr int kPrintSetup = 106;
inline constexpr int kPrint = 107;
inline constexpr int kSearch = 108;
inline constexpr int kSortByNumber = 109;
inline constexpr int kSortByType = 110;
inline constexpr int kSortByTitle = 111;
inline constexpr int kImportText = 112;
inline constexpr int kHelpIndex = 113;
inline constexpr int kAbout = 115;
inline constexpr int kFullDatabase = 116;
inline constexpr int kExportToDatabase = 119;
inline constexpr int kExit = 120;
inline constexpr int kCopy = 121;
inline constexpr int kCut = 122;
inline constexpr int kPaste = 123;
inline constexpr int kTellJoke = 124;  // the main menu's, and the display window's Random
inline constexpr int kAppendDatabase = 125;
inline constexpr int kStartupOptions = 126;
inline constexpr int kSelectAll = 131;
inline constexpr int kOutputToFile = 134;
inline constexpr int kCheckSpelling = 135;  // handled by the editor; the main window ignores it
inline constexpr int kSetupSpelling = 136;
inline constexpr int kOutputOptions = 137;
inline constexpr int kTypeNames = 144;
inline constexpr int kJokeList = 160;
inline constexpr int kPreviousJoke = 163;
inline constexpr int kNextJoke = 164;
inline constexpr int kEditJoke = 165;
inline constexpr int kPrintJokes = 166;
inline constexpr int kDelete = 170;
inline constexpr int kExport = 171;
inline constexpr int kUndo = 190;
inline constexpr int kRedo = 191;
inline constexpr int kRestoreBackup = 192;
// Telling by the user's own marks: the main window's Display menu and the
// joke windows' star.
inline constexpr int kForgetToldJokes = 181;
inline constexpr int kCollectionStatistics = 182;
inline constexpr int kFindDuplicates = 186;
inline constexpr int kFavourite = 184;         // Ctrl+D: the joke on show a favourite or not
inline constexpr int kTellTimedJoke = 185;     // the minutes timer's Tell me a joke
inline constexpr int kConvertToUnicode = 187;  // File menu: the open database to UTF-8

}  // namespace command
