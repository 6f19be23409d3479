#!/usr/bin/env python3
"""Decodes PNG and uncompressed TGA files without libpng or the engine, the way the engine's image loader
should, and prints what its tests compare against: the format, the size, a 64-bit FNV-1a hash of all pixel
bytes and the bytes of the pixels named on the command line.

    tools/reference-image-pixels.py FILE [X,Y ...]

PNG: chunks are read by hand, the IDAT stream is inflated with zlib, the five filters and Adam7 interlacing
are undone, then the loader's rules apply: 16-bit samples keep their high byte, palettes become RGB (RGBA
with a tRNS chunk), grey below 8 bits is scaled to bytes (times 255 / (2^depth - 1)), a tRNS chunk on grey
or RGB adds an alpha channel (0 where the sample equals the chunk's value, 255 elsewhere).
TGA: the 18-byte header, then blue-green-red(-alpha) pixels turned to red-green-blue(-alpha), rows in file
order."""
import struct
import sys
import zlib

FORMATS = {1: "LUMINANCE", 2: "LUMINANCE_ALPHA", 3: "RGB", 4: "RGBA"}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
SAMPLES_PER_PIXEL = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter(data, offset, width, height, bits_per_pixel):
    """Returns the rows of one (sub)image and the offset after it."""
    row_size = (width * bits_per_pixel + 7) // 8
    step = max(1, bits_per_pixel // 8)
    rows, previous = [], bytearray(row_size)
    for _ in range(height):
        kind = data[offset]
        row = bytearray(data[offset + 1 : offset + 1 + row_size])
        offset += 1 + row_size
        for i in range(row_size):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            upper_left = previous[i - step] if i >= step else 0
            row[i] = (row[i] + [0, left, up, (left + up) // 2, paeth(left, up, upper_left)][kind]) & 0xFF
        rows.append(row)
        previous = row
    return rows, offset


def unpack_samples(row, width, samples, depth):
    if depth == 8:
        return list(row[: width * samples])
    if depth == 16:
        return [(row[i] << 8) | row[i + 1] for i in range(0, width * samples * 2, 2)]
    per_byte, mask = 8 // depth, (1 << depth) - 1
    return [(row[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & mask for i in range(width * samples)]


def decode_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    offset, idat, palette, trns = 8, b"", None, None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset : offset + 8])
        body = data[offset + 8 : offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i : i + 3]) for i in range(0, length, 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    samples = SAMPLES_PER_PIXEL[color]
    grid = [[None] * width for _ in range(height)]
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    offset = 0
    for x0, y0, dx, dy in passes:
        pass_width, pass_height = (width - x0 + dx - 1) // dx, (height - y0 + dy - 1) // dy
        if pass_width == 0 or pass_height == 0:
            continue
        rows, offset = unfilter(raw, offset, pass_width, pass_height, samples * depth)
        for j, row in enumerate(rows):
            values = unpack_samples(row, pass_width, samples, depth)
            for i in range(pass_width):
                grid[y0 + j * dy][x0 + i * dx] = values[i * samples : (i + 1) * samples]
    return [[to_bytes(pixel, color, depth, palette, trns) for pixel in row] for row in grid]


def to_bytes(pixel, color, depth, palette, trns):
    if color == 3:
        alpha = list(trns[pixel[0] : pixel[0] + 1] or b"\xff") if trns is not None else []
        return list(palette[pixel[0]]) + alpha
    if trns is not None:
        key = [v for (v,) in struct.iter_unpack(">H", trns)]
        pixel = pixel + [0 if pixel == key else (1 << depth) - 1]
    if depth == 16:
        return [v >> 8 for v in pixel]
    if depth < 8:
        return [v * 255 // ((1 << depth) - 1) for v in pixel]
    return pixel


def decode_tga(data):
    assert data[:12] == bytes([0, 0, 2] + [0] * 9), "not an uncompressed true-colour TGA"
    width, height, bits = struct.unpack("<HHB", data[12:17])
    bytes_per_pixel = bits // 8
    pixels = data[18:]
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            p = pixels[(y * width + x) * bytes_per_pixel :][:bytes_per_pixel]
            row.append([p[2], p[1], p[0]] + list(p[3:]))
        rows.append(row)
    return rows


def main():
    path = sys.argv[1]
    data = open(path, "rb").read()
    grid = decode_png(data) if path.lower().endswith(".png") else decode_tga(data)
    flat = bytes(b for row in grid for pixel in row for b in pixel)
    print(f"{path}: {FORMATS[len(grid[0][0])]} {len(grid[0])}x{len(grid)} fnv1a64=0x{fnv1a64(flat):016x}")
    for position in sys.argv[2:]:
        x, y = map(int, position.split(","))
        print(f"  ({x},{y}) = {' '.join(str(b) for b in grid[y][x])}")


if __name__ == "__main__":
    main()
