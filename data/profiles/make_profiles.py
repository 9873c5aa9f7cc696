#!/usr/bin/env python3
"""Writes the steel-profile tables (.iPR Czech headers, .iPRa English headers) as value
streams: integer column count, integer row count, then every cell as a text, row by row.
Row 0 holds the headers, row 1 the units, the next rows the profiles. Values are in
millimetre-based units with a decimal comma. Section data: nominal values of the
European standard rolled sections (EN 10365), rounded as the public tables give them.
Run from this folder: python3 make_profiles.py"""
import struct

def integer(v):
    if -128 <= v <= 127:
        return bytes([2]) + struct.pack("<b", v)
    if -32768 <= v <= 32767:
        return bytes([3]) + struct.pack("<h", v)
    return bytes([4]) + struct.pack("<i", v)

def text(s):
    b = s.encode("utf-8")
    if all(c < 0x80 for c in b):
        return bytes([6, len(b)]) + b if len(b) <= 255 else bytes([12]) + struct.pack("<I", len(b)) + b
    if len(b) < 2 * len(s):
        return bytes([20]) + struct.pack("<I", len(b)) + b
    u = s.encode("utf-16-le")
    return bytes([18]) + struct.pack("<I", len(s)) + u

def num(v):
    s = ("%.6g" % v) if abs(v) < 1e6 else ("%.0f" % v)
    return s.replace(".", ",")

def write(name, rows):
    out = integer(len(rows[0])) + integer(len(rows))
    for r in rows:
        assert len(r) == len(rows[0]), (name, r)
        for c in r:
            out += text(c)
    open(name, "wb").write(out)

# I-sections (IPE): designation, mass, h, b, tw, tf, A, Iy, Wel.y, Wpl.y, iy, Avz, Iz,
# Wel.z, Wpl.z, iz, It, Iw  (cm-based public values, converted to mm below).
IPE = [
    ("IPE 100", 8.1, 100, 55, 4.1, 5.7, 10.32, 171.0, 34.2, 39.41, 4.07, 5.08, 15.92, 5.79, 9.15, 1.24, 1.20, 0.35),
    ("IPE 200", 22.4, 200, 100, 5.6, 8.5, 28.48, 1943, 194.3, 220.6, 8.26, 14.00, 142.4, 28.47, 44.61, 2.24, 6.98, 12.99),
    ("IPE 300", 42.2, 300, 150, 7.1, 10.7, 53.81, 8356, 557.1, 628.4, 12.46, 25.68, 603.8, 80.50, 125.2, 3.35, 20.12, 125.9),
    ("IPE 400", 66.3, 400, 180, 8.6, 13.5, 84.46, 23130, 1156, 1307, 16.55, 42.69, 1318, 146.4, 229.0, 3.95, 51.08, 490.0),
]
# H-sections (HEA, HEB): designation, mass, h, b, tw, tf, A, Iy, Wel.y, Wpl.y, iy, Iz,
# Wel.z, Wpl.z, iz, It, Iw.
HEA = [
    ("HEA 200", 42.3, 190, 200, 6.5, 10, 53.83, 3692, 388.6, 429.5, 8.28, 1336, 133.6, 203.8, 4.98, 20.98, 108.0),
    ("HEA 300", 88.3, 290, 300, 8.5, 14, 112.5, 18260, 1260, 1383, 12.74, 6310, 420.6, 641.2, 7.49, 85.17, 1200),
]
HEB = [
    ("HEB 200", 61.3, 200, 200, 9, 15, 78.08, 5696, 569.6, 642.5, 8.54, 2003, 200.3, 305.8, 5.07, 59.28, 171.1),
    ("HEB 300", 117, 300, 300, 11, 19, 149.1, 25170, 1678, 1869, 12.99, 8563, 570.9, 870.1, 7.58, 185.0, 1688),
]
# Channels (UPN): designation, h, b, tw, tf, mass, A, r, Iy, Wel.y, Wpl.y, iy, Avz, Iz,
# Wel.z, Wpl.z, iz, It, Iw, ys (ys in cm like the other lengths).
UPN = [
    ("UPN 100", 100, 50, 6, 8.5, 10.6, 13.5, 8.5, 206, 41.2, 49.0, 3.91, 7.41, 29.3, 8.49, 16.2, 1.47, 2.81, 0.41, 1.55),
    ("UPN 200", 200, 75, 8.5, 11.5, 25.3, 32.2, 11.5, 1910, 191, 228, 7.70, 17.65, 148, 27.0, 51.8, 2.14, 11.9, 6.07, 2.01),
]

