// The main menu JDB_MENU and the accelerator table VIREVE as data, so that
// the window builds its menu from them and a test can check every text and id.
#pragma once

#include <span>
#include <string_view>

namespace shell {

struct MenuItemDef {
    std::string_view text;  // empty for a separator
    int command;            // 0 for a separator
};

struct MenuPopupDef {
    std::string_view title;
    std::span<const MenuItemDef> items;
    bool rightAligned;  // the Help popup sits at the right end of the menu bar
};

std::span<const MenuPopupDef> mainMenu();

// One accelerator: Ctrl with a key, or Alt with a lower-case character.
struct AcceleratorDef {
    bool control;
    bool alt;
    char key;  // upper-case letter for Ctrl entries, lower-case for Alt entries
    int command;
};

std::span<const AcceleratorDef> accelerators();

// The menu text with its "\t..." label cut off, as a menu action shows it
// before the shortcut label is added back.
std::string_view menuItemLabel(std::string_view text);
// The label after the tab ("Ctrl+N"), or empty.
std::string_view menuItemShortcutLabel(std::string_view text);

}  // namespace shell
