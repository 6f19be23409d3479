#!/usr/bin/python3
"""Draws the demo game's sprite sheets into data/Demo/SpriteSheets/:
- Tiles.png: 8 cells across and 4 down of CELL pixels: ground with grass, brick wall, wooden platform, ladder,
  spikes, the exit door, the goal's pedestal;
- Actors.png: 32 cells across and 32 down of CELL pixels, of which the first rows are used: the player standing,
  walking and jumping each way and climbing, a creature, the gem and the crown gem that ends the game. The
  trigger commands that change a sprite at run time address a sheet as 32 by 32 cells, so the sheet whose cells
  they switch has that grid.

Everything is drawn here from shapes (rectangles, ellipses, polygons) sampled 4 x 4 times a pixel, with noise
from a fixed integer hash, and the PNG is written by hand (png_file.py beside this script): every run gives the
same bytes and nothing beyond Python's standard library is needed. CELL is about the
size a tile has on the default window, so the sprites are drawn near one texel to a pixel.

Usage: tools/make-demo-sprites.py [output folder]   (default: data/Demo/SpriteSheets beside this script's folder)
"""
import math
import os
import sys

import png_file

CELL = 48
SAMPLES = 4


def noise(x, y, seed=0):
    """A value in [0, 1) that depends only on its arguments."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def shade(color, factor):
    r, g, b = color[:3]
    a = color[3] if len(color) > 3 else 255
    return (min(255, max(0, round(r * factor))), min(255, max(0, round(g * factor))),
            min(255, max(0, round(b * factor))), a)


def mix(a, b, t):
    a = a if len(a) > 3 else a + (255,)
    b = b if len(b) > 3 else b + (255,)
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


class Sheet:
    """Straight (not premultiplied) RGBA pixels; shapes are blended over what is there."""

    def __init__(self, columns, rows):
        self.width, self.height = columns * CELL, rows * CELL
        self.pixels = bytearray(self.width * self.height * 4)

    def blend(self, x, y, color, coverage):
        if coverage <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b = color[:3]
        a = (color[3] if len(color) > 3 else 255) / 255.0 * min(coverage, 1.0)
        i = (y * self.width + x) * 4
        dr, dg, db, da = self.pixels[i:i + 4]
        da /= 255.0
        out_a = a + da * (1.0 - a)
        if out_a <= 0.0:
            return
        self.pixels[i] = round((r * a + dr * da * (1.0 - a)) / out_a)
        self.pixels[i + 1] = round((g * a + dg * da * (1.0 - a)) / out_a)
        self.pixels[i + 2] = round((b * a + db * da * (1.0 - a)) / out_a)
        self.pixels[i + 3] = round(out_a * 255.0)

    def shape(self, cell, box, inside, color):
        """Fills, within the cell, what the test inside(u, v) holds for; u and v are cell pixels, box the bounds
        (left, top, right, bottom) in them. color may be a function of (u, v)."""
        left, top = cell[0] * CELL, cell[1] * CELL
        x0, y0 = max(0, math.floor(box[0])), max(0, math.floor(box[1]))
        x1, y1 = min(CELL, math.ceil(box[2])), min(CELL, math.ceil(box[3]))
        step = 1.0 / SAMPLES
        for v in range(y0, y1):
            for u in range(x0, x1):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(u + (sx + 0.5) * step, v + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    c = color(u, v) if callable(color) else color
                    self.blend(left + u, top + v, c, hits / (SAMPLES * SAMPLES))

    def rect(self, cell, x0, y0, x1, y1, color):
        self.shape(cell, (x0, y0, x1, y1), lambda u, v: x0 <= u < x1 and y0 <= v < y1, color)

    def ellipse(self, cell, cx, cy, rx, ry, color):
        self.shape(cell, (cx - rx, cy - ry, cx + rx, cy + ry),
                   lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1.0, color)

    def polygon(self, cell, points, color):
        xs, ys = [p[0] for p in points], [p[1] for p in points]

        def inside(u, v):
            crossings = False
            j = len(points) - 1
            for i in range(len(points)):
                (xi, yi), (xj, yj) = points[i], points[j]
                if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                    crossings = not crossings
                j = i
            return crossings
        self.shape(cell, (min(xs), min(ys), max(xs), max(ys)), inside, color)

    def line(self, cell, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon(cell, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def png(self):
        return png_file.encode(self.width, self.height, self.pixels)


# ---- Tiles ---------------------------------------------------------------------------------------------------

DIRT = (122, 78, 44)
GRASS = (76, 170, 60)
BRICK = (150, 74, 56)
MORTAR = (92, 84, 80)
WOOD = (168, 116, 62)
STEEL = (186, 196, 210)


def bevel(sheet, cell, light, dark, width=2):
    """A lit top and left edge and a shaded bottom and right edge, so tiles read as blocks."""
    sheet.rect(cell, 0, 0, CELL, width, light)
    sheet.rect(cell, 0, 0, width, CELL, light)
    sheet.rect(cell, 0, CELL - width, CELL, CELL, dark)
    sheet.rect(cell, CELL - width, 0, CELL, CELL, dark)


def draw_ground(sheet, cell):
    sheet.rect(cell, 0, 0, CELL, CELL, lambda u, v: shade(DIRT, 0.8 + 0.35 * noise(u // 3, v // 3, 1) - v / 200))
    for k in range(14):
        x, y = 3 + noise(k, 1, 2) * (CELL - 6), 16 + noise(k, 2, 2) * (CELL - 20)
        sheet.ellipse(cell, x, y, 1.8, 1.3, shade((160, 140, 120), 0.8 + 0.3 * noise(k, 3, 2)))
    sheet.rect(cell, 0, 0, CELL, 9, lambda u, v: shade(GRASS, 1.15 - v * 0.04 + 0.15 * noise(u, v, 3)))
    for k in range(16):
        x = k * CELL / 16 + 1.5
        tip = 11 + 4 * noise(k, 4, 4)
        sheet.polygon(cell, [(x - 1.5, 8), (x + 1.5, 8), (x + 0.4 * (noise(k, 5, 4) - 0.5) * 6, tip)],
                      shade(GRASS, 0.85))
    sheet.rect(cell, 0, 0, CELL, 2, shade(GRASS, 1.35))


def draw_wall(sheet, cell):
    sheet.rect(cell, 0, 0, CELL, CELL, MORTAR)
    brick_h, brick_w = CELL / 4, CELL / 2
    for row in range(4):
        offset = 0 if row % 2 == 0 else -brick_w / 2
        for column in range(-1, 3):
            x0, y0 = offset + column * brick_w + 1, row * brick_h + 1
            x1, y1 = x0 + brick_w - 2, y0 + brick_h - 2
            tone = 0.82 + 0.3 * noise(row, column, 5)
            sheet.rect(cell, x0, y0, x1, y1, lambda u, v, t=tone: shade(BRICK, t + 0.12 * noise(u, v, 6)))
            sheet.rect(cell, x0, y0, x1, y0 + 1.5, shade(BRICK, tone + 0.3))
            sheet.rect(cell, x0, y1 - 1.5, x1, y1, shade(BRICK, tone - 0.25))


def draw_platform(sheet, cell):
    sheet.rect(cell, 0, 0, CELL, CELL, lambda u, v: shade(WOOD, 0.85 + 0.25 * noise(u // 6, v, 7) - v / 160))
    for y in (CELL / 3, 2 * CELL / 3):
        sheet.rect(cell, 0, y - 1, CELL, y + 1, shade(WOOD, 0.5))
    for x, y in ((6, 8), (CELL - 6, 8), (6, CELL - 8), (CELL - 6, CELL - 8)):
        sheet.ellipse(cell, x, y, 2.2, 2.2, (70, 70, 80))
        sheet.ellipse(cell, x - 0.6, y - 0.6, 0.9, 0.9, (200, 200, 210))
    bevel(sheet, cell, shade(WOOD, 1.3), shade(WOOD, 0.45), 3)


def draw_ladder(sheet, cell):
    rail = (150, 100, 50)
    for x in (9, CELL - 15):
        sheet.rect(cell, x, 0, x + 6, CELL, lambda u, v, x0=x: shade(rail, 1.25 - (u - x0) * 0.1))
    for k in range(3):
        y = 6 + k * CELL / 3
        sheet.rect(cell, 12, y, CELL - 12, y + 5, lambda u, v, y0=y: shade(rail, 1.3 - (v - y0) * 0.12))
        sheet.rect(cell, 12, y + 5, CELL - 12, y + 6.5, (0, 0, 0, 90))


def draw_spikes(sheet, cell):
    sheet.rect(cell, 0, CELL - 8, CELL, CELL, lambda u, v: shade((90, 92, 100), 1.1 - (v - CELL + 8) * 0.06))
    for k in range(4):
        x0 = k * CELL / 4
        x1 = x0 + CELL / 4
        tip = (x0 + x1) / 2
        sheet.polygon(cell, [(x0 + 1, CELL - 8), (x1 - 1, CELL - 8), (tip, 10)], shade(STEEL, 0.75))
        sheet.polygon(cell, [(x0 + 1, CELL - 8), (tip, CELL - 8), (tip, 10)], shade(STEEL, 1.1))
        sheet.ellipse(cell, tip, 13, 1.2, 2.5, (255, 255, 255, 220))


def draw_door(sheet, cell):
    stone = (120, 118, 130)
    sheet.rect(cell, 4, 4, CELL - 4, CELL, lambda u, v: shade(stone, 0.85 + 0.3 * noise(u // 4, v // 4, 8)))
    sheet.ellipse(cell, CELL / 2, 16, CELL / 2 - 4, 13, lambda u, v: shade(stone, 0.85 + 0.3 * noise(u // 4, v // 4, 8)))
    inner = lambda u, v: (u - CELL / 2) ** 2 / 15.0 ** 2 + (v - 18) ** 2 / 11.0 ** 2 <= 1 or (9 <= u < CELL - 9 and v >= 18)
    sheet.shape(cell, (9, 7, CELL - 9, CELL), inner, (40, 28, 20))
    door = lambda u, v: (u - CELL / 2) ** 2 / 13.0 ** 2 + (v - 19) ** 2 / 10.0 ** 2 <= 1 or (11 <= u < CELL - 11 and v >= 19)
    sheet.shape(cell, (11, 9, CELL - 11, CELL), door,
                lambda u, v: shade((60, 170, 90), 0.8 + 0.25 * noise(u // 5, 0, 9) + (0.15 if u % 7 == 0 else 0)))
    for x in (CELL / 2 - 6, CELL / 2 + 6):
        sheet.rect(cell, x - 0.5, 10, x + 0.5, CELL, (30, 90, 50))
    sheet.ellipse(cell, CELL - 16, 31, 2.2, 2.2, (250, 220, 90))
    sheet.polygon(cell, [(CELL / 2 - 5, 22), (CELL / 2 + 3, 22), (CELL / 2 + 3, 18), (CELL / 2 + 9, 25),
                         (CELL / 2 + 3, 32), (CELL / 2 + 3, 28), (CELL / 2 - 5, 28)], (255, 255, 210, 230))


def draw_pedestal(sheet, cell):
    marble = (210, 200, 230)
    sheet.rect(cell, 10, 6, CELL - 10, CELL, lambda u, v: shade(marble, 0.9 + 0.15 * noise(u // 2, v // 6, 10)))
    sheet.rect(cell, 6, 0, CELL - 6, 8, shade(marble, 1.1))
    sheet.rect(cell, 6, CELL - 6, CELL - 6, CELL, shade(marble, 0.75))
    for x in range(14, CELL - 12, 6):
        sheet.rect(cell, x, 10, x + 2, CELL - 8, shade(marble, 0.7))


TILES = {
    (0, 0): draw_ground,
    (1, 0): draw_wall,
    (2, 0): draw_platform,
    (3, 0): draw_ladder,
    (4, 0): draw_spikes,
    (5, 0): draw_door,
    (6, 0): draw_pedestal,
}

# ---- Actors --------------------------------------------------------------------------------------------------

SKIN = (244, 196, 160)
SHIRT = (52, 112, 228)
TROUSERS = (48, 52, 80)
HAIR = (92, 54, 28)
SHOE = (60, 36, 24)


def draw_head(sheet, cell, facing, top=5):
    """facing: 1 right, -1 left, 0 seen from behind."""
    cx = CELL / 2 + 2 * facing
    sheet.ellipse(cell, cx, top + 10, 10, 10.5, SKIN)
    if facing == 0:
        sheet.ellipse(cell, cx, top + 8, 10.5, 9.5, HAIR)
        return
    sheet.ellipse(cell, cx - 2 * facing, top + 4, 10.5, 6, HAIR)
    sheet.rect(cell, cx - 10.5 if facing > 0 else cx + 4, top + 4, cx - 4 if facing > 0 else cx + 10.5, top + 12, HAIR)
    eye_x = cx + 4.5 * facing
    sheet.ellipse(cell, eye_x, top + 10, 2.6, 3.2, (255, 255, 255))
    sheet.ellipse(cell, eye_x + 1.1 * facing, top + 10.5, 1.4, 1.9, (20, 24, 40))
    sheet.ellipse(cell, cx + 10 * facing, top + 13, 2.0, 1.8, shade(SKIN, 0.9))
    sheet.line(cell, cx + 2 * facing, top + 16.5, cx + 6.5 * facing, top + 16, 1.2, (150, 60, 60))
    sheet.ellipse(cell, cx + 1 * facing, top + 14, 2.2, 1.4, (240, 150, 140, 140))


def draw_body(sheet, cell, top=25):
    sheet.polygon(cell, [(15, top), (CELL - 15, top), (CELL - 13, top + 12), (13, top + 12)],
                  lambda u, v: shade(SHIRT, 1.15 - (v - top) * 0.02))
    sheet.rect(cell, 13, top + 10, CELL - 13, top + 12.5, (40, 40, 50))


def draw_legs(sheet, cell, pose):
    hip = 37
    if pose == "stand":
        feet = [(19, CELL - 2), (CELL - 19, CELL - 2)]
    elif pose == "walk":
        feet = [(12, CELL - 2), (CELL - 12, CELL - 2)]
    else:  # jump: knees drawn up
        feet = [(16, CELL - 6), (CELL - 14, CELL - 8)]
    for fx, fy in feet:
        hx = CELL / 2 + (fx - CELL / 2) * 0.3
        sheet.line(cell, hx, hip, fx, fy - 3, 6, TROUSERS)
        sheet.ellipse(cell, fx + 1, fy - 2, 4.5, 2.5, SHOE)


def draw_arms(sheet, cell, pose, facing):
    shoulder_y = 28
    for side in (-1, 1):
        sx = CELL / 2 + side * 10
        if pose == "jump" or pose == "climb":
            hand = (sx + side * 5, shoulder_y - 16)
        elif pose == "walk":
            hand = (sx + side * 6 * facing * side, shoulder_y + 9)
        else:
            hand = (sx + side * 2, shoulder_y + 10)
        sheet.line(cell, sx, shoulder_y, hand[0], hand[1], 4.5, shade(SHIRT, 0.9))
        sheet.ellipse(cell, hand[0], hand[1], 2.8, 2.8, SKIN)


def draw_player(sheet, cell, pose, facing):
    head_top = 5 if pose != "jump" else 3
    draw_legs(sheet, cell, pose)
    draw_body(sheet, cell)
    draw_arms(sheet, cell, pose, facing)
    draw_head(sheet, cell, facing, head_top)


def draw_creature(sheet, cell):
    red = (214, 48, 56)
    sheet.ellipse(cell, CELL / 2, CELL - 5, 20, 4, (0, 0, 0, 70))
    # A dome whose lower edge ripples, as if it oozed along.
    body = lambda u, v: (((u - CELL / 2) / 20) ** 2 + ((v - 28) / 20) ** 2 <= 1 or
                         (abs(u - CELL / 2) < 20 and 28 <= v < CELL - 8 + 2 * math.sin(u * 0.8)))
    sheet.shape(cell, (3, 8, CELL - 3, CELL - 4), body,
                lambda u, v: shade(red, 1.25 - v * 0.012 + 0.08 * noise(u // 2, v // 2, 11)))
    sheet.ellipse(cell, CELL / 2 - 6, 15, 5, 3, (255, 140, 140, 160))
    for side in (-1, 1):
        ex = CELL / 2 + side * 7.5
        sheet.ellipse(cell, ex, 24, 5.5, 6.5, (255, 255, 255))
        sheet.ellipse(cell, ex + side * 0.8, 25.5, 2.8, 3.4, (20, 10, 20))
        sheet.ellipse(cell, ex - 1.2, 23, 1.1, 1.1, (255, 255, 255))
        sheet.line(cell, ex - side * 5, 15.5, ex + side * 3, 18, 2.2, (90, 10, 20))
    sheet.polygon(cell, [(15, 35), (CELL - 15, 35), (CELL - 18, 40), (18, 40)], (70, 10, 20))
    for x in (19, 25, 31):
        sheet.polygon(cell, [(x - 2.5, 35), (x + 2.5, 35), (x, 38.5)], (255, 255, 240))


def draw_gem(sheet, cell, base, size=1.0):
    c = CELL / 2
    top, girdle, bottom = c - 13 * size, c - 4 * size, c + 15 * size
    half = 16 * size
    sheet.ellipse(cell, c, c, 21 * size, 21 * size, base[:3] + (50,))
    sheet.polygon(cell, [(c - half, girdle), (c - half * 0.55, top), (c + half * 0.55, top), (c + half, girdle),
                         (c, bottom)], shade(base, 0.9))
    sheet.polygon(cell, [(c - half * 0.55, top), (c + half * 0.55, top), (c + half * 0.3, girdle),
                         (c - half * 0.3, girdle)], shade(base, 1.35))
    sheet.polygon(cell, [(c - half, girdle), (c - half * 0.3, girdle), (c, bottom)], shade(base, 1.1))
    sheet.polygon(cell, [(c + half * 0.3, girdle), (c + half, girdle), (c, bottom)], shade(base, 0.6))
    sheet.polygon(cell, [(c - half * 0.3, girdle), (c + half * 0.3, girdle), (c, bottom)], shade(base, 0.85))
    sheet.polygon(cell, [(c - half * 0.45, top + 2 * size), (c - half * 0.15, top + 2 * size),
                         (c - half * 0.35, girdle - 1)], (255, 255, 255, 200))


def draw_crown_gem(sheet, cell):
    gold = (250, 196, 40)
    sheet.ellipse(cell, CELL / 2, CELL / 2, 23, 23, (255, 230, 120, 60))
    sheet.polygon(cell, [(7, 30), (7, 12), (15, 21), (CELL / 2, 6), (CELL - 15, 21), (CELL - 7, 12), (CELL - 7, 30)],
                  lambda u, v: shade(gold, 1.2 - v * 0.012))
    sheet.rect(cell, 7, 30, CELL - 7, 38, shade(gold, 0.8))
    for x, color in ((14, (230, 40, 60)), (CELL / 2, (60, 200, 255)), (CELL - 14, (60, 220, 90))):
        sheet.ellipse(cell, x, 34, 3, 2.6, color)
    for x, y in ((7, 12), (CELL / 2, 6), (CELL - 7, 12)):
        sheet.ellipse(cell, x, y, 2.6, 2.6, (255, 250, 220))


ACTORS = {
    (0, 0): lambda s, c: draw_player(s, c, "stand", 1),
    (1, 0): lambda s, c: draw_player(s, c, "stand", -1),
    (2, 0): lambda s, c: draw_player(s, c, "walk", 1),
    (3, 0): lambda s, c: draw_player(s, c, "walk", -1),
    (4, 0): lambda s, c: draw_player(s, c, "jump", 1),
    (5, 0): lambda s, c: draw_player(s, c, "jump", -1),
    (6, 0): lambda s, c: draw_player(s, c, "climb", 0),
    (0, 1): draw_creature,
    (1, 1): lambda s, c: draw_gem(s, c, (40, 220, 230)),
    (2, 1): draw_crown_gem,
}


def draw(columns, rows, cells):
    sheet = Sheet(columns, rows)
    for cell, drawer in sorted(cells.items()):
        drawer(sheet, cell)
    return sheet.png()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "Demo", "SpriteSheets")
    os.makedirs(folder, exist_ok=True)
    for name, columns, rows, cells in (("Tiles.png", 8, 4, TILES), ("Actors.png", 32, 32, ACTORS)):
        with open(os.path.join(folder, name), "wb") as file:
            file.write(draw(columns, rows, cells))


if __name__ == "__main__":
    main()
