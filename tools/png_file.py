"""PNG files written by hand: 8 bits a channel, no filter, one zlib stream at a fixed level, so the same pixels
always give the same bytes. Used by the generator scripts beside it."""
import struct
import zlib

COMPRESSION_LEVEL = 9


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def encode(width, height, pixels, channels=4):
    """pixels: bytes of width * height * channels, row by row; channels 4 is RGBA, 3 is RGB."""
    stride = width * channels
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows.extend(pixels[y * stride:(y + 1) * stride])
    color_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), COMPRESSION_LEVEL)) + chunk(b"IEND", b""))
