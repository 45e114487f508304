#!/usr/bin/env python3
"""The companion's exchange formats checked by the readers a user has:
strfile and fortune for fortune files, Python's csv and json modules,
LibreOffice Calc for CSV and python3-dbfread for the tables. A reader that
is not installed is skipped.

Usage: exchange_interop.py JESTWELL_CLI
"""
import codecs
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CLI = None

# Jokes with what each format has to take care of: quotes, commas, tabs and
# backslashes in titles, a line of only %, blank lines, non-ASCII text.
JOKES = [
    ("Pun", 'Commas, "quotes"', ['He said "hi", then left.'], ["heard 2020"]),
    ("Story", "Tab\there and back\\slash", ["", "One", "", "", "Two"], []),
    ("Limerick", "Percent", ["100%", "%", "%%", "the end"], ["a; b, c"]),
    ("Other", "Caf\u00e9 \u20ac", ["na\u00efve r\u00e9sum\u00e9"], []),
]


# Entries of a fortune file in the scripts of Debian's fortune packages and
# beyond: Cyrillic, Czech, Greek, Japanese (with an ideographic space),
# Chinese, Arabic, emoji (a ZWJ sequence, a variation selector), combining
# marks, and the blanks a fortune keeps (tabs, indents, a blank line).
SCRIPTS = [
    "\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440!\n"
    "\u0401\u0436\u0438\u043a \u0432 \u0442\u0443\u043c\u0430\u043d\u0435.\n",
    "P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 \u00fap\u011bl "
    "\u010f\u00e1belsk\u00e9 \u00f3dy.\n",
    "\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u03ba\u03cc\u03c3\u03bc\u03b5\n",
    "\u732b\u3082\u6753\u5b50\u3082\u3002\n\u3000\u5168\u89d2\u30b9\u30da\u30fc\u30b9\n",
    "\u585e\u7fc1\u5931\u9a6c\uff0c\u7109\u77e5\u975e\u798f\u3002\n",
    "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645\n",
    "\U0001F414 crossed the \U0001F6E3\uFE0F \u2014 "
    "\U0001F468\u200D\U0001F469\u200D\U0001F467 laughed.\n",
    "e\u0301 n\u0303 a\u030a combined\n",
    "\tTabbed line\n  indented\n\nafter a blank line\n",
]


