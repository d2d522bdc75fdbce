#!/usr/bin/python3
"""Writes ui/fonts/dezuzo_gothic.ttf: the program's own texts' face, cut from IPAPGothic.

The windows' fixed texts need a few hundred characters of the 12,000 the installed face holds;
the cut file keeps only those, so the program maps a small file at start. It holds:
- every character of every string literal of the program's sources (game/, ui/, app/): the
  rules' messages, captions, menus, labels, the About texts, "OK", the title;
- every character of Qt's own Japanese texts (qtbase_ja.qm), which the windows' menus and
  boxes may show in the same face;
- all printable ASCII: the count box's digits, and the auto-hinter's Latin reference letters;
- the auto-hinter's CJK reference characters, from which it takes the heights it aligns every
  kanji and kana to: without them the cut face would be hinted, and drawn, differently.

The derived face is renamed (no "IPA" in any of its names, as the IPA Font License requires)
and stays under that licence, whose text this writes beside it
(ui/fonts/IPA_Font_License_Agreement_v1.0.txt).

Needs Debian's python3-fonttools, fonts-ipafont-gothic and qt6-translations-l10n
(scripts/subset_face.sh installs them and runs this). A rerun with the same packages writes
the same bytes.
"""

import pathlib
import re
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
ORIGINAL = pathlib.Path("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf")
QT_TEXTS = pathlib.Path("/usr/share/qt6/translations/qtbase_ja.qm")
DEBIAN_COPYRIGHT = pathlib.Path("/usr/share/doc/fonts-ipafont-gothic/copyright")
OUTPUT = ROOT / "ui" / "fonts" / "dezuzo_gothic.ttf"
LICENCE = ROOT / "ui" / "fonts" / "IPA_Font_License_Agreement_v1.0.txt"
SOURCES = ("game", "ui", "app")

FAMILY = "DEZuzo Gothic"
POSTSCRIPT = "DEZuzoGothic"

# The auto-hinter's reference characters for the scripts the windows write: the CJK blue
# zones (top and bottom) and the standard characters of the CJK and Latin styles. The Latin
# blue letters are ASCII, which is kept whole.
HINTER_REFERENCE = (
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊"
    "军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说"
    "主些因它想意理生當看着置者自著裡过还进進過道還里面"
    "田囗"
    "oO0"
)

LITERAL = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\1"|'
    r"(?:u8|u|U|L)?'(?:\\.|[^'\\])*'|(?:u8|u|U|L)?\"((?:\\.|[^\"\\])*)\"",
    re.S,
)


def source_texts():
    """The contents of every string literal of the program's sources, comments left out."""
    texts = []
    for folder in SOURCES:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".in"):
                continue
            for match in LITERAL.finditer(path.read_text(encoding="utf-8")):
                if match.group(2) is not None:
                    texts.append(match.group(2))
                elif match.group(3) is not None:
                    texts.append(match.group(3))
    return texts


def qm_translations(path):
    """The translated texts of a Qt .qm file."""
    data = path.read_bytes()
    if data[:16] != bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd"):
        sys.exit(f"{path}: not a Qt translation file")
    texts = []
    position = 16
    while position < len(data):
        tag, length = data[position], struct.unpack(">I", data[position + 1 : position + 5])[0]
        position += 5
        if tag == 0x69:  # messages
            block, i = data[position : position + length], 0
            while i < len(block):
                kind = block[i]
                i += 1
                if kind == 1:  # end of a message
                    continue
                if kind in (5, 9):  # obsolete fields of four bytes
                    i += 4
                    continue
                size = struct.unpack(">I", block[i : i + 4])[0]
                i += 4
                if size == 0xFFFFFFFF:
                    continue
                if kind == 3:  # translation, UTF-16
                    texts.append(block[i : i + size].decode("utf-16-be"))
                i += size
        position += length
    return texts


def characters():
    chosen = set(map(chr, range(0x20, 0x7F)))
    for text in source_texts() + qm_translations(QT_TEXTS):
        chosen.update(text)
    chosen.update(HINTER_REFERENCE)
    return sorted(c for c in chosen if c.isprintable() or c == " ")


def rename(font):
    names = font["name"]
    version = names.getDebugName(5) or ""
    for record in names.names:
        if record.nameID in (1, 4, 16, 17, 18, 21, 22):
            record.string = FAMILY
        elif record.nameID == 3:
            record.string = f"{FAMILY} {version}".strip()
        elif record.nameID == 6:
            record.string = POSTSCRIPT
    for record in names.names:
        if record.nameID in (1, 3, 4, 6) and "IPA" in record.toUnicode():
            sys.exit(f"name {record.nameID} still says IPA")


def licence_text():
    """The IPA Font License, Japanese and English, from the face's Debian copyright file."""
    lines, inside, previous = [], False, ""
    for line in DEBIAN_COPYRIGHT.read_text(encoding="utf-8").splitlines():
        # The licence's own paragraph, not a Files paragraph's "License:" field.
        if line.rstrip() == "License: IPA-1" and not previous.strip():
            inside = True
        elif inside:
            if not line.startswith(" "):
                break
            lines.append("" if line.strip() == "." else line[1:])
        previous = line
    if not lines:
        sys.exit(f"{DEBIAN_COPYRIGHT}: no IPA-1 licence text")
    return "\n".join(lines).strip() + "\n"


def main():
    wanted = characters()
    font = TTFont(ORIGINAL, recalcTimestamp=False)
    options = subset.Options()
    options.notdef_outline = True  # the box a missing character would show, as the original's
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.layout_features = ["*"]
    options.hinting = True
    options.prune_unicode_ranges = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    rename(font)
    OUTPUT.parent.mkdir(exist_ok=True)
    font.save(OUTPUT)
    LICENCE.write_text(licence_text(), encoding="utf-8")
    print(f"{OUTPUT.relative_to(ROOT)}: {len(wanted)} characters, {len(font.getGlyphOrder())} glyphs")


if __name__ == "__main__":
    main()
