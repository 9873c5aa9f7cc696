#!/usr/bin/env python3
"""Generates the pictures of the image bar and image point series (chart/points/pictures)
as Windows bitmaps: a stack of banknotes (142 x 227, 24 bits) for the bar fill, a
default point marker, and 16 x 16 faces and hands in 16 colours (8-bit rows over a
16-entry palette) for the delta points.
Everything is drawn here from simple shapes, so the pictures belong to this project.

    tools/make_series_pictures.py [output folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_editor_artwork import write_bmp  # noqa: E402

# The 16 standard colours of 4-bit pictures, as (r, g, b).
PALETTE16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
             (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
             (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARKGREEN, GREY, RED, GREEN, YELLOW, WHITE, LIGHTGREY, BROWN = 0, 2, 8, 9, 10, 11, 15, 7, 3


def money():
    """A stack of green banknotes seen from the front, each with a border and an oval."""
    w, h = 142, 227
    rows = [[(255, 255, 255)] * w for _ in range(h)]
    note_h, gap = 26, 2
    y = 2
    k = 0
    while y + note_h <= h - 1:
        shade = 0.9 + 0.1 * (k % 2)
        for yy in range(y, y + note_h):
            for xx in range(3, w - 3):
                edge = yy in (y, y + note_h - 1) or xx in (3, w - 4)
                inner = yy in (y + 3, y + note_h - 4) and 7 <= xx <= w - 8 or xx in (7, w - 8) and y + 3 <= yy <= y + note_h - 4
                if edge:
                    c = (20, 80, 30)
                elif inner:
                    c = (60, 120, 70)
                else:
                    c = (int(150 * shade), int(205 * shade), int(150 * shade))
                rows[yy][xx] = c
        cx, cy = w / 2, y + note_h / 2
        for yy in range(y + 5, y + note_h - 5):
            for xx in range(int(cx - 22), int(cx + 23)):
                d = ((xx - cx) / 20.0) ** 2 + ((yy - cy) / 8.0) ** 2
                if 0.75 <= d <= 1.0:
                    rows[yy][xx] = (30, 100, 40)
                elif d < 0.45:
                    rows[yy][xx] = (110, 170, 115)
        y += note_h + gap
        k += 1
    return w, h, rows


def default_marker():
    """A shaded blue ball on white."""
    n = 16
    rows = []
    for y in range(n):
        row = []
        for x in range(n):
            dx, dy = x - 7.5, y - 7.5
            d = math.hypot(dx, dy)
            if d > 7.2:
                row.append((255, 255, 255))
            elif d > 6.2:
                row.append((10, 30, 110))
            else:
                light = max(0.0, 1 - math.hypot(dx + 2.5, dy + 2.5) / 9)
                row.append((int(40 + 200 * light), int(80 + 170 * light), int(200 + 55 * light)))
        rows.append(row)
    return n, n, rows


def face(mouth):
    """A yellow face: mouth 0 straight, 1 smiling, -1 sad."""
    n = 16
    rows = [[WHITE] * n for _ in range(n)]
    for y in range(n):
        for x in range(n):
            d = math.hypot(x - 7.5, y - 7.5)
            if d <= 7.5:
                rows[y][x] = BLACK if d > 6.6 else YELLOW
    for ex in (5, 10):
        rows[5][ex] = rows[6][ex] = BLACK
    for x in range(4, 12):
        t = (x - 7.5) / 3.5
        y = 10 + round(mouth * (t * t - 1) * 1.5) if mouth else 10
        rows[max(0, min(n - 1, y))][x] = BLACK
    return rows


def hand():
    """A fist with its index finger pointing right."""
    n = 16
    rows = [[WHITE] * n for _ in range(n)]
    for y in range(6, 14):
        for x in range(2, 9):
            rows[y][x] = BROWN if y in (6, 13) or x in (2, 8) else YELLOW
    for y in range(6, 9):
        for x in range(8, 15):
            rows[y][x] = BROWN if y in (6, 8) or x == 14 else YELLOW
    for y in (8, 10, 12):
        for x in range(3, 8):
            rows[y][x] = BROWN
    return rows


def rotate_up(rows):
    n = len(rows)
    return [[rows[x][n - 1 - y] for x in range(n)] for y in range(n)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "chart", "points", "pictures")
    os.makedirs(out, exist_ok=True)
    w, h, rows = money()
    write_bmp(os.path.join(out, "DuzMoney.bmp"), w, h, rows, 24)
    w, h, rows = default_marker()
    write_bmp(os.path.join(out, "DuzDefaultImage.bmp"), w, h, rows, 24)
    for name, mouth in (("Equal", 0), ("Greater", 1), ("Lower", -1)):
        write_bmp(os.path.join(out, "Duz%sSmile.bmp" % name), 16, 16, face(mouth), 8, PALETTE16)
    level = hand()
    up = rotate_up(level)
    down = [row for row in reversed(up)]
    for name, rows in (("Equal", level), ("Greater", up), ("Lower", down)):
        write_bmp(os.path.join(out, "Duz%sHand.bmp" % name), 16, 16, rows, 8, PALETTE16)


if __name__ == "__main__":
    main()
