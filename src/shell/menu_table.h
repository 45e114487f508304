// The main menu JDB_MENU and the accelerator table VIREVE as data, so that
// the window builds its menu from them and a test can check every text and id.
#pragma once

#include <QKeySequence>
#include <QList>
#include <array>
#include <span>
#include <string_view>

namespace shell {

struct MenuItemDef {
    std::string_view text;  // the label with its mnemonic; empty for a separator
    int command;            // 0 for a separator
    // The keys shown beside the label, the first one shown. An accelerator
    // of the table below is shown here too, but the accelerator filter
    // takes it before the menu does.
    std::array<int, 2> keys{};  // key combinations (Qt::CTRL | Qt::Key_N), 0 for none
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
};

struct MenuPopupDef {
    std::string_view title;
    std::span<const MenuItemDef> items;
    bool rightAligned;  // the Help popup sits at the right end of the menu bar
};

std::span<const MenuPopupDef> mainMenu();

// The key sequences of an item: its own keys first, then the desktop's
// standard key (none on a desktop that has no such key), without repeats.
QList<QKeySequence> menuItemShortcuts(const MenuItemDef& item);

// One accelerator: Ctrl with a key, or Alt with a lower-case character.
struct AcceleratorDef {
    bool control;
    bool alt;
    char key;  // upper-case letter for Ctrl entries, lower-case for Alt entries
    int command;
};

std::span<const AcceleratorDef> accelerators();

}  // namespace shell
