#!/usr/bin/env python3
"""Generates the chart editors' artwork (chart/editors/artwork): the two arrow glyphs,
the twelve 16 x 16 one-bit fill patterns "DuzBrush1".."DuzBrush12" and the eleven
textures of the brush editor, as Windows bitmaps. Everything is computed here from
simple formulas, so the pictures belong to this project.

    tools/make_editor_artwork.py [output folder]
"""
import math
import os
import random
import struct
import sys


def write_bmp(path, width, height, rows, bits, palette=None):
    """rows: top-down list of rows; a row holds palette indexes (1 and 8 bits) or
    (r, g, b) tuples (24 bits)."""
    stride = ((width * bits + 31) // 32) * 4
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        if bits == 24:
            for r, g, b in row:
                line += bytes((b, g, r))
        elif bits == 8:
            line += bytes(row)
        elif bits == 1:
            for x in range(0, width, 8):
                byte = 0
                for i in range(8):
                    if x + i < width and row[x + i]:
                        byte |= 0x80 >> i
                line.append(byte)
        line += b"\0" * (stride - len(line))
        data += line
    colours = len(palette) if palette else 0
    offset = 14 + 40 + colours * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, colours, colours)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in (palette or []))
    with open(path, "wb") as f:
        f.write(header + info + pal + data)


def clamp(v):
    return max(0, min(255, int(round(v))))


def smooth_noise(width, height, cell, seed):
    """Value noise: random values on a grid of the given cell size, blended smoothly,
    wrapping at the edges so the texture tiles."""
    rnd = random.Random(seed)
    gw, gh = max(1, width // cell), max(1, height // cell)
    grid = [[rnd.random() for _ in range(gw)] for _ in range(gh)]

    def value(x, y):
        fx, fy = x / cell, y / cell
        x0, y0 = int(fx), int(fy)
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0 % gh][x0 % gw]
        b = grid[y0 % gh][(x0 + 1) % gw]
        c = grid[(y0 + 1) % gh][x0 % gw]
        d = grid[(y0 + 1) % gh][(x0 + 1) % gw]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty

    return value


def fractal(width, height, seed, cells=(16, 8, 4)):
    layers = [smooth_noise(width, height, c, seed + i) for i, c in enumerate(cells)]
    weights = [0.5 ** i for i in range(len(cells))]
    total = sum(weights)
    return lambda x, y: sum(w * l(x, y) for w, l in zip(weights, layers)) / total


def texture(width, height, colour):
    return [[colour(x, y) for x in range(width)] for y in range(height)]


def patterns():
    """Twelve 16 x 16 two-colour patterns: 1 = foreground."""
    def pat(f):
        return [[1 if f(x, y) else 0 for x in range(16)] for y in range(16)]
    return [
        pat(lambda x, y: (x + y) % 8 < 6),              # fill 80 %
        pat(lambda x, y: (x * 3 + y * 5) % 5 < 3),      # fill 60 %
        pat(lambda x, y: (x * 3 + y * 5) % 5 < 2),      # fill 40 %
        pat(lambda x, y: (x + 2 * y) % 5 == 0),         # fill 20 %
        pat(lambda x, y: x % 4 == 0 and y % 4 == 0 or (x % 4 == 2 and y % 4 == 2)),  # fill 10 %
        pat(lambda x, y: (y % 8) == abs((x % 8) - 4)),  # zig zag
        pat(lambda x, y: x % 2 == 0),                   # vertical small
        pat(lambda x, y: y % 2 == 0),                   # horizontal small
        pat(lambda x, y: (x + y) % 4 == 0),             # diagonal small
        pat(lambda x, y: (x - y) % 4 == 0),             # back diagonal small
        pat(lambda x, y: x % 3 == 0 or y % 3 == 0),     # cross small
        pat(lambda x, y: (x + y) % 4 == 0 or (x - y) % 4 == 0),  # diagonal cross small
    ]


