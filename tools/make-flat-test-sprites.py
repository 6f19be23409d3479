#!/usr/bin/python3
"""Writes the tests' flat-coloured sprite sheet, tests/data/gamecode/Flat/SpriteSheets/Flat.png: 8 cells across
and 4 down, each 32 by 32 pixels of one flat colour inside a transparent margin of MARGIN pixels, so a test finds
each sprite by its colour and neighbouring cells never bleed into one another. Cells not in the table stay
transparent.

The PNG is written by hand (RGBA, 8 bits a channel, one zlib stream at a fixed level), so every run gives the
same bytes and nothing beyond Python's standard library is needed.

Usage: tools/make-flat-test-sprites.py [output file]
(default: tests/data/gamecode/Flat/SpriteSheets/Flat.png beside this script's folder)
"""
import os
import struct
import sys
import zlib

COLUMNS, ROWS = 8, 4
CELL = 32
MARGIN = 2
COMPRESSION_LEVEL = 9

# (column, row): (red, green, blue, alpha). The tests' sprite references name these cells and look for these
# colours.
CELLS = {
    (0, 0): (139, 90, 43, 255),    # Ground
    (1, 0): (110, 110, 120, 255),  # Wall
    (2, 0): (230, 200, 40, 255),   # Ladder
    (3, 0): (40, 200, 90, 255),    # Exit
    (0, 1): (50, 110, 230, 255),   # Player
    (1, 1): (220, 50, 50, 255),    # Creature
    (2, 1): (0, 220, 220, 255),    # Gem
    (3, 1): (200, 60, 200, 255),   # Spikes
}


def pixel_at(x, y):
    column, inside_x = divmod(x, CELL)
    row, inside_y = divmod(y, CELL)
    inside = MARGIN <= inside_x < CELL - MARGIN and MARGIN <= inside_y < CELL - MARGIN
    return CELLS.get((column, row), (0, 0, 0, 0)) if inside else (0, 0, 0, 0)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def make_png(width, height):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel_at(x, y))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(bytes(rows), COMPRESSION_LEVEL)) + png_chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "tests", "data", "gamecode", "Flat", "SpriteSheets", "Flat.png")
    output = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "wb") as file:
        file.write(make_png(COLUMNS * CELL, ROWS * CELL))


if __name__ == "__main__":
    main()
