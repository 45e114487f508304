#!/usr/bin/env python3
"""Every text and help page of the program is translated, and every
translation fits its text.

lupdate reads the program's sources afresh, so that a text added without
bringing the .ts files up to date is caught as well as one left unfinished.
A help page is there in every language, with the same links. A translation
keeps its text's numbered places (%1, %s), its line breaks and, where the
text has one, a keyboard accelerator (&).

    translations_test.py LUPDATE SOURCE_ROOT
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TRANSLATED = ("src/controls", "src/data", "src/joke_windows", "src/options", "src/platform", "src/print",
              "src/shell")
LANGUAGES = ("de", "fr")


def message_text(element):
    """The text of a <source> or <translation>, with lupdate's <byte> elements."""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            text += chr(int(child.get("value").lstrip("x"), 16))
        text += child.tail or ""
    return text


def messages(ts_file):
    """{(context, source): (translation, finished)} of a .ts file."""
    found = {}
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            finished = translation.get("type") not in ("unfinished", "obsolete", "vanished")
            found[(name, message_text(message.find("source")))] = (
                message_text(translation), finished)
    return found


def page_links(page):
    """The links and anchors of a help page, which every language keeps."""
    text = page.read_text(encoding="utf-8")
    return sorted(re.findall(r'(?:href|name)="([^"]*)"', text))


def places(text):
    return sorted(re.findall(r"%(?:\d+|s)", text))


def has_accelerator(text):
    return re.search(r"&[^&\s]", text.replace("&&", "")) is not None


class Translations(unittest.TestCase):
    lupdate = None
    root = None

    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            fresh = pathlib.Path(folder) / "fresh_en.ts"
            subprocess.run([cls.lupdate, "-silent", "-locations", "none", "-no-obsolete",
                            "-tr-function-alias", "QT_TRANSLATE_NOOP+=JESTWELL_TRANSLATABLE",
                            "-source-language", "en", "-target-language", "en",
                            "-I", str(cls.root / "src"),
                            *[str(cls.root / folder) for folder in TRANSLATED],
                            "-ts", str(fresh)], check=True)
            cls.texts = set(messages(fresh))
        folder = cls.root / "src/resources/translations"
        cls.files = {language: messages(folder / f"jestwell_{language}.ts")
                     for language in LANGUAGES}

    def test_every_text_is_translated_in_every_language(self):
        for language, found in self.files.items():
            missing = sorted(text for text in self.texts
                             if text not in found or not found[text][1] or not found[text][0])
            self.assertEqual(missing, [], f"jestwell_{language}.ts lacks these; run "
                             "cmake --build build --target update_translations and translate them")

    def test_every_help_page_is_translated_with_the_same_links(self):
        help_folder = self.root / "src/resources/help"
        for page in sorted(help_folder.glob("*.html")):
            english = page_links(page)
            for language in LANGUAGES:
                translated = help_folder / language / page.name
                self.assertTrue(translated.is_file(), f"{translated} is missing")
                self.assertEqual(page_links(translated), english, translated)

    def test_translations_keep_places_line_breaks_and_accelerators(self):
        for language, found in self.files.items():
            for (context, source), (translation, _) in found.items():
                if not translation:
                    continue
                where = f"{language}: {context}: {source!r} -> {translation!r}"
                self.assertEqual(places(translation), places(source), where)
                self.assertEqual(translation.count("\n"), source.count("\n"), where)
                self.assertEqual(has_accelerator(translation), has_accelerator(source), where)


if __name__ == "__main__":
    Translations.lupdate = sys.argv[1]
    Translations.root = pathlib.Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
