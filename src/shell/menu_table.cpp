/*
 * Holds the main menu and the keyboard accelerators as constant tables and hands them out as
 * spans. Each popup refers to an array of items, and each item joins a label to a command id and,
 * where it has them, its keys. Whoever builds the menu walks mainMenu() and asks
 * menuItemShortcuts() for the key sequences of an item, which joins the fixed keys with those the
 * desktop defines. The tables are fixed at compile time, so the order of the entries is the order
 * of the menu.
 */
#include "shell/menu_table.h"

#include <array>

#include "data/command_ids.h"

namespace shell {
namespace {

// An empty text with command 0 marks a separator; a real item needs a command other than 0.
constexpr MenuItemDef kSeparator{{}, 0};

// The accelerators' keys, shown in the menu. Alt+F4 closes the window
// through the window manager and, where that leaves the key to us, through
// Exit; Ctrl+Q quits on every desktop, not only those that name it Quit.
constexpr int kCtrlN = (Qt::CTRL | Qt::Key_N).toCombined();
constexpr int kCtrlS = (Qt::CTRL | Qt::Key_S).toCombined();
constexpr int kCtrlE = (Qt::CTRL | Qt::Key_E).toCombined();
constexpr int kAltF4 = (Qt::ALT | Qt::Key_F4).toCombined();
constexpr int kCtrlQ = (Qt::CTRL | Qt::Key_Q).toCombined();
constexpr int kCtrlZ = (Qt::CTRL | Qt::Key_Z).toCombined();
constexpr int kCtrlShiftZ = (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined();
constexpr int kCtrlY = (Qt::CTRL | Qt::Key_Y).toCombined();

// The popups below hold spans over these arrays and not copies, so the arrays must keep static
// storage. The labels are only marked for translation here and have to be translated in the
// context "shell::menu" when they are shown.
constexpr std::array kFileItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&New Joke ..."), command::kNewJoke, {kCtrlN}},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Edit Joke ..."), command::kEditJoke, {kCtrlE}},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "New &Database ..."), command::kNewDatabase},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Open Database ..."),
                command::kOpenDatabase,
                {},
                QKeySequence::Open},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Append Database ..."), command::kAppendDatabase},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Import Text File ..."), command::kImportText},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Expor&t..."), command::kExport},
    kSeparator,
    MenuItemDef{
        QT_TRANSLATE_NOOP("shell::menu", "&Save Database"), command::kSaveDatabase, {kCtrlS}},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Sa&ve Database As ..."),
                command::kSaveDatabaseAs},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Restore &Backup ..."), command::kRestoreBackup},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Convert to Unico&de ..."),
                command::kConvertToUnicode},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "P&rint Setup ..."), command::kPrintSetup},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Print Jokes"),
                command::kPrintJokes,
                {},
                QKeySequence::Print},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Full Database"), command::kFullDatabase},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Find D&uplicates ..."), command::kFindDuplicates},
    MenuItemDef{
        QT_TRANSLATE_NOOP("shell::menu", "Sear&ch ..."), command::kSearch, {}, QKeySequence::Find},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "E&xit"),
                command::kExit,
                {kAltF4, kCtrlQ},
                QKeySequence::Quit},
};

// The window names the step after the word when the menu opens.
constexpr std::array kEditItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Undo"), command::kUndo, {kCtrlZ}},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Redo"), command::kRedo, {kCtrlShiftZ, kCtrlY}},
};

// The mnemonic after & should differ within one popup, here T, F and S; a repeated letter would no
// longer pick one item directly.
constexpr std::array kDisplayItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Tell me a joke"), command::kTellJoke},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Forget Told Jokes"), command::kForgetToldJokes},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Collection &Statistics ..."),
                command::kCollectionStatistics},
};

constexpr std::array kOptionsItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "On &Startup ..."), command::kStartupOptions},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Output ..."), command::kOutputOptions},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Type &Names ..."), command::kTypeNames},
};

// Index has no fixed key of its own: its shortcut comes from the desktop's binding for help, and
// there may be none.
constexpr std::array kHelpItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Index"),
                command::kHelpIndex,
                {},
                QKeySequence::HelpContents},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&About Jestwell ..."), command::kAbout},
};

// The Help title keeps its leading backspace: it is what places the popup
// at the right end of the bar; the window strips it and honours it.
constexpr std::array kPopups{
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "&File"), kFileItems, false},
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "&Edit"), kEditItems, false},
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "&Display"), kDisplayItems, false},
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "&Options"), kOptionsItems, false},
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "\b&Help"), kHelpItems, true},
};

// Ctrl+N and Ctrl+S repeat keys of File items, so a change to one table needs the same change in
// the other. Check spelling and the three sort commands have no item in the menus above; here they
// get their keys. The letter's case follows the modifier: upper case with Ctrl, lower case with
// Alt.
constexpr std::array kAccelerators{
    AcceleratorDef{true, false, 'N', command::kNewJoke},
    AcceleratorDef{true, false, 'S', command::kSaveDatabase},
    AcceleratorDef{true, false, 'K', command::kCheckSpelling},
    AcceleratorDef{false, true, 'n', command::kSortByNumber},
    AcceleratorDef{false, true, 'y', command::kSortByType},
    AcceleratorDef{false, true, 't', command::kSortByTitle},
};

}  // namespace

// The span looks at a constant with static storage, so it stays valid for the whole run.
std::span<const MenuPopupDef> mainMenu() {
    return kPopups;
}

std::span<const AcceleratorDef> accelerators() {
    return kAccelerators;
}

// For Exit this gives Alt+F4 and Ctrl+Q, then the desktop's Quit keys; where Quit is Ctrl+Q too,
// it is not added twice. New Joke has the keys Ctrl+N and 0, so one sequence comes out.
QList<QKeySequence> menuItemShortcuts(const MenuItemDef& item) {
    QList<QKeySequence> keys;
    for (const int key : item.keys) {
        if (key != 0) {
            keys.append(QKeySequence(key));
        }
    }
    if (item.standardKey != QKeySequence::UnknownKey) {
        // The desktop may bind several keys to one standard action, or none; the fixed keys stay
        // ahead of them, so the key shown beside the label does not change.
        for (const QKeySequence& key : QKeySequence::keyBindings(item.standardKey)) {
            if (!keys.contains(key)) {
                keys.append(key);
            }
        }
    }
    return keys;
}

}  // namespace shell
