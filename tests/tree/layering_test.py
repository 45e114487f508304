#!/usr/bin/env python3
"""Every #include "folder/..." of the program's sources stays within its layer.

Data flows one way: widgets call the joke layer, the joke layer calls the
engine and the platform layer, and nothing calls upward. The table below is
the layering that ARCHITECTURE.md draws (src/controls, which uses nothing of
ours but Qt Widgets, serves every folder that builds widgets). A new folder
needs a row here before it may include anything.

    layering_test.py SOURCE_ROOT
"""
import pathlib
import re
import sys
import unittest

MAY_INCLUDE = {
    "xbase": {"xbase"},
    "platform": {"platform"},
    "files": {"files", "platform"},
    "data": {"data", "files", "xbase", "platform"},
    "print": {"print", "platform", "controls"},
    "joke_windows": {"joke_windows", "data", "print", "platform", "controls"},
    "options": {"options", "data", "platform", "controls"},
    "controls": {"controls"},
    "shell": {"shell", "joke_windows", "options", "controls", "data", "files", "print",
              "platform", "xbase", "resources"},
    "cli": {"cli", "data", "files", "platform", "xbase"},
    "resources": {"resources"},
    "plugins/spell": set(),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/[^"]*"', re.MULTILINE)


def layer_of(path, root):
    """The row of MAY_INCLUDE a source file belongs to, or None outside the program."""
    parts = path.relative_to(root).parts
    if parts[0] == "src" and len(parts) > 2:
        return parts[1]
    if parts[0] == "plugins" and len(parts) > 2:
        return "plugins/" + parts[1]
    return None


def upward_includes(root):
    """(file, included folder) for every include a file's layer may not make."""
    found = []
    for path in sorted(list(root.glob("src/**/*")) + list(root.glob("plugins/**/*"))):
        if path.suffix not in (".h", ".cpp", ".in") or not path.is_file():
            continue
        layer = layer_of(path, root)
        if layer is None:
            continue
        allowed = MAY_INCLUDE.get(layer)
        text = path.read_text(encoding="utf-8", errors="replace")
        for folder in INCLUDE.findall(text):
            if allowed is None or folder not in allowed:
                found.append((str(path.relative_to(root)), folder))
    return found


class LayeringTest(unittest.TestCase):
    root = None

    def test_every_folder_has_a_rule(self):
        folders = {layer_of(p, self.root) for p in self.root.glob("src/*/*")} | {
            layer_of(p, self.root) for p in self.root.glob("plugins/*/*")}
        folders.discard(None)
        self.assertEqual(sorted(folders - MAY_INCLUDE.keys()), [])

    def test_no_include_reaches_up(self):
        self.assertEqual(upward_includes(self.root), [])

    def test_an_upward_include_is_found(self):
        # The check itself, on a small tree: the engine including the joke
        # layer and the joke layer including a window are both refused.
        import tempfile
        with tempfile.TemporaryDirectory() as scratch:
            tree = pathlib.Path(scratch)
            (tree / "src/xbase").mkdir(parents=True)
            (tree / "src/data").mkdir(parents=True)
            (tree / "src/xbase/table.cpp").write_text(
                '#include "xbase/table.h"\n#include "data/joke_record.h"\n')
            (tree / "src/data/joke.cpp").write_text(
                '#include "platform/paths.h"\n  #  include "joke_windows/joke_editor.h"\n')
            self.assertEqual(upward_includes(tree), [("src/data/joke.cpp", "joke_windows"),
                                                     ("src/xbase/table.cpp", "data")])


if __name__ == "__main__":
    LayeringTest.root = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