def arrow(up):
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            yy = y if up else 15 - y
            inside = 4 <= yy <= 11 and abs(x - 7.5) <= (yy - 3.5) * 0.9
            row.append((0, 0, 0) if inside else (255, 255, 255))
        rows.append(row)
    return rows


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "chart", "editors", "artwork")
    os.makedirs(out, exist_ok=True)
    bw = [(0, 0, 0), (255, 255, 255)]
    for i, p in enumerate(patterns(), 1):
        # The foreground is black (index 0) on white, as the hatch cells expect.
        write_bmp(os.path.join(out, "DuzBrush%d.bmp" % i), 16, 16, [[0 if v else 1 for v in r] for r in p], 1, bw)
    write_bmp(os.path.join(out, "DuzArrowUp.bmp"), 16, 16, arrow(True), 24)
    write_bmp(os.path.join(out, "DuzArrowDown.bmp"), 16, 16, arrow(False), 24)

    def metal(x, y):
        n = fractal(16, 16, 1, (8, 4, 2))(x, y)
        v = 170 + 50 * math.sin(y / 16 * math.pi) + 25 * (n - 0.5)
        return (clamp(v), clamp(v + 4), clamp(v + 10))

    wood_n = fractal(43, 56, 2, (14, 7))

    def wood(x, y):
        ring = math.sin((math.hypot(x - 21, (y - 80) * 0.35) + 6 * wood_n(x, y)) * 0.9)
        t = 0.5 + 0.5 * ring
        return (clamp(150 + 60 * t), clamp(95 + 40 * t), clamp(45 + 20 * t))

    stone_n = fractal(16, 16, 3, (8, 4, 2))

    def stone(x, y):
        v = 110 + 90 * stone_n(x, y)
        return (clamp(v), clamp(v - 4), clamp(v - 12))

    cloud_n = fractal(32, 32, 4, (16, 8, 4))

    def clouds(x, y):
        c = cloud_n(x, y)
        return (clamp(90 + 165 * c), clamp(140 + 115 * c), 255)

    grass_n = fractal(32, 32, 5, (8, 4, 2))

    def grass(x, y):
        blade = 0.5 + 0.5 * math.sin(x * 1.7 + 3 * grass_n(x, y))
        return (clamp(30 + 40 * blade), clamp(100 + 110 * grass_n(x, y)), clamp(20 + 20 * blade))

    fire_n = fractal(32, 32, 6, (16, 8, 4))

    def fire(x, y):
        heat = (y / 31) * 0.7 + 0.5 * fire_n(x, y)
        return (clamp(255 * min(1, heat * 1.4)), clamp(255 * max(0, heat - 0.35) * 1.5), clamp(255 * max(0, heat - 0.8) * 2))

    snow_rnd = random.Random(7)
    flakes = {(snow_rnd.randrange(32), snow_rnd.randrange(32)) for _ in range(60)}

    def snow(x, y):
        if (x, y) in flakes:
            return (255, 255, 255)
        v = 200 + 20 * math.sin((x + y) / 10)
        return (clamp(v), clamp(v + 10), 255)

    def carbon(x, y):
        cell = ((x // 6) + (y // 6)) % 2
        stripe = (x % 6 if cell else y % 6) / 5
        v = 35 + 45 * math.sin(stripe * math.pi)
        return (clamp(v), clamp(v), clamp(v + 4))

    def carbon2(x, y):
        u = (x + y) % 18
        w = (x - y) % 18
        v = 25 + 40 * math.sin(u / 18 * math.pi) * (1 if w < 9 else 0.6)
        return (clamp(v), clamp(v + 2), clamp(v + 6))

    paper_n = fractal(128, 85, 8, (32, 8, 2))

    def paper(x, y):
        v = 228 + 22 * paper_n(x, y)
        return (clamp(v), clamp(v - 3), clamp(v - 14))

    for name, (w, h, f) in {
        "Metal": (16, 16, metal), "Wood": (43, 56, wood), "Stone": (16, 16, stone),
        "Clouds": (32, 32, clouds), "Grass": (32, 32, grass), "Fire": (32, 32, fire),
        "Snow": (32, 32, snow), "Carbon": (83, 78, carbon), "Carbon2": (90, 90, carbon2),
        "Paper": (128, 85, paper),
    }.items():
        write_bmp(os.path.join(out, "DuzTexture%s.bmp" % name), w, h, texture(w, h, f), 24)

    # "Me": an 8-bit picture: a palette of warm to cool colours and concentric waves.
    palette = [(clamp(128 + 127 * math.cos(i / 40)), clamp(128 + 127 * math.sin(i / 55)), clamp(90 + 80 * math.sin(i / 23))) for i in range(256)]
    me = [[int(127.5 + 127.5 * math.sin(math.hypot(x - 79, y - 150) / 9 + math.sin(x / 17) * 2)) for x in range(159)] for y in range(358)]
    write_bmp(os.path.join(out, "DuzTextureMe.bmp"), 159, 358, me, 8, palette)


if __name__ == "__main__":
    main()
