#!/usr/bin/env python3
"""Every C++ source of the tree is named in a CMakeLists.txt.

The build lists its sources by name, so a file added without its line is
never compiled: a test file left out would pass by never running. Each .cpp
must be named in the CMakeLists.txt of its folder or of a folder above it,
or, for a folder without one (src/resources), after a variable that names
its folder ("${JESTWELL_RESOURCES}/app_icon.cpp"). A loop over names counts
when its variable stands for the file's stem and the stem is named.

    sources_test.py SOURCE_ROOT
"""
import pathlib
import re
import sys
import tempfile
import unittest

FOLDERS = ("src", "plugins", "tests", "bench")


def names(text, relative):
    """Whether a CMakeLists text names the source at relative (a POSIX path)."""
    end = r"($|[\s)])"
    if re.search(r"(^|[\s(])" + re.escape(relative) + end, text, re.MULTILINE):
        return True
    folder, _, file_name = relative.rpartition("/")
    stem = file_name[:-len(".cpp")]
    looped = (re.escape(folder + "/") if folder else "") + r"\$\{\w+\}\.cpp" + end
    return (re.search(r"(^|[\s(])" + looped, text, re.MULTILINE) is not None and
            re.search(r"\b" + re.escape(stem) + r"\b", text) is not None)


def unlisted_sources(root):
    """The .cpp files under FOLDERS that no CMakeLists.txt names."""
    every_list = [p.read_text(encoding="utf-8") for p in root.rglob("CMakeLists.txt")]
    missing = []
    for top in FOLDERS:
        for source in sorted((root / top).rglob("*.cpp")):
            named = False
            folder = source.parent
            while not named and root in (folder, *folder.parents):
                lists = folder / "CMakeLists.txt"
                if lists.is_file():
                    named = names(lists.read_text(encoding="utf-8"),
                                  source.relative_to(folder).as_posix())
                folder = folder.parent
            if not named and not (source.parent / "CMakeLists.txt").is_file():
                after_variable = r"\}/" + re.escape(source.name) + r"($|[\s)])"
                named = any(re.search(after_variable, text, re.MULTILINE)
                            for text in every_list)
            if not named:
                missing.append(source.relative_to(root).as_posix())
    return missing


class SourcesTest(unittest.TestCase):
    root = None

    def test_every_source_is_built(self):
        self.assertEqual(unlisted_sources(self.root), [])

    def test_a_source_left_out_is_found(self):
        with tempfile.TemporaryDirectory() as scratch:
            tree = pathlib.Path(scratch)
            (tree / "tests/data/sub").mkdir(parents=True)
            (tree / "tests/data/CMakeLists.txt").write_text(
                "add_executable(t\n    listed_test.cpp\n    sub/deep.cpp)\n")
            for name in ("listed_test.cpp", "forgotten_test.cpp", "sub/deep.cpp",
                         "test.cpp"):
                (tree / "tests/data" / name).write_text("")
            self.assertEqual(unlisted_sources(tree),
                             ["tests/data/forgotten_test.cpp", "tests/data/test.cpp"])


if __name__ == "__main__":
    SourcesTest.root = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
