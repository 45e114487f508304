#!/usr/bin/env python3
"""A collection of fortunes in every language comes in and goes out unchanged:
a fortune file of several scripts, built here, is imported into a new
(Unicode) database and exported again byte for byte; strfile indexes the
export as it indexes the original, fortune tells and finds its entries, and
python3-dbfread, told UTF-8, reads the database's every field exactly.

Usage: unicode_interop.py JESTWELL_CLI
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CLI = None

# Entries as Debian's fortune files hold them in their languages.
ENTRIES = [
    "\u041d\u0435 \u0438\u043c\u0435\u0439 \u0441\u0442\u043e \u0440\u0443\u0431\u043b\u0435\u0439,\n"
    "\u0430 \u0438\u043c\u0435\u0439 \u0441\u0442\u043e \u0434\u0440\u0443\u0437\u0435\u0439.\n",
    "P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 \u00fap\u011bl "
    "\u010f\u00e1belsk\u00e9 \u00f3dy.\n",
    "\u732b\u306b\u5c0f\u5224\u3002\n\u3000\u3000\u2014 \u3053\u3068\u308f\u3056\n",
    "\u5b66\u800c\u65f6\u4e60\u4e4b\uff0c\u4e0d\u4ea6\u8bf4\u4e4e\uff1f\n",
    "\u0627\u0644\u0639\u0642\u0644 \u0627\u0644\u0633\u0644\u064a\u0645 "
    "\u0641\u064a \u0627\u0644\u062c\u0633\u0645 \u0627\u0644\u0633\u0644\u064a\u0645\n",
    "Why did the \U0001f414 cross the road? \U0001f602\U0001f44d\U0001f3fd\n",
    "Combining: cafe\u0301, n\u0303, \u0915\u094d\u0937, \u1100\u1161\n",
    "Stra\u00dfe \u00fcber \u0392\u03b1\u03c3\u03af\u03bb\u03b7\u03c2 \u20ac\n",
]


def find_tool(name):
    return shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/games:/usr/sbin")


class EveryLanguage(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="jestwell-unicode-")
        os.makedirs(os.path.join(self.folder, "config"))
        os.makedirs(os.path.join(self.folder, "tmp"))
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                        TEMP=os.path.join(self.folder, "tmp"), LANG="C.UTF-8")
        self.original = self.path("every")
        with open(self.original, "w", encoding="utf-8", newline="\n") as f:
            f.write("%\n".join(ENTRIES) + "%\n")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def cli(self, *args):
        run = subprocess.run([CLI, *args], capture_output=True, env=self.env)
        self.assertEqual(run.returncode, 0, run.stderr.decode("utf-8", "replace"))
        self.assertEqual(run.stderr, b"")  # nothing replaced, nothing cut
        return run.stdout

    def test_fortunes_in_every_language_come_in_and_go_out_unchanged(self):
        db = self.path("every.dbf")
        self.cli("import", "--format", "fortune", self.original, db)
        exported = self.path("exported")
        self.cli("export", "--format", "fortune", db, exported)
        with open(self.original, "rb") as a, open(exported, "rb") as b:
            self.assertEqual(b.read(), a.read())

        strfile, fortune = find_tool("strfile"), find_tool("fortune")
        if strfile:
            subprocess.run([strfile, "-s", self.original], check=True)
            with open(self.original + ".dat", "rb") as a, open(exported + ".dat", "rb") as b:
                self.assertEqual(b.read(), a.read())
        if fortune:
            for word, entry in (("\u0434\u0440\u0443\u0437\u0435\u0439", 0),
                                ("\u5c0f\u5224", 2), ("\U0001f414", 5)):
                found = subprocess.run([fortune, "-m", word, exported], capture_output=True,
                                       env=self.env)
                self.assertEqual(found.stdout.decode("utf-8"), ENTRIES[entry] + "%\n")

    def test_dbfread_told_utf8_reads_every_field(self):
        try:
            import dbfread
        except ImportError:
            self.skipTest("python3-dbfread is not installed")
        db = self.path("every.dbf")
        self.cli("import", "--format", "fortune", self.original, db)
        table = dbfread.DBF(db, encoding="utf-8", char_decode_errors="strict")
        self.assertEqual(table.header.language_driver, 0xF0)
        records = list(table)
        self.assertEqual([r["TEXT"] for r in records],
                         [e.replace("\n", "\r\n") for e in ENTRIES])
        self.assertEqual([r["TITL"] for r in records], [e.split("\n")[0] for e in ENTRIES])
        self.assertEqual([int(r["NUMB"]) for r in records], list(range(1, len(ENTRIES) + 1)))


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=2)
