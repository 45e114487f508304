"""Tables handed between our engine and its peers: Debian's python3-dbf and
dbfread, and LibreOffice.

Our engine writes dBASE IV with memo, which dbfread must read field for field
(python3-dbf refuses that version), and so must LibreOffice when it is
installed; python3-dbf writes dBASE III with memo, which our engine must read
field for field.

Usage: interop_test.py INTEROP_TOOL
"""

import csv
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import dbf
import dbfread

TOOL = None

# (NUMB, TYPE, SUBJ, TITL, TEXT, MEMO); None is a blank number.
JOKES = [
    (1, 4, 0, "A pun", "Line one\r\nLine two\r\n", ""),
    (2, None, None, "Caf\xe9 cr\xe8me \u20ac", "Na\xefve \u2018quotes\u2019 \xbd\r\n", "notes \xff"),
    (3, 7, 0, "", "", ""),
    (4, 0, 0, "Long", "".join(chr(65 + i % 26) for i in range(100 * 1024)), "x"),
    (5, 1, 0, "Exactly one block", "y" * 503, "z" * 504),
    (6, 2, 0, "Deleted later", "gone", "gone too"),
    (-7, 3, 0, "Negative", "last", ""),
]


# Every script a Unicode table holds; each title fits 254 bytes.
EVERY_SCRIPT = "\u041f\u0440\u0438\u0432\u0435\u0442 P\u0159\u00edli\u0161 \u65e5\u672c\u8a9e \u4e2d\u6587 " \
               "\u0645\u0631\u062d\u0628\u0627 \U0001f414 e\u0301"
UTF8_JOKES = [
    (1, 4, 0, EVERY_SCRIPT, EVERY_SCRIPT + "\r\n" + EVERY_SCRIPT * 300, EVERY_SCRIPT),
    (2, None, None, "\u0436" * 127, "\U0001f600" * 128, ""),
    (3, 7, 0, "", "", "x"),
]


def encode(text, encoding="cp1252"):
    return text.encode(encoding).hex()


