#!/usr/bin/env python3
"""Writes the seven stock picture-frame strips as packed DIBs (info header + 24-bit rows,
bottom-up), the form bitmap resources take: DuzFrame1 .. DuzFrame7 are Metal, Gold,
Silver, Wood, Cherry, Modern and Pine. Each is the strip of a frame's left side: columns
run from the outer edge to the inner edge, rows along the side. Run from this folder."""
import math
import random
import struct

WIDTH, HEIGHT = 32, 64


def dib(pixel):
    row = (WIDTH * 3 + 3) & ~3
    data = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        line = bytearray()
        for x in range(WIDTH):
            r, g, b = (max(0, min(255, int(round(c)))) for c in pixel(x, y))
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + bytes(data)


def profile(x):
    """Moulding light across the strip: a rounded outer lip, a hollow, a bead at the inner edge."""
    t = x / (WIDTH - 1)
    lip = math.cos(min(t / 0.35, 1.0) * math.pi / 2)
    hollow = -0.35 * math.sin(max(0.0, min((t - 0.35) / 0.45, 1.0)) * math.pi)
    bead = 0.45 * math.sin(max(0.0, (t - 0.8) / 0.2) * math.pi) if t >= 0.8 else 0.0
    edge = -0.6 if x in (0, WIDTH - 1) else 0.0
    return 0.55 * lip + hollow + bead + edge


def metallic(base, shine):
    def pixel(x, y):
        p = profile(x)
        return tuple(c * (1 + 0.5 * p) + shine * max(0.0, p) ** 3 for c in base)
    return pixel


def wooden(base, dark, seed):
    rng = random.Random(seed)
    phases = [rng.uniform(0, 6.28) for _ in range(4)]

    def pixel(x, y):
        grain = sum(math.sin(y * (0.15 + 0.07 * i) + x * 0.9 * (i % 2) + ph) for i, ph in enumerate(phases)) / 4
        t = 0.5 + 0.5 * grain
        p = profile(x)
        return tuple((b * (1 - t) + d * t) * (1 + 0.35 * p) for b, d in zip(base, dark))
    return pixel


def modern(x, y):
    if x < 3 or x >= WIDTH - 2:
        return (20, 20, 20)
    return (235, 235, 235) if x < WIDTH - 6 else (60, 60, 60)


FRAMES = [
    metallic((150, 155, 165), 110),                  # 1 Metal
    metallic((200, 160, 60), 90),                    # 2 Gold
    metallic((190, 190, 200), 80),                   # 3 Silver
    wooden((150, 100, 55), (95, 60, 30), 4),         # 4 Wood
    wooden((140, 55, 40), (90, 30, 25), 5),          # 5 Cherry
    modern,                                          # 6 Modern
    wooden((225, 190, 130), (190, 150, 90), 7),      # 7 Pine
]

if __name__ == '__main__':
    for n, pixel in enumerate(FRAMES, 1):
        with open('DuzFrame%d.dib' % n, 'wb') as f:
            f.write(dib(pixel))
