#!/usr/bin/python3
"""Takes the demo's screenshots from the real program: runs the end-to-end test that plays the demo from the
start to the won screen under Xvfb (tests/Main/DemoWindowEndToEndTests.cpp) with an 800 x 600 window, which
saves the window at five moments, and writes them as PNG files:
- docs/demo.png, the README's picture: the start, what a user sees first (the player standing in the first room);
- with an output folder given, all five there: start.png, ladder-top.png, gem.png, room2.png, won.png.

Needs the test build (make build-sanitize). Run from the repository's root:
    tools/make-demo-screenshots.py [output folder]
"""
import os
import subprocess
import sys
import tempfile

import png_file

TEST_PROGRAM = "build/sanitize/tests/MainTests"
TEST_NAME = "DemoInItsWindow.PlaysFromTheStartToTheWonScreenAndAgain"
WINDOW_WIDTH = "800"
SHOTS = ("start", "ladder-top", "gem", "room2", "won")
README_SHOT = "start"


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    magic, width, height, depth, pixels = data.split(maxsplit=4)
    if magic != b"P6" or depth != b"255":
        raise ValueError(f"{path}: not an 8-bit binary PPM file")
    return int(width), int(height), pixels


def convert(ppm, png):
    width, height, pixels = read_ppm(ppm)
    with open(png, "wb") as file:
        file.write(png_file.encode(width, height, pixels, channels=3))


def main():
    if not os.path.exists(TEST_PROGRAM):
        sys.exit(f"{TEST_PROGRAM} is missing: run make build-sanitize first")
    output = sys.argv[1] if len(sys.argv) > 1 else None
    with tempfile.TemporaryDirectory() as shots:
        # Run as make test runs it (its environment, a display of its own), told where to write the shots.
        environment = dict(os.environ, VORN_DEMO_SCREENSHOTS=shots, VORN_DEMO_WINDOW_WIDTH=WINDOW_WIDTH)
        subprocess.run(["tools/run-test-program.sh", TEST_PROGRAM, f"--gtest_filter={TEST_NAME}"], env=environment,
                       check=True)
        os.makedirs("docs", exist_ok=True)
        convert(os.path.join(shots, README_SHOT + ".ppm"), os.path.join("docs", "demo.png"))
        if output:
            os.makedirs(output, exist_ok=True)
            for name in SHOTS:
                convert(os.path.join(shots, name + ".ppm"), os.path.join(output, name + ".png"))


if __name__ == "__main__":
    main()