def debian_fortunes(count):
    """The first entries of Debian's own English fortunes, where installed."""
    try:
        with open("/usr/share/games/fortunes/fortunes", encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return []
    return [entry + "\n" for entry in text.split("\n%\n")[:count]]


def tagged_text(jokes):
    out = []
    for type_name, title, text, memo in jokes:
        out += ["Type", type_name, "Title", title, "Text"] + text + ["Memo"] + memo
    return "\n".join(out) + "\n"


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def find_tool(name):
    return shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/games:/usr/sbin")


def libreoffice_convert(test, source, out_filter, out_folder):
    """The CSV file LibreOffice Calc writes with out_filter for source, read as
    UTF-8 CSV (76); the test fails where Calc cannot convert it."""
    soffice = find_tool("soffice") or find_tool("libreoffice")
    if not soffice:
        test.skipTest("LibreOffice is not installed")
    os.makedirs(out_folder)
    run = subprocess.run(
        [soffice, "--headless", "--norestore",
         "-env:UserInstallation=file://" + test.path("lo-profile"),
         "--infilter=CSV:44,34,76,1", "--convert-to", out_filter, "--outdir", out_folder, source],
        capture_output=True, env=dict(test.env, HOME=test.folder), timeout=180)
    written = os.path.join(out_folder, os.path.basename(source))
    if run.returncode != 0 or not os.path.exists(written):
        test.fail("LibreOffice could not convert the file: " + run.stderr.decode())
    return written


class ExchangeTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="jestwell-exchange-")
        os.makedirs(os.path.join(self.folder, "config"))
        os.makedirs(os.path.join(self.folder, "tmp"))
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                        TEMP=os.path.join(self.folder, "tmp"),
                        XDG_DATA_HOME=os.path.join(self.folder, "data"))
        with open(self.path("jokes.txt"), "w", encoding="utf-8") as f:
            f.write(tagged_text(JOKES))
        self.cli("import", self.path("jokes.txt"), self.path("jokes.dbf"))
        self.db = self.path("jokes.dbf")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def cli(self, *arguments, stdin=b""):
        run = subprocess.run([CLI, *arguments], input=stdin, capture_output=True, env=self.env)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        return run.stdout

    def exported_json(self, db=None):
        return json.loads(self.cli("export", "--format", "json", db or self.db, "-"))

    def test_json_export_holds_every_joke(self):
        jokes = self.exported_json()
        self.assertEqual([j["number"] for j in jokes], [1, 2, 3, 4])
        for joke, (type_name, title, text, memo) in zip(jokes, JOKES):
            self.assertEqual(joke["type"], type_name)
            self.assertEqual(joke["title"], title)
            self.assertEqual(joke["text"], "".join(line + "\n" for line in text))
            self.assertEqual(joke["memo"], "".join(line + "\n" for line in memo))
        shown = json.loads(self.cli("show", "--format", "json", self.db, "2"))
        self.assertEqual(shown, jokes[1])
        listed = json.loads(self.cli("list", "--format", "json", self.db))
        self.assertEqual(listed, [{k: j[k] for k in ("number", "type", "title")} for j in jokes])

    def test_json_import_reads_what_export_list_show_and_python_write(self):
        jokes = self.exported_json()
        target = self.path("from-json.dbf")
        written = [
            ("export", self.cli("export", "--format", "json", self.db, "-")),
            ("Python, escaped", json.dumps(jokes, indent=2).encode("ascii")),
            ("Python, UTF-8", json.dumps(jokes, ensure_ascii=False).encode("utf-8")),
        ]
        for name, data in written:
            with self.subTest(name):
                self.cli("import", "--force", "--keep-numbers", "--format", "json", "-", target,
                         stdin=data)
                self.assertEqual(self.exported_json(target), jokes)
        self.cli("import", "--force", "--format", "json", "-", target,
                 stdin=self.cli("show", "--format", "json", self.db, "3"))
        self.assertEqual(self.exported_json(target), [dict(jokes[2], number=1)])
        self.cli("import", "--force", "--format", "json", "-", target,
                 stdin=self.cli("list", "--format", "json", self.db))
        self.assertEqual(self.exported_json(target),
                         [dict(j, text="", memo="") for j in jokes])

    def test_csv_export_reads_in_python_and_imports_what_python_writes(self):
        exported = self.cli("export", "--format", "csv", self.db, "-").decode("utf-8")
        rows = list(csv.reader(io.StringIO(exported, newline="")))
        self.assertEqual(rows[0], ["Number", "Type", "Title", "Text", "Memo"])
        jokes = self.exported_json()
        self.assertEqual(len(rows), len(jokes) + 1)
        for row, joke in zip(rows[1:], jokes):
            self.assertEqual(row, [str(joke["number"]), joke["type"], joke["title"],
                                   joke["text"].replace("\n", "\r\n"),
                                   joke["memo"].replace("\n", "\r\n")])
        # Written by Python's own writer (the Excel dialect), LF inside fields.
        written = io.StringIO(newline="")
        writer = csv.writer(written)
        writer.writerow(["Number", "Type", "Title", "Text", "Memo"])
        for joke in jokes:
            writer.writerow([joke["number"], joke["type"], joke["title"], joke["text"],
                             joke["memo"]])
        self.cli("import", "--format", "csv", "-", self.path("from-python.dbf"),
                 stdin=written.getvalue().encode("utf-8"))
        self.assertEqual(self.exported_json(self.path("from-python.dbf")), jokes)

    def test_csv_import_reads_every_dialect_python_writes(self):
        jokes = self.exported_json()
        dialects = [
            ("semicolons", dict(delimiter=";"), "utf-8"),
            ("tabs, UTF-16", dict(delimiter="\t"), "utf-16"),
            ("BOM, CR alone", dict(lineterminator="\r"), "utf-8-sig"),
            ("LF alone", dict(lineterminator="\n"), "utf-8"),
        ]
        for name, options, encoding in dialects:
            with self.subTest(name):
                written = io.StringIO(newline="")
                writer = csv.writer(written, **options)
                # Header names as people type them: any letter case, blanks around.
                writer.writerow([" number", "TYPE ", "title", "Text", "memo"])
                for joke in jokes:
                    text, memo = joke["text"], joke["memo"]
                    if options.get("lineterminator") == "\r":
                        text, memo = text.replace("\n", "\r"), memo.replace("\n", "\r")
                    writer.writerow([joke["number"], joke["type"].lower(), joke["title"], text,
                                     memo])
                target = self.path("dialect.dbf")
                self.cli("import", "--force", "--format", "csv", "-", target,
                         stdin=written.getvalue().encode(encoding))
                self.assertEqual(self.exported_json(target), jokes)

    def test_a_wrong_csv_file_says_what_and_where(self):
        rows = "Type;Title;Text\nPun;A;a\nPun;B\n"
        run = subprocess.run([CLI, "import", "--format", "csv", "-", self.path("bad.dbf")],
                             input=rows.encode(), capture_output=True, env=self.env)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b"-:3: 3 fields expected, 2 found", run.stderr)
        self.assertFalse(os.path.exists(self.path("bad.dbf")))

    def test_list_rows_have_three_columns(self):
        rows = self.cli("list", self.db).decode("utf-8").splitlines()
        self.assertEqual(len(rows), 4)
        for row, joke in zip(rows, self.exported_json()):
            columns = row.split("\t")
            self.assertEqual(len(columns), 3, row)
            unescaped = columns[2].replace("\\t", "\t").replace("\\\\", "\\")
            self.assertEqual(unescaped, joke["title"])
        listed = list(csv.reader(io.StringIO(self.cli("list", "--format", "csv", self.db)
                                             .decode("utf-8"), newline="")))
        self.assertEqual([r[2] for r in listed[1:]], [j["title"] for j in self.exported_json()])

    def test_fortune_export_is_what_strfile_and_fortune_read(self):
        strfile, fortune = find_tool("strfile"), find_tool("fortune")
        if not strfile:
            self.skipTest("strfile (package fortune-mod) is not installed")
        target = self.path("jokes")
        run = subprocess.run([CLI, "export", "--format", "fortune", self.db, target],
                             capture_output=True, env=self.env)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn(b'written as "% " in joke 3', run.stderr)
        # Titles and memos do not travel: said once, with the count.
        self.assertIn(b"keeps only the texts: the titles, memos or types of 4 jokes", run.stderr)
        ours = read_bytes(target + ".dat")
        shutil.copy(target, self.path("again"))
        subprocess.run([strfile, "-s", self.path("again")], check=True)
        self.assertEqual(read_bytes(self.path("again.dat")), ours)

        written = read_bytes(target).decode("utf-8")
        self.assertTrue(written.endswith("\n%\n"))  # as Debian's files end
        entries = written[:-len("%\n")].split("\n%\n")
        self.assertEqual(len(entries), 4)
        if fortune:
            seen = set()
            for _ in range(40):
                told = subprocess.run([fortune, target], capture_output=True, check=True,
                                      env=dict(self.env, LANG="C.UTF-8"))
                text = told.stdout.decode("utf-8")
                self.assertIn(text.rstrip("\n"), [e.rstrip("\n") for e in entries])
                seen.add(text)
            self.assertGreater(len(seen), 1)
            # fortune -m searches every entry, the last one too (its exit
            # status says nothing: it differs between its versions).
            for word, entry in (("One", 1), ("na\u00efve", 3)):
                found = subprocess.run([fortune, "-m", word, target], capture_output=True,
                                       env=dict(self.env, LANG="C.UTF-8"))
                self.assertEqual(found.stdout.decode("utf-8"),
                                 entries[entry].rstrip("\n") + "\n%\n")

        self.cli("import", "--format", "fortune", target, self.path("back.dbf"))
        back = self.exported_json(self.path("back.dbf"))
        self.assertEqual([j["text"] for j in back],
                         [j["text"].replace("\n%\n", "\n% \n") for j in self.exported_json()])

    def test_a_fortune_file_strfile_rotated_is_read_as_plain_text(self):
        strfile = find_tool("strfile")
        if not strfile:
            self.skipTest("strfile (package fortune-mod) is not installed")
        plain = ["Why did the chicken cross the road?\nTo get to the other side.\n",
                 "Caf\u00e9 Zebra\n"]
        rotated = self.path("rotated")
        with open(rotated, "w", encoding="utf-8") as f:
            f.write("%\n".join(codecs.encode(entry, "rot13") for entry in plain) + "%\n")
        subprocess.run([strfile, "-x", "-s", rotated], check=True)
        self.cli("import", "--format", "fortune", rotated, self.path("plain.dbf"))
        back = self.exported_json(self.path("plain.dbf"))
        self.assertEqual([j["text"] for j in back], plain)
        self.assertEqual(back[0]["title"], "Why did the chicken cross the road?")
        # Without the index's flag the text is taken as it stands.
        os.remove(rotated + ".dat")
        self.cli("import", "--format", "fortune", rotated, self.path("as-is.dbf"))
        self.assertEqual(self.exported_json(self.path("as-is.dbf"))[1]["text"], "Pns\u00e9 Mroen\n")
        # strfile -c names another delimiter; a line of % is then text.
        hashed = self.path("hashed")
        with open(hashed, "w", encoding="utf-8") as f:
            f.write("#\n".join(plain + ["100%\n%\n"]) + "#\n")
        subprocess.run([strfile, "-c", "#", "-s", hashed], check=True)
        self.cli("import", "--format", "fortune", hashed, self.path("hashed.dbf"))
        self.assertEqual([j["text"] for j in self.exported_json(self.path("hashed.dbf"))],
                         plain + ["100%\n%\n"])

    def test_libreoffice_reads_and_writes_the_csv(self):
        exported = self.path("sheet.csv")
        self.cli("export", "--format", "csv", self.db, exported)
        # Read as UTF-8 CSV (76), written back as UTF-8 CSV with every text quoted.
        written = libreoffice_convert(self, exported,
                                      "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true",
                                      self.path("calc"))
        self.cli("import", "--format", "csv", written, self.path("from-calc.dbf"))
        self.assertEqual(self.exported_json(self.path("from-calc.dbf")), self.exported_json())

        # Saved as a European Calc saves it: semicolons (59), UTF-8.
        written = libreoffice_convert(self, exported,
                                      "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true",
                                      self.path("calc-semicolons"))
        self.assertTrue(read_bytes(written).startswith(b"Number;Type;Title;Text;Memo"))
        self.cli("import", "--format", "csv", written, self.path("from-semicolons.dbf"))
        self.assertEqual(self.exported_json(self.path("from-semicolons.dbf")),
                         self.exported_json())

    def test_libreoffice_shows_spreadsheet_csv_formulas_as_text(self):
        with open(self.path("formulas.txt"), "w", encoding="utf-8") as f:
            f.write(tagged_text([("Pun", "=1+1", ["@SUM(1+1)"], ["-2+3"]),
                                 ("Pun", "Caf\u00e9", ["+1+1"], [])]))
        db = self.path("formulas.dbf")
        self.cli("import", self.path("formulas.txt"), db)
        converted = {}
        for name, extra in (("plain", []), ("guarded", ["--spreadsheet"])):
            exported = self.path(name + ".csv")
            self.cli("export", "--format", "csv", *extra, db, exported)
            # Read as UTF-8 (76) with formulas evaluated, as Calc opens a file.
            written = libreoffice_convert(
                self, exported, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true",
                self.path("calc-" + name))
            with open(written, encoding="utf-8", newline="") as f:
                converted[name] = list(csv.reader(f))
        self.assertTrue(read_bytes(self.path("guarded.csv")).startswith(b"\xef\xbb\xbf"))
        # Plain CSV is exact RFC 4180: Calc runs its formulas.
        self.assertEqual(converted["plain"][1][2], "2")
        # Guarded, every cell is text as written; the byte order mark is no part of a cell.
        self.assertEqual(converted["guarded"][0], converted["plain"][0])
        self.assertEqual(converted["guarded"][0][0], "Number")
        self.assertEqual(converted["guarded"][1][2:], ["'=1+1", "'@SUM(1+1)\n", "'-2+3\n"])
        self.assertEqual(converted["guarded"][2][2:4], ["Caf\u00e9", "'+1+1\n"])

    def test_debian_fortunes_in_every_script_come_back_unchanged(self):
        entries = debian_fortunes(3) + SCRIPTS
        source = self.path("collection")
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write("%\n".join(entries) + "%\n")  # ends as Debian's files end
        db = self.path("collection.dbf")
        self.cli("import", "--format", "fortune", source, db)
        jokes = self.exported_json(db)
        self.assertEqual([j["text"] for j in jokes], entries)
        in_table = [e.replace("\n", "\r\n") for e in entries]
        try:
            import dbfread
        except ImportError:
            dbfread = None
        if dbfread:
            table = list(dbfread.DBF(db, encoding="utf-8", char_decode_errors="strict"))
            self.assertEqual([r["TEXT"] for r in table], in_table)
            self.assertEqual([r["TITL"] for r in table], [j["title"] for j in jokes])

        exported = {}
        for name in ("fortune", "tagged", "csv", "json"):
            exported[name] = self.path("out." + name)
            self.cli("export", "--format", name, db, exported[name])
        # Each file as its own readers take it.
        self.assertEqual(read_bytes(exported["fortune"]), read_bytes(source))
        with open(exported["json"], encoding="utf-8") as f:
            self.assertEqual(json.load(f), jokes)
        with open(exported["csv"], encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual([r[2:4] for r in rows[1:]],
                         [[j["title"], text] for j, text in zip(jokes, in_table)])
        strfile, fortune = find_tool("strfile"), find_tool("fortune")
        if strfile:
            shutil.copy(source, self.path("by-strfile"))
            subprocess.run([strfile, "-s", self.path("by-strfile")], check=True)
            self.assertEqual(read_bytes(exported["fortune"] + ".dat"),
                             read_bytes(self.path("by-strfile.dat")))
        if fortune:
            for entry in SCRIPTS:  # each script's entry, the file's last one too
                found = subprocess.run([fortune, "-m", entry.split()[0], exported["fortune"]],
                                       capture_output=True, env=dict(self.env, LANG="C.UTF-8"))
                self.assertEqual(found.stdout.decode("utf-8"), entry + "%\n")

        # And back: every export, UTF-16 with tabs as Python's csv writes it,
        # and semicolons as a European LibreOffice Calc saves it.
        for name, path in exported.items():
            with self.subTest(name):
                self.cli("import", "--force", "--format", name, path, self.path("back.dbf"))
                self.assertEqual(self.exported_json(self.path("back.dbf")), jokes)
        wide = io.StringIO(newline="")
        csv.writer(wide, delimiter="\t").writerows(rows)
        self.cli("import", "--format", "csv", "-", self.path("utf16.dbf"),
                 stdin=wide.getvalue().encode("utf-16"))
        self.assertEqual(self.exported_json(self.path("utf16.dbf")), jokes)
        written = libreoffice_convert(self, exported["csv"],
                                      "csv:Text - txt - csv (StarCalc):59,34,76,1",
                                      self.path("calc"))
        self.assertTrue(read_bytes(written).startswith(b'"Number";"Type";"Title";"Text";"Memo"'))
        self.cli("import", "--format", "csv", written, self.path("from-calc.dbf"))
        self.assertEqual(self.exported_json(self.path("from-calc.dbf")), jokes)

    def test_dbfread_reads_the_imported_tables(self):
        try:
            import dbfread
        except ImportError:
            self.skipTest("python3-dbfread is not installed")
        with open(self.path("sheet.csv"), "wb") as f:
            f.write(self.cli("export", "--format", "csv", self.db, "-"))
        self.cli("import", "--format", "csv", self.path("sheet.csv"), self.path("csv.dbf"))
        with open(self.path("fortunes"), "w", encoding="utf-8") as f:
            f.write("First entry\n%\nSecond\nentry\n")
        self.cli("import", "--format", "fortune", self.path("fortunes"), self.path("f.dbf"))
        for name, titles in (("csv.dbf", [j[1] for j in JOKES]),
                             ("f.dbf", ["First entry", "Second"])):
            table = dbfread.DBF(self.path(name), encoding="utf-8", char_decode_errors="strict")
            records = list(table)
            self.assertEqual([r["TITL"] for r in records], titles)
            self.assertEqual([int(r["NUMB"]) for r in records], list(range(1, len(titles) + 1)))
        fortune = list(dbfread.DBF(self.path("f.dbf"), encoding="utf-8"))
        self.assertEqual(fortune[1]["TEXT"], "Second\r\nentry\r\n")


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=2)
