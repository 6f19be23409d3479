#!/usr/bin/python3
"""Writes the engine's main bitmap font, data/Global/Fonts/MainFont_EN.FontDef and its glyph sheet
MainFont_EN_00.png, from DejaVu Sans (Debian package fonts-dejavu-core; rasterised with python3-pil, a
generator-only dependency: a run of the engine needs neither).

Every glyph quad the engine draws is as tall as the text, so each glyph's picture is a cell as tall as the
font's line (ascent plus descent) and as wide as its ink plus a transparent margin; A, B and C are that
cell's place on the pen's line, as fractions of the line height:
    A = the cell's left edge after the pen,  B = the cell's width,  C = the rest of the advance.
Glyphs sit in rows on one white-on-transparent sheet, apart by a gap so linear filtering never blends a
neighbour in. The glyph set is ASCII's printable characters and the Latin-1 letters and signs (byte values
read as Latin-1, but for the invisible soft hyphen), which covers what the console shows; bytes without a glyph are written as having no
picture. The font definition is written in the resource stream's text form.

Usage: tools/make-main-font.py [output folder]   (default: data/Global/Fonts beside this script's folder)
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
VIRTUAL_NAME = "MainFont"
LOCALE = "EN"
LINE_HEIGHT = 32  # pixels of one glyph cell, top of the line to its bottom
SHEET_SIZE = (512, 256)
GAP = 2  # transparent pixels between cells
MARGIN = 1  # transparent pixels left and right of a glyph's ink inside its cell
# The soft hyphen (173) has neither ink nor width in the typeface: it stays without a picture.
CHARACTERS = list(range(32, 127)) + [code for code in range(161, 256) if code != 173]


def fit_font():
    """The largest size whose ascent plus descent fits the line height."""
    size = LINE_HEIGHT
    while size > 1:
        font = ImageFont.truetype(FONT_FILE, size)
        ascent, descent = font.getmetrics()
        if ascent + descent <= LINE_HEIGHT:
            return font, ascent
        size -= 1
    raise SystemExit("no size of the font fits the line height")


def glyph_cell(font, ascent, code):
    """The glyph's cell image and its A, B, C in pixels."""
    character = bytes([code]).decode("latin-1")
    advance = font.getlength(character)
    # Drawn on a canvas roomy enough for any overhang, the pen at x = pad on the baseline; then cut to the ink.
    pad = LINE_HEIGHT
    canvas = Image.new("L", (int(advance) + 2 * pad, LINE_HEIGHT), 0)
    ImageDraw.Draw(canvas).text((pad, ascent), character, font=font, fill=255, anchor="ls")
    ink = canvas.getbbox()
    if ink is None:  # no ink (the space): a blank cell as wide as the advance
        width = max(1, round(advance))
        return Image.new("L", (width, LINE_HEIGHT), 0), 0.0, float(width), advance - width
    left, right = ink[0] - MARGIN, ink[2] + MARGIN
    cell = canvas.crop((left, 0, right, LINE_HEIGHT))
    a = left - pad
    width = right - left
    return cell, float(a), float(width), advance - a - width


def pack(cells):
    """Places the cells in rows; returns the sheet and each cell's pixel box (x0, y0, x1, y1)."""
    coverage = Image.new("L", SHEET_SIZE, 0)
    boxes = []
    x, y = GAP, GAP
    for cell in cells:
        if x + cell.width + GAP > SHEET_SIZE[0]:
            x, y = GAP, y + LINE_HEIGHT + GAP
        if y + LINE_HEIGHT + GAP > SHEET_SIZE[1]:
            raise SystemExit("the glyphs do not fit one sheet")
        coverage.paste(cell, (x, y))
        boxes.append((x, y, x + cell.width, y + LINE_HEIGHT))
        x += cell.width + GAP
    sheet = Image.new("RGBA", SHEET_SIZE, (255, 255, 255, 0))
    sheet.putalpha(coverage)
    return sheet, boxes


def number(value):
    # The stream's numbers take no exponent: an 'e' followed by '-' would end the number early.
    return ("%.6f" % value).rstrip("0").rstrip(".")


def glyph_entry(code, glyph):
    if glyph is None:
        return "{ false }  // %d" % code
    (x0, y0, x1, y1), a, b, c = glyph
    u0, v0 = x0 / SHEET_SIZE[0], y0 / SHEET_SIZE[1]
    u1, v1 = x1 / SHEET_SIZE[0], y1 / SHEET_SIZE[1]
    shown = chr(code) if 32 < code < 127 and chr(code) not in "/*" else ""
    return "{ true 0 AABB2[(%s,%s),(%s,%s)] %s %s %s }  // %d %s" % (
        number(u0), number(v0), number(u1), number(v1),
        number(a / LINE_HEIGHT), number(b / LINE_HEIGHT), number(c / LINE_HEIGHT), code, shown)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "Global", "Fonts")
    os.makedirs(folder, exist_ok=True)
    font, ascent = fit_font()
    made = [glyph_cell(font, ascent, code) for code in CHARACTERS]
    sheet, boxes = pack([cell for cell, _, _, _ in made])
    glyphs = [None] * 256
    for code, box, (_, a, b, c) in zip(CHARACTERS, boxes, made):
        glyphs[code] = (box, a, b, c)

    sheet_name = "%s_%s_%02d.png" % (VIRTUAL_NAME, LOCALE.upper(), 0)
    sheet.save(os.path.join(folder, sheet_name), optimize=True)
    lines = [
        "// The engine's main font: DejaVu Sans, made by tools/make-main-font.py (see README). Do not edit.",
        "// Glyph entries: { has-picture sheet texture-box A B C }, A B C as fractions of the text height.",
        '"%s" "%s" 0 1 %d' % (VIRTUAL_NAME, LOCALE, LINE_HEIGHT),
    ]
    lines += [glyph_entry(code, glyphs[code]) for code in range(256)]
    with open(os.path.join(folder, "%s_%s.FontDef" % (VIRTUAL_NAME, LOCALE)), "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
