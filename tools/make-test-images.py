#!/usr/bin/env python3
"""Writes the image files of the loader's tests that are made here rather than taken from a package:
- broken/: each damages a real file of tests/data/images/real/ in one way, so that a test can show the
  loader refusing it cleanly;
- made/: tiny files in layouts no packaged file has, small enough that the expected pixels follow by hand.
Run from the repository root; the output is the same every time."""
import pathlib
import struct
import zlib

ROOT = pathlib.Path("tests/data/images")
PNG_SOURCE = (ROOT / "real/gtk-logo-rgba.png").read_bytes()  # 48x48 RGBA, one IDAT chunk
TGA_SOURCE = (ROOT / "real/gtk-logo-24bpp.tga").read_bytes()  # 48x48, 24 bits, 18 + 6912 bytes + footer
SIGNATURE = PNG_SOURCE[:8]


def chunks(png):
    offset, found = 8, []
    while offset < len(png):
        length, kind = struct.unpack(">I4s", png[offset : offset + 8])
        found.append((kind, png[offset + 8 : offset + 8 + length]))
        offset += 12 + length
    return found


def chunk(kind, body, crc=None):
    crc = zlib.crc32(kind + body) if crc is None else crc
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def rebuild(replace):
    """The source PNG with each chunk passed through replace(kind, body) -> bytes of the chunk."""
    return SIGNATURE + b"".join(replace(kind, body) for kind, body in chunks(PNG_SOURCE))


def with_ihdr_size(width, height):
    def replace(kind, body):
        return chunk(kind, struct.pack(">II", width, height) + body[8:] if kind == b"IHDR" else body)

    return rebuild(replace)


def with_bad_crc(bad_kind):
    def replace(kind, body):
        good = zlib.crc32(kind + body)
        return chunk(kind, body, good ^ 1 if kind == bad_kind else good)

    return rebuild(replace)


def with_corrupt_deflate_data():
    # Past the zlib header the deflate stream gets a reserved block type (binary 11), with a valid CRC.
    def replace(kind, body):
        return chunk(kind, body[:2] + bytes([body[2] | 0x06]) + body[3:] if kind == b"IDAT" else body)

    return rebuild(replace)


def truncated_in_idat():
    idat_start = PNG_SOURCE.index(b"IDAT")
    return PNG_SOURCE[: idat_start + 100]


def png(width, height, depth, color_type, rows, extra_chunks=b""):
    """A PNG of unfiltered rows (bytes each), without interlacing."""
    header = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 0)
    image_data = zlib.compress(b"".join(b"\x00" + row for row in rows), 9)
    return SIGNATURE + chunk(b"IHDR", header) + extra_chunks + chunk(b"IDAT", image_data) + chunk(b"IEND", b"")


def tga(width, height, bits_per_pixel, pixel_data):
    """An uncompressed true-colour TGA header followed by the given bytes."""
    return bytes([0, 0, 2] + [0] * 9) + struct.pack("<HHBB", width, height, bits_per_pixel, 0) + pixel_data


def tga_with_size(width, height):
    return TGA_SOURCE[:12] + struct.pack("<HH", width, height) + TGA_SOURCE[16:18] + TGA_SOURCE[18:1018]


FILES = {
    "zero-size.png": b"",
    "not-a-png.png": b"This is a text file that was given the name of a picture.\n",
    "signature-only.png": SIGNATURE,
    "truncated-in-idat.png": truncated_in_idat(),
    "bad-crc-ihdr.png": with_bad_crc(b"IHDR"),
    "bad-crc-idat.png": with_bad_crc(b"IDAT"),
    "lying-height.png": with_ihdr_size(48, 4800),
    "huge-size.png": with_ihdr_size(60000, 60000),
    "corrupt-deflate.png": with_corrupt_deflate_data(),
    "zero-size.tga": b"",
    "cut-in-header.tga": TGA_SOURCE[:15],
    "truncated-pixels.tga": TGA_SOURCE[:18 + 48 * 47 * 3],
    "lying-size.tga": tga_with_size(65535, 65535),
}

MADE_FILES = {
    # 10x2 grey at 1 bit: row 0 is 1011001110, row 1 is 0000000001.
    "grey-1bit.png": png(10, 2, 1, 0, [bytes([0b10110011, 0b10000000]), bytes([0b00000000, 0b01000000])]),
    # 3x1 grey 0x40, 0x80, 0x40 with 0x40 transparent.
    "grey-trns.png": png(3, 1, 8, 0, [bytes([0x40, 0x80, 0x40])], chunk(b"tRNS", struct.pack(">H", 0x40))),
    # 2x1 stored blue-green-red: 10 20 30, then 01 02 03.
    "bgr-24bit.tga": tga(2, 1, 24, bytes([0x10, 0x20, 0x30, 0x01, 0x02, 0x03])),
    # 2x1 stored blue-green-red-alpha: 10 20 30 40, then 01 02 03 04.
    "bgra-32bit.tga": tga(2, 1, 32, bytes([0x10, 0x20, 0x30, 0x40, 0x01, 0x02, 0x03, 0x04])),
    "grey-8bit.tga": tga(2, 1, 8, bytes([0x10, 0x20])),
    "bits-4.tga": tga(2, 1, 4, b""),
    "bits-40.tga": tga(2, 1, 40, bytes(10)),
}

for name, data in FILES.items():
    (ROOT / "broken" / name).write_bytes(data)
(ROOT / "made").mkdir(exist_ok=True)
for name, data in MADE_FILES.items():
    (ROOT / "made" / name).write_bytes(data)
