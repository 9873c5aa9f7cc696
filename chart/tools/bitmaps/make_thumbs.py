#!/usr/bin/env python3
"""Writes the four scroll bar thumb pictures as packed DIBs (info header + 24-bit rows,
bottom-up), the form bitmap resources take. Run from this folder."""
import struct


def dib(width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + bytes(data)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def grip(width, height, top, bottom, frame, ridge, light, ridges):
    """A framed body shaded from top to bottom with vertical ridges in the middle."""
    mid = width // 2
    first = mid - (ridges - 1)

    def pixel(x, y):
        if x in (0, width - 1) or y in (0, height - 1):
            return frame
        colour = mix(top, bottom, y / max(1, height - 1))
        if 3 <= y <= height - 4 and first <= x <= first + 2 * (ridges - 1) and (x - first) % 2 == 0:
            return ridge
        if 3 <= y <= height - 4 and first <= x - 1 <= first + 2 * (ridges - 1) and (x - 1 - first) % 2 == 0:
            return light
        return colour
    return pixel


thumbs = {
    'DuzThumb1.dib': (28, 16, grip(28, 16, (236, 240, 248), (176, 188, 212), (96, 104, 128), (96, 104, 128),
                                   (255, 255, 255), 3)),
    'DuzThumb2.dib': (8, 18, grip(8, 18, (200, 200, 200), (120, 120, 120), (64, 64, 64), (64, 64, 64),
                                  (232, 232, 232), 1)),
    'DuzThumb3.dib': (26, 18, grip(26, 18, (214, 236, 214), (120, 176, 120), (48, 96, 48), (48, 96, 48),
                                   (240, 255, 240), 4)),
    'DuzThumb4.dib': (6, 14, grip(6, 14, (250, 226, 190), (214, 150, 70), (128, 80, 24), (128, 80, 24),
                                  (255, 246, 230), 1)),
}

for name, (w, h, pixel) in thumbs.items():
    with open(name, 'wb') as f:
        f.write(dib(w, h, pixel))