def run_tool(*args, stdin=None):
    result = subprocess.run([TOOL, *args], input=stdin, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise AssertionError("interop tool failed: " + result.stderr)
    return result.stdout


def write_ours(folder, jokes, commands="", encoding="cp1252"):
    """Our engine writes the jokes into folder/ours.dbf in the encoding (cp1252
    or utf-8), then runs the tool's commands (D n: delete record n; P: pack)."""
    path = os.path.join(folder, "ours.dbf")
    lines = []
    for numb, typ, subj, titl, text, memo in jokes:
        numbers = ["" if v is None else str(v) for v in (numb, typ, subj)]
        lines.append("\t".join(["R", *numbers, *(encode(t, encoding) for t in (titl, text, memo))]))
    run_tool("write" if encoding == "cp1252" else "write-utf8", path,
             stdin="\n".join(lines) + "\n" + commands)
    return path


class OursReadByDbfread(unittest.TestCase):
    def write(self, folder, jokes, commands=""):
        return write_ours(folder, jokes, commands)

    def check(self, path, jokes, encoding="cp1252"):
        table = dbfread.DBF(path, encoding=encoding, char_decode_errors="strict")
        records = list(table)
        self.assertEqual(len(records), len(jokes))
        for record, (numb, typ, subj, titl, text, memo) in zip(records, jokes):
            self.assertEqual(record["NUMB"], numb)
            self.assertEqual(record["TYPE"], typ)
            self.assertEqual(record["SUBJ"], subj)
            self.assertEqual(record["TITL"].rstrip(" "), titl)
            # dbfread reads an empty memo (no block) as None.
            self.assertEqual(record["TEXT"] or "", text)
            self.assertEqual(record["MEMO"] or "", memo)

    def test_every_field_reads_back(self):
        with tempfile.TemporaryDirectory() as folder:
            self.check(self.write(folder, JOKES), JOKES)

    def test_after_delete_and_pack(self):
        with tempfile.TemporaryDirectory() as folder:
            path = self.write(folder, JOKES, "D\t2\nD\t6\nP\n")
            kept = [j for i, j in enumerate(JOKES, 1) if i not in (2, 6)]
            self.check(path, kept)

    def test_a_unicode_table_marked_0xf0_reads_in_every_script(self):
        # dbfread has no name for the mark: it is told the encoding.
        with tempfile.TemporaryDirectory() as folder:
            path = self.write_utf8(folder)
            self.assertEqual(dbfread.DBF(path, encoding="utf-8").header.language_driver, 0xF0)
            self.check(path, UTF8_JOKES, encoding="utf-8")

    def write_utf8(self, folder):
        return write_ours(folder, UTF8_JOKES, encoding="utf-8")

    def test_header_date_and_code_page(self):
        with tempfile.TemporaryDirectory() as folder:
            table = dbfread.DBF(self.write(folder, JOKES[:1]))
            self.assertEqual(table.encoding, "cp1252")
            self.assertIsNotNone(table.date)
            self.assertGreaterEqual(table.date.year, 2000)


@unittest.skipUnless(shutil.which("soffice"), "LibreOffice is not installed")
class OursReadByLibreOffice(unittest.TestCase):
    """What a user sees who opens our table in LibreOffice Calc, told that its
    character set is Windows-1252 or UTF-8 (Calc asks, and knows no mark for
    UTF-8; 1 and 76 are its numbers for those sets)."""

    def rows(self, folder, commands="", jokes=JOKES, encoding="cp1252"):
        path = write_ours(folder, jokes, commands, encoding)
        profile = "file://" + os.path.join(folder, "profile")
        charset = "1" if encoding == "cp1252" else "76"
        subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless",
                        "--infilter=dBase:" + charset, "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", folder, path],
                       check=True, capture_output=True, timeout=120)
        with open(os.path.join(folder, "ours.csv"), encoding="utf-8", newline="") as f:
            return list(csv.reader(f))[1:]

    def check(self, rows, jokes):
        self.assertEqual(len(rows), len(jokes))
        for row, (numb, typ, subj, titl, text, memo) in zip(rows, jokes):
            self.assertEqual(row[:3], ["" if v is None else str(v) for v in (numb, typ, subj)])
            self.assertEqual(row[3], titl)
            # Calc shows line breaks as LF, and breaks a very long text into
            # lines of its own: those memos are compared without line breaks.
            for shown, stored in ((row[4], text), (row[5], memo)):
                stored = stored.replace("\r\n", "\n")
                if len(stored) > 16000:
                    shown, stored = shown.replace("\n", ""), stored.replace("\n", "")
                self.assertEqual(shown, stored)

    def test_every_field_reads_back(self):
        with tempfile.TemporaryDirectory() as folder:
            self.check(self.rows(folder), JOKES)

    def test_after_delete_and_pack(self):
        with tempfile.TemporaryDirectory() as folder:
            kept = [j for i, j in enumerate(JOKES, 1) if i not in (2, 6)]
            self.check(self.rows(folder, "D\t2\nD\t6\nP\n"), kept)

    def test_a_unicode_table_reads_in_every_script(self):
        with tempfile.TemporaryDirectory() as folder:
            self.check(self.rows(folder, jokes=UTF8_JOKES, encoding="utf-8"), UTF8_JOKES)


class OursTypedReadByDbfread(unittest.TestCase):
    def test_every_common_field_type(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "typed.dbf")
            run_tool("typed", path)
            records = list(dbfread.DBF(path, encoding="cp1252"))
            self.assertEqual(len(records), 2)
            filled, blank = records
            self.assertEqual(filled["NAME"], "Zo\xeb")
            self.assertEqual(filled["BORN"], datetime.date(1999, 12, 31))
            self.assertIs(filled["OK"], True)
            self.assertAlmostEqual(filled["PRICE"], 3.14)
            self.assertAlmostEqual(filled["RATIO"], 0.125)
            self.assertEqual(filled["NOTE"], "a note\r\n")
            self.assertEqual(blank["NAME"], "")
            for name in ("BORN", "OK", "PRICE", "RATIO", "NOTE"):
                self.assertIsNone(blank[name], name)


