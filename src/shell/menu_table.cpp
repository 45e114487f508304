#include "shell/menu_table.h"

#include <array>

#include "shell/command_ids.h"

namespace shell {
namespace {

constexpr MenuItemDef kSeparator{{}, 0};

constexpr std::array kFileItems{
    MenuItemDef{"&New Joke ...\tCtrl+N", kCmdNewJoke},
    MenuItemDef{"&Edit Joke ...", kCmdEditJoke},
    MenuItemDef{"New &Database ...", kCmdNewDatabase},
    MenuItemDef{"&Open Database ...", kCmdOpenDatabase},
    MenuItemDef{"&Append Database ...", kCmdAppendDatabase},
    MenuItemDef{"&Import Text File ...", kCmdImportText},
    kSeparator,
    MenuItemDef{"&Save Database\tCtrl+S", kCmdSaveDatabase},
    MenuItemDef{"Sa&ve Database As ...", kCmdSaveDatabaseAs},
    MenuItemDef{"P&rint Setup ...", kCmdPrintSetup},
    MenuItemDef{"&Print Jokes", kCmdPrintJokes},
    kSeparator,
    MenuItemDef{"&Full Database", kCmdFullDatabase},
    MenuItemDef{"Sear&ch ...", kCmdSearch},
    kSeparator,
    MenuItemDef{"E&xit\tAlt+F4", kCmdExit},
};

constexpr std::array kDisplayItems{
    MenuItemDef{"&Tell me a joke", kCmdTellJoke},
};

constexpr std::array kOptionsItems{
    MenuItemDef{"On &Startup ...", kCmdStartupOptions},
    MenuItemDef{"&Output ...", kCmdOutputOptions},
    kSeparator,
    MenuItemDef{"Type &Names ...", kCmdTypeNames},
};

constexpr std::array kHelpItems{
    MenuItemDef{"&Index\tF1", kCmdHelpIndex},
    kSeparator,
    MenuItemDef{"&About Jestwell ...", kCmdAbout},
};

// The Help title keeps its leading backspace: it is what places the popup
// at the right end of the bar; the window strips it and honours it.
constexpr std::array kPopups{
    MenuPopupDef{"&File", kFileItems, false},
    MenuPopupDef{"&Display", kDisplayItems, false},
    MenuPopupDef{"&Options", kOptionsItems, false},
    MenuPopupDef{"\b&Help", kHelpItems, true},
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

std::string_view menuItemLabel(std::string_view text) {
    const auto tab = text.find('\t');
    return tab == std::string_view::npos ? text : text.substr(0, tab);
}

std::string_view menuItemShortcutLabel(std::string_view text) {
    const auto tab = text.find('\t');
    return tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);
}

}  // namespace shell
