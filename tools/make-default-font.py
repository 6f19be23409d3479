#!/usr/bin/python3
"""Writes data/Global/Fonts/Tahoma.BitmapFont.xml: the font that the overlays and the renderer ask for by default
("Tahoma"), made of the main font's glyphs. It copies every glyph entry of MainFont_EN.FontDef (its sheet, texture
box and A, B and C spacings) into the XML form, whose font is registered under its virtual name; its glyph sheet
Tahoma_EN_00.png is a link to the main font's sheet, so both fonts draw the same pictures.

The script reads only the committed FontDef; run it again whenever tools/make-main-font.py has remade that.
Usage: tools/make-default-font.py   (from anywhere; paths are taken beside this script's folder)
"""
import os
import re

HEADER = "<!-- The default font (\"Tahoma\"): the main font's glyphs, written by tools/make-default-font.py from " \
         "MainFont_EN.FontDef. Do not edit. -->\n"
GLYPH = re.compile(r"\{ true (\d+) AABB2\[\(([-\d.e]+),([-\d.e]+)\),\(([-\d.e]+),([-\d.e]+)\)\] "
                   r"([-\d.e]+) ([-\d.e]+) ([-\d.e]+) \}\s*// (\d+)")


def main():
    fonts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Global", "Fonts")
    with open(os.path.join(fonts, "MainFont_EN.FontDef"), encoding="latin-1") as file:
        text = file.read()
    header = re.search(r'^"MainFont" "EN" (\d+) (\d+) ([-\d.e]+)$', text, re.MULTILINE)
    encoding, sheets, pixel_height = header.groups()
    lines = [HEADER, f'<BitmapFont name="Tahoma" locale="EN" encoding="{encoding}" numTextureSheets="{sheets}" '
                     f'pixelHeight="{pixel_height}">\n']
    for match in GLYPH.finditer(text):
        sheet, x0, y0, x1, y1, a, b, c, ascii_code = match.groups()
        lines.append(f'\t<Character ascii="{ascii_code}" textureSheet="{sheet}" textureMins="{x0},{y0}" '
                     f'textureMaxs="{x1},{y1}" A-spacing="{a}" B-spacing="{b}" C-spacing="{c}"/>\n')
    lines.append("</BitmapFont>\n")
    with open(os.path.join(fonts, "Tahoma.BitmapFont.xml"), "w", encoding="utf-8") as file:
        file.writelines(lines)
    link = os.path.join(fonts, "Tahoma_EN_00.png")
    if not os.path.islink(link):
        if os.path.exists(link):
            os.remove(link)
        os.symlink("MainFont_EN_00.png", link)


if __name__ == "__main__":
    main()
