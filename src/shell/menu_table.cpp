#include "shell/menu_table.h"

#include <array>

#include "shell/command_ids.h"

namespace shell {
namespace {

constexpr MenuItemDef kSeparator{{}, 0};

// The accelerators' keys, shown in the menu. Alt+F4 closes the window
// through the window manager and, where that leaves the key to us, through
// Exit; Ctrl+Q quits on every desktop, not only those that name it Quit.
constexpr int kCtrlN = (Qt::CTRL | Qt::Key_N).toCombined();
constexpr int kCtrlS = (Qt::CTRL | Qt::Key_S).toCombined();
constexpr int kAltF4 = (Qt::ALT | Qt::Key_F4).toCombined();
constexpr int kCtrlQ = (Qt::CTRL | Qt::Key_Q).toCombined();

constexpr std::array kFileItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&New Joke ..."), kCmdNewJoke, {kCtrlN}},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Edit Joke ..."), kCmdEditJoke},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "New &Database ..."), kCmdNewDatabase},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Open Database ..."),
                kCmdOpenDatabase,
                {},
                QKeySequence::Open},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Append Database ..."), kCmdAppendDatabase},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Import Text File ..."), kCmdImportText},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Expor&t..."), kCmdExport},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Save Database"), kCmdSaveDatabase, {kCtrlS}},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Sa&ve Database As ..."), kCmdSaveDatabaseAs},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "P&rint Setup ..."), kCmdPrintSetup},
    MenuItemDef{
        QT_TRANSLATE_NOOP("shell::menu", "&Print Jokes"), kCmdPrintJokes, {}, QKeySequence::Print},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Full Database"), kCmdFullDatabase},
    MenuItemDef{
        QT_TRANSLATE_NOOP("shell::menu", "Sear&ch ..."), kCmdSearch, {}, QKeySequence::Find},
    kSeparator,
    MenuItemDef{
        QT_TRANSLATE_NOOP("shell::menu", "E&xit"), kCmdExit, {kAltF4, kCtrlQ}, QKeySequence::Quit},
};

constexpr std::array kDisplayItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Tell me a joke"), kCmdTellJoke},
};

constexpr std::array kOptionsItems{
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "On &Startup ..."), kCmdStartupOptions},
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&Output ..."), kCmdOutputOptions},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "Type &Names ..."), kCmdTypeNames},
};

constexpr std::array kHelpItems{
    MenuItemDef{
        QT_TRANSLATE_NOOP("shell::menu", "&Index"), kCmdHelpIndex, {}, QKeySequence::HelpContents},
    kSeparator,
    MenuItemDef{QT_TRANSLATE_NOOP("shell::menu", "&About Jestwell ..."), kCmdAbout},
};

// The Help title keeps its leading backspace: it is what places the popup
// at the right end of the bar; the window strips it and honours it.
constexpr std::array kPopups{
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "&File"), kFileItems, false},
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "&Display"), kDisplayItems, false},
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "&Options"), kOptionsItems, false},
    MenuPopupDef{QT_TRANSLATE_NOOP("shell::menu", "\b&Help"), kHelpItems, true},
};

constexpr std::array kAccelerators{
    AcceleratorDef{true, false, 'N', kCmdNewJoke},
    AcceleratorDef{true, false, 'S', kCmdSaveDatabase},
    AcceleratorDef{true, false, 'K', kCmdCheckSpelling},
    AcceleratorDef{false, true, 'n', kCmdSortByNumber},
    AcceleratorDef{false, true, 'y', kCmdSortByType},
    AcceleratorDef{false, true, 't', kCmdSortByTitle},
};

}  // namespace

std::span<const MenuPopupDef> mainMenu() {
    return kPopups;
}

std::span<const AcceleratorDef> accelerators() {
    return kAccelerators;
}

QList<QKeySequence> menuItemShortcuts(const MenuItemDef& item) {
    QList<QKeySequence> keys;
    for (const int key : item.keys) {
        if (key != 0) {
            keys.append(QKeySequence(key));
        }
    }
    if (item.standardKey != QKeySequence::UnknownKey) {
        for (const QKeySequence& key : QKeySequence::keyBindings(item.standardKey)) {
            if (!keys.contains(key)) {
                keys.append(key);
            }
        }
    }
    return keys;
}

}  // namespace shell
