#!/usr/bin/python3
"""The CJK font cut down to the characters the game can show, for the browser
build, where every byte of the font is downloaded.

    web/font_subset.py FONT OUT.ttf [--chars OUT.txt]
    web/font_subset.py --list            # the characters, one line

The characters: every string in the JSON under assets/ (the texts of scenes,
layouts and settings), every string literal in the C++ sources under src/ (the
texts the code builds: the exit confirmation, the key hints, counters), all of
printable ASCII (numbers, key names, the player's own keys) and the CJK and
full-width punctuation. Needs Debian's python3-fonttools.
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Always there: text the game puts together from parts (numbers, key names as
# SDL spells them) and punctuation a translator may reach for.
ALWAYS = ([chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0x3000, 0x3018) if c != 0x3004] +
          [chr(c) for c in range(0xFF01, 0xFF5F)] + list("·—‘’“”…※←↑→↓×÷±°"))

_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", "'": "'", '"': '"', "?": "?",
            "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def _decode(body):
    """The characters of an ordinary C++ string literal's body."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            n = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + n], 16)))
            i += 2 + n
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))  # a byte of UTF-8, or ASCII
            i += 2 + len(m.group(0))
        else:
            out.append(_ESCAPES.get(e, e))
            i += 2
    return "".join(out)


# Comments, character literals and string literals (raw or not, any prefix),
# in the order a compiler reads them, so that a quote in a comment or a "//"
# in a string is what it is.
_TOKEN = re.compile(r'''//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R"([^()\\\s]{0,16})\((.*?)\)\1"|'''
                    r'''(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"|'(?:[^'\\\n]|\\.)+\'''', re.S)


def source_literals(text):
    """The strings of every string literal in a C++ source text."""
    for m in _TOKEN.finditer(text):
        if m.group(2) is not None:
            yield m.group(2)
        elif m.group(3) is not None:
            s = _decode(m.group(3))
            # \x escapes spell UTF-8 byte by byte.
            if any(0x80 <= ord(c) <= 0xFF for c in s):
                try:
                    s = s.encode("latin-1", "surrogatepass").decode("utf-8")
                except (UnicodeEncodeError, UnicodeDecodeError):
                    pass
            yield s


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)


def game_texts(root=ROOT):
    """(where, text) for every text the game's assets and code hold."""
    for f in sorted((root / "assets").rglob("*.json")):
        for s in json_strings(json.loads(f.read_text(encoding="utf-8"))):
            yield f.relative_to(root), s
    for f in sorted((root / "src").rglob("*")):
        if f.suffix in (".cpp", ".h"):
            for s in source_literals(f.read_text(encoding="utf-8")):
                yield f.relative_to(root), s


def characters(root=ROOT):
    chars = set(ALWAYS)
    for _, s in game_texts(root):
        chars.update(c for c in s if c.isprintable())
    return "".join(sorted(chars))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("font", nargs="?")
    ap.add_argument("out", nargs="?")
    ap.add_argument("--list", action="store_true", help="print the characters and stop")
    ap.add_argument("--chars", help="also write the characters to this file")
    args = ap.parse_args()
    chars = characters()
    if args.list:
        print(chars)
        return 0
    if not args.font or not args.out:
        ap.error("FONT and OUT are needed")
    if args.chars:
        pathlib.Path(args.chars).write_text(chars, encoding="utf-8")
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as t:
        t.write(chars)
        t.flush()
        # The first face of a collection; no hinting (FreeType's own hinter
        # draws the game's sizes), names kept for the font's licence.
        subprocess.run([sys.executable, "-m", "fontTools.subset", args.font, "--font-number=0",
                        "--text-file=" + t.name, "--output-file=" + args.out, "--no-hinting",
                        "--name-IDs=*", "--notdef-outline"], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
