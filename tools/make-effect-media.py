#!/usr/bin/python3
"""Writes the media of the particle effects: textures (PNG, RGBA) and short sounds (WAV, 16-bit mono).

    tools/make-effect-media.py
        writes every file of the tables TEXTURES and SOUNDS below, under data/ beside this script's folder: the
        textures and the sound that the shipped effects of data/Global/Effects use, the buttons' click and the
        marks of the spinners' buttons.

    tools/make-effect-media.py wav OUTPUT KIND [--seconds S] [--frequency HZ] [--volume V]
        writes one short sound of a kind to the file OUTPUT (any name; the sound module finds "Data/" + a
        sound's name + ".wav"). Kinds: pop, chime, click, whoosh, tone (see SOUND_KINDS). Other content
        (game sounds, widget sounds) is made with this too.

Everything is computed here with Python's standard library alone (the PNG written by hand, one zlib stream
at a fixed level; noise from a fixed linear congruential generator), so every run gives the same bytes.
"""
import argparse
import math
import os
import struct
import sys
import wave
import zlib

SAMPLE_RATE = 44100
COMPRESSION_LEVEL = 9

# ---- Textures ----


def write_png(path, width, height, pixel_at):
    """pixel_at(x, y) -> (r, g, b, a), each 0..255; row 0 is the image's top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter type None
        for x in range(width):
            rows.extend(pixel_at(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = zlib.compress(bytes(rows), COMPRESSION_LEVEL)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def soft_dot(size, color, hardness):
    """A disc of the colour whose alpha falls from 255 at the centre to 0 at the edge, as (1 - r)^hardness."""
    centre = (size - 1) / 2.0

    def pixel_at(x, y):
        distance = math.hypot(x - centre, y - centre) / (size / 2.0)
        alpha = max(0.0, 1.0 - distance) ** hardness
        return (*color, int(round(255 * alpha)))

    return pixel_at


def square_with_border(size, fill, border):
    """An opaque square of the fill colour inside a one-pixel border: its orientation shows when it turns."""

    def pixel_at(x, y):
        edge = x in (0, size - 1) or y in (0, size - 1)
        return (*(border if edge else fill), 255)

    return pixel_at


def sign(size, thickness, color, with_upright):
    """A minus (or, with the upright, a plus) of the colour, centred on a clear square with a margin of a
    quarter of its size: the mark of a spinner's button."""
    low = (size - thickness) // 2
    high = low + thickness
    margin = size // 4

    def pixel_at(x, y):
        across = low <= y < high and margin <= x < size - margin
        upright = with_upright and low <= x < high and margin <= y < size - margin
        return (*color, 255 if across or upright else 0)

    return pixel_at


# ---- Sounds ----


def noise_source(seed):
    state = seed

    def next_value():
        nonlocal state
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        return ((state >> 16) & 0x7FFF) / 16383.5 - 1.0

    return next_value


def pop(t, seconds, frequency, noise):
    # A tone whose pitch falls by half over the sound, dying away fast.
    phase = 2 * math.pi * frequency * (t - t * t / (4 * seconds))
    return math.sin(phase) * math.exp(-8 * t / seconds)


def chime(t, seconds, frequency, noise):
    return (0.6 * math.sin(2 * math.pi * frequency * t) + 0.4 * math.sin(2 * math.pi * 2.76 * frequency * t)) * math.exp(
        -4 * t / seconds
    )


def click(t, seconds, frequency, noise):
    return noise() * math.exp(-30 * t / seconds)


def whoosh(t, seconds, frequency, noise):
    return noise() * math.sin(math.pi * t / seconds) ** 2


def tone(t, seconds, frequency, noise):
    return math.sin(2 * math.pi * frequency * t)


SOUND_KINDS = {"pop": pop, "chime": chime, "click": click, "whoosh": whoosh, "tone": tone}


def write_wav(path, kind, seconds, frequency, volume):
    """The kind's wave over the seconds at the volume (0..1), with 5 ms fades at both ends against clicks."""
    voice = SOUND_KINDS[kind]
    noise = noise_source(12345)
    frame_count = int(round(seconds * SAMPLE_RATE))
    fade_frames = int(0.005 * SAMPLE_RATE)
    frames = bytearray()
    for index in range(frame_count):
        t = index / SAMPLE_RATE
        fade = min(1.0, index / fade_frames, (frame_count - 1 - index) / fade_frames) if fade_frames else 1.0
        value = max(-1.0, min(1.0, voice(t, seconds, frequency, noise) * volume * fade))
        frames.extend(struct.pack("<h", int(round(value * 32767))))
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with wave.open(path, "wb") as output:
        output.setnchannels(1)
        output.setsampwidth(2)
        output.setframerate(SAMPLE_RATE)
        output.writeframes(bytes(frames))


# ---- The shipped media ----

# Textures: data path -> (size, pixel function of the size).
TEXTURES = {
    "Global/Effects/Textures/Spark.png": (16, soft_dot(16, (255, 240, 200), 1.5)),
    "Global/Effects/Textures/Smoke.png": (32, soft_dot(32, (200, 200, 210), 2.0)),
    "Global/Effects/Textures/EmberOrange.png": (16, soft_dot(16, (255, 140, 30), 1.0)),
    "Global/Effects/Textures/EmberYellow.png": (16, soft_dot(16, (255, 220, 60), 1.0)),
    "Global/Effects/Textures/Tile.png": (16, square_with_border(16, (90, 160, 255), (255, 255, 255))),
    "Global/UI/SpinnerDecrease.png": (16, sign(16, 2, (235, 235, 245), False)),
    "Global/UI/SpinnerIncrease.png": (16, sign(16, 2, (235, 235, 245), True)),
}

# Sounds: data path -> (kind, seconds, frequency, volume). Click is the buttons' activation sound, which
# the default theme names.
SOUNDS = {
    "Global/Effects/Sounds/Pop.wav": ("pop", 0.15, 880.0, 0.5),
    "Global/UI/Click.wav": ("click", 0.12, 660.0, 0.9),
}


def write_shipped_media(data_folder):
    for path, (size, pixel_at) in TEXTURES.items():
        write_png(os.path.join(data_folder, path), size, size, pixel_at)
    for path, (kind, seconds, frequency, volume) in SOUNDS.items():
        write_wav(os.path.join(data_folder, path), kind, seconds, frequency, volume)


def main(arguments):
    if not arguments:
        write_shipped_media(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
        return 0
    parser = argparse.ArgumentParser(description="Writes one short sound.")
    parser.add_argument("command", choices=["wav"])
    parser.add_argument("output")
    parser.add_argument("kind", choices=sorted(SOUND_KINDS))
    parser.add_argument("--seconds", type=float, default=0.2)
    parser.add_argument("--frequency", type=float, default=660.0)
    parser.add_argument("--volume", type=float, default=0.5)
    options = parser.parse_args(arguments)
    if options.seconds <= 0 or not 0 <= options.volume <= 1:
        parser.error("--seconds must be above 0 and --volume between 0 and 1")
    write_wav(options.output, options.kind, options.seconds, options.frequency, options.volume)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
