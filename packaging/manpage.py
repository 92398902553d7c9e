#!/usr/bin/env python3
"""Writes windloft(6) from README.md's command-line table, so the two never disagree.

    manpage.py README.md VERSION OUT
"""
import re
import sys


def roff(text):
    """Markdown inline text to roff: `code` bold, backslashes and leading dots escaped."""
    text = text.replace("\\", "\\e").replace("\\e|", "|")
    text = re.sub(r"`([^`]*)`", lambda m: "\\fB" + m.group(1).replace("-", "\\-") + "\\fR", text)
    return text


def option_cell(cell):
    """`--scene NAME`, `--fullscreen`, `--mute` -> \\fB\\-\\-scene\\fR \\fINAME\\fR, ..."""
    out = []
    for code in re.findall(r"`([^`]*)`", cell):
        words = code.replace("\\|", "|").split(" ", 1)
        item = "\\fB" + words[0].replace("-", "\\-") + "\\fR"
        if len(words) > 1:
            item += " \\fI" + words[1] + "\\fR"
        out.append(item)
    return ", ".join(out)


def section(readme, title):
    m = re.search(r"^## " + re.escape(title) + r"\n(.*?)(?=^## )", readme, re.S | re.M)
    if not m:
        sys.exit(f"manpage.py: README.md has no '## {title}' section")
    return m.group(1)


def main():
    readme_path, version, out_path = sys.argv[1:4]
    readme = open(readme_path, encoding="utf-8").read()
    cmdline = section(readme, "The command line")
    rows = []
    for line in cmdline.splitlines():
        if line.startswith("| `-"):
            cells = [c.strip() for c in re.split(r"(?<!\\)\|", line)[1:-1]]
            if len(cells) != 2:
                sys.exit(f"manpage.py: README.md: an option row without two cells: {line}")
            rows.append(cells)
    if len(rows) < 10:
        sys.exit("manpage.py: README.md: the option table under '## The command line' was not found")
    # The paragraph after the table: exit codes, written files, signals.
    after = cmdline.split("\n\n")
    notes = [p for p in after if p.startswith("An unknown option")]

    m = []
    m.append(f'.TH WINDLOFT 6 "" "windloft {version}" "Games"')
    m.append(".SH NAME")
    m.append("windloft \\- a casual 2D side\\-scroller with a paper plane")
    m.append(".SH SYNOPSIS")
    m.append(".B windloft")
    m.append("[\\fIoptions\\fR]")
    m.append(".SH DESCRIPTION")
    m.append("Walk right, keep the paper plane aloft by blowing, deliver it at distance 100.")
    m.append("Keyboard: arrows or A and D walk; Space, W or Up jump; hold J or Enter to charge and")
    m.append("release to blow; Escape or P pause; F11 or Alt+Enter toggle fullscreen. Gamepads and")
    m.append("touch work too.")
    m.append(".SH OPTIONS")
    for opt, meaning in rows:
        m.append(".TP")
        m.append(option_cell(opt))
        if not meaning:
            sys.exit(f"manpage.py: README.md: the option {opt} has no meaning in the table")
        # "below" points into the README, which the man page sends the reader to.
        m.append(roff(re.sub(r"\s*\((below|see below)\)|; below", "", meaning)))
    if notes:
        m.append(".SH EXIT STATUS")
        m.append(roff(" ".join(notes[0].split())))
    m.append(".SH ENVIRONMENT")
    m.append(".TP")
    m.append("\\fBWINDLOFT_ASSETS\\fR")
    m.append("The assets folder, if not given by \\fB\\-\\-assets\\fR; otherwise it is looked for")
    m.append("beside the executable and then in \\fI../share/games/windloft\\fR from it.")
    m.append(".TP")
    m.append("\\fBXDG_DATA_HOME\\fR")
    m.append("Progress is kept in \\fI$XDG_DATA_HOME/norq/windloft/settings.json\\fR")
    m.append("(\\fI~/.local/share/norq/windloft\\fR without it), unless \\fB\\-\\-data\\-dir\\fR says otherwise.")
    m.append(".TP")
    m.append("\\fBXDG_CACHE_HOME\\fR")
    m.append("The drawn art is cached in \\fI$XDG_CACHE_HOME/windloft/rasters\\fR (\\fI~/.cache\\fR without it);")
    m.append("the folder can be deleted at any time.")
    m.append(".SH FILES")
    m.append(".TP")
    m.append("\\fI/usr/share/games/windloft\\fR")
    m.append("The game's scenes, art, animation clips, layouts and sound recipes.")
    m.append(".SH SEE ALSO")
    m.append("The README of the source tree, for input scripts, the report and the built\\-in player.")
    text = "\n".join(line if not line.startswith((".", "'")) or line.startswith((".TH", ".SH", ".TP", ".B"))
                     else "\\&" + line for line in m) + "\n"
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