# Powers of ten from the cm-based public values to mm-based cells, per column kind.
L, A_, W, I, IW, N, M = 0, 2, 3, 4, 6, None, "mm"
def rows_of(data, kinds):
    out = []
    for d in data:
        r = [d[0]]
        for v, k in zip(d[1:], kinds):
            r.append(num(v) if k in (N, M) else num(v * 10 ** (k if k != L else 1)))
        out.append(r)
    return out

ipe_kinds = [N, M, M, M, M, A_, I, W, W, L, A_, I, W, W, L, I, IW]
he_kinds = [N, M, M, M, M, A_, I, W, W, L, I, W, W, L, I, IW]
upn_kinds = [M, M, M, M, N, A_, M, I, W, W, L, A_, I, W, W, L, I, IW, L]

H = {
 "ipe": (["Profil", "G", "h", "b", "tw", "tf", "A", "Iy", "Wel.y", "Wpl.y", "iy", "Avz", "Iz", "Wel.z", "Wpl.z", "iz", "It", "Iw"],
         ["Profile", "G", "h", "b", "tw", "tf", "A", "Iy", "Wel.y", "Wpl.y", "iy", "Avz", "Iz", "Wel.z", "Wpl.z", "iz", "It", "Iw"],
         ["", "kg/m", "mm", "mm", "mm", "mm", "mm2", "mm4", "mm3", "mm3", "mm", "mm2", "mm4", "mm3", "mm3", "mm", "mm4", "mm6"]),
 "he": (["Profil", "G", "h", "b", "tw", "tf", "A", "Iy", "Wel.y", "Wpl.y", "iy", "Iz", "Wel.z", "Wpl.z", "iz", "It", "Iw"],
        ["Profile", "G", "h", "b", "tw", "tf", "A", "Iy", "Wel.y", "Wpl.y", "iy", "Iz", "Wel.z", "Wpl.z", "iz", "It", "Iw"],
        ["", "kg/m", "mm", "mm", "mm", "mm", "mm2", "mm4", "mm3", "mm3", "mm", "mm4", "mm3", "mm3", "mm", "mm4", "mm6"]),
 "upn": (["Profil", "h", "b", "tw", "tf", "G", "A", "r", "Iy", "Wel.y", "Wpl.y", "iy", "Avz", "Iz", "Wel.z", "Wpl.z", "iz", "It", "Iw", "ys"],
         ["Profile", "h", "b", "tw", "tf", "G", "A", "r", "Iy", "Wel.y", "Wpl.y", "iy", "Avz", "Iz", "Wel.z", "Wpl.z", "iz", "It", "Iw", "ys"],
         ["", "mm", "mm", "mm", "mm", "kg/m", "mm2", "mm", "mm4", "mm3", "mm3", "mm", "mm2", "mm4", "mm3", "mm3", "mm", "mm4", "mm6", "mm"]),
}
# Iw is given in dm6 (10^3 cm6) by the public tables: one factor of 10^9 to mm6.
def fix_iw(rows, col):
    for r in rows:
        r[col] = num(float(r[col].replace(",", ".")) * 1e3)
    return rows

for fam, data, kinds, h, iwcol in [("IPE", IPE, ipe_kinds, "ipe", 17), ("HEA", HEA, he_kinds, "he", 16),
                                    ("HEB", HEB, he_kinds, "he", 16), ("UPN", UPN, upn_kinds, "upn", 18)]:
    cz, en, units = H[h]
    body = fix_iw(rows_of(data, kinds), iwcol)
    write(fam + ".iPR", [cz, units] + body)
    write(fam + ".iPRa", [en, units] + body)
