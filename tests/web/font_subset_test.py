#!/usr/bin/python3
"""The browser build's cut-down CJK font has a drawn glyph for every character
of every text the game can show.

    tests/web/font_subset_test.py FONT

Makes the subset as the web build does (web/font_subset.py), then reads it
back with fontTools. The texts come from the subset script's own list and,
for the C++ sources, a second time from the compiler's preprocessor (comments
stripped by g++ itself, not by our pattern), so a literal the script's
reading misses still fails here.
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "web"))
import font_subset  # noqa: E402

try:
    from fontTools.ttLib import TTCollection, TTFont
except ImportError:
    sys.exit("font_subset_test: needs Debian's python3-fonttools (cmake/deps.sh installs it)")

FONT = None


def drawn(font):
    """The characters the font draws: mapped, and with an outline."""
    glyf = font["glyf"]
    out = set()
    for code, name in font.getBestCmap().items():
        g = glyf[name]
        if g.numberOfContours != 0 or chr(code).isspace():
            out.add(chr(code))
    return out


def preprocessed_characters(path):
    """Non-ASCII characters and \\u escapes the compiler sees in a source once its comments are gone."""
    text = subprocess.run(["g++", "-fpreprocessed", "-E", "-P", "-x", "c++", "-std=c++20", str(path)],
                          check=True, capture_output=True, text=True, encoding="utf-8").stdout
    chars = {c for c in text if ord(c) > 0x7F}
    for m in re.finditer(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})", text):
        chars.add(chr(int(m.group(1) or m.group(2), 16)))
    return chars


class FontSubset(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        out = pathlib.Path(cls.tmp.name) / "subset.ttf"
        subprocess.run([sys.executable, str(ROOT / "web" / "font_subset.py"), FONT, str(out)], check=True,
                       capture_output=True)
        cls.subset = drawn(TTFont(str(out)))
        cls.size = out.stat().st_size
        full = TTCollection(FONT).fonts[0] if FONT.endswith(".ttc") else TTFont(FONT)
        cls.full = drawn(full)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def missing(self, chars):
        return "".join(sorted(c for c in chars if c.isprintable() and c not in self.subset))

    def test_every_text_of_the_assets_and_the_code_is_drawn(self):
        gaps = {}
        for where, text in font_subset.game_texts():
            if m := self.missing(text):
                gaps.setdefault(str(where), set()).update(m)
        self.assertEqual(gaps, {}, "characters without a glyph in the subset, by file")

    def test_the_compilers_reading_of_the_sources_finds_nothing_more(self):
        gaps = {}
        for f in sorted((ROOT / "src").rglob("*")):
            if f.suffix in (".cpp", ".h"):
                if m := self.missing(preprocessed_characters(f)):
                    gaps[str(f.relative_to(ROOT))] = m
        self.assertEqual(gaps, {}, "non-ASCII characters in code (not comments) the subset lacks")

    def test_what_the_game_puts_together_is_drawn(self):
        # Numbers, key names, and the punctuation a text may gain.
        self.assertEqual(self.missing(font_subset.ALWAYS), "")

    def test_the_full_font_draws_every_character_the_subset_was_asked_for(self):
        # Otherwise the subset cannot either, and the game shows a box.
        lacking = "".join(c for c in font_subset.characters() if c.isprintable() and c not in self.full)
        self.assertEqual(lacking, "")

    def test_the_subset_is_a_small_part_of_the_font(self):
        self.assertLess(self.size, pathlib.Path(FONT).stat().st_size / 10)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    FONT = sys.argv.pop(1)
    unittest.main()