class TheirsReadByOurs(unittest.TestCase):
    def make(self, folder, jokes, delete=(), codepage="cp1252"):
        path = os.path.join(folder, "theirs.dbf")
        table = dbf.Table(path, "NUMB N(10,0); TYPE N(4,0); SUBJ N(4,0); TITL C(254); TEXT M; MEMO M",
                          dbf_type="db3", codepage=codepage)
        table.open(mode=dbf.READ_WRITE)
        for joke in jokes:
            table.append(joke)
        for index in delete:
            with table[index] as record:
                dbf.delete(record)
        if delete:
            table.pack()
        table.close()
        return path

    def dump(self, path, encoding="cp1252"):
        lines = run_tool("dump", path).splitlines()
        self.assertTrue(lines[0].startswith("COUNT "))
        rows = []
        for line in lines[1:]:
            rows.append([bytes.fromhex(part).decode(encoding) for part in line.split("\t")])
        return int(lines[0].split()[1]), rows

    def check(self, path, jokes, encoding="cp1252"):
        count, rows = self.dump(path, encoding)
        self.assertEqual(count, len(jokes))
        self.assertEqual(len(rows), len(jokes))
        for row, (numb, typ, subj, titl, text, memo) in zip(rows, jokes):
            for raw, value, width in ((row[0], numb, 10), (row[1], typ, 4), (row[2], subj, 4)):
                self.assertEqual(len(raw), width)
                self.assertEqual(raw.strip() or None, None if value is None else str(value))
            self.assertEqual(row[3].rstrip(" "), titl)
            self.assertEqual(row[4], text)
            self.assertEqual(row[5], memo)

    def test_every_field_reads_back(self):
        with tempfile.TemporaryDirectory() as folder:
            self.check(self.make(folder, JOKES), JOKES)

    def test_their_utf8_mark_is_read_as_utf8(self):
        # python3-dbf marks a UTF-8 table with 0xF0, the byte our tables carry.
        with tempfile.TemporaryDirectory() as folder:
            path = self.make(folder, UTF8_JOKES, codepage="utf8")
            with open(path, "rb") as f:
                self.assertEqual(f.read(30)[29], 0xF0)
            self.assertIn("CODEPAGE 65001", run_tool("dump", path).splitlines()[0])
            self.check(path, UTF8_JOKES, encoding="utf-8")

    def test_every_common_field_type_without_memo_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "typed.dbf")
            table = dbf.Table(path, "NAME C(20); BORN D; OK L; PRICE N(8,2); RATIO F(10,4)",
                              dbf_type="db3", codepage="cp1252")
            table.open(mode=dbf.READ_WRITE)
            table.append(("Zo\xeb", datetime.date(1999, 12, 31), True, 3.14, 0.125))
            table.append(("", None, None, None, None))
            table.close()
            self.assertFalse(os.path.exists(os.path.join(folder, "typed.dbt")))
            count, rows = self.dump(path)
            self.assertEqual(count, 2)
            self.assertEqual(rows[0], ["Zo\xeb".ljust(20), "19991231", "T", "    3.14", "    0.1250"])
            self.assertEqual(rows[1][0], " " * 20)
            self.assertEqual(rows[1][1].strip(), "")
            self.assertEqual(rows[1][3].strip(), "")

    def test_after_delete_and_pack(self):
        with tempfile.TemporaryDirectory() as folder:
            path = self.make(folder, JOKES, delete=(1, 5))
            kept = [j for i, j in enumerate(JOKES) if i not in (1, 5)]
            self.check(path, kept)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main(verbosity=2)
