#!/usr/bin/env python3
"""Writes the steel-profile tables (.iPR Czech headers, .iPRa English headers) as value
streams: integer column count, integer row count, then every cell as a text, row by row.
Row 0 holds the headers, row 1 the units, the next rows the profiles. Values are in
millimetre-based units with a decimal comma.

Sources of the dimensions (h, b, tw, tf, root radius r; for the tapered flanges also the
toe radius and the slope of the inner flange faces):
  EN 10365:2017  Hot rolled steel channels, I and H sections - Dimensions and masses
                 (IPE, IPE A, IPE O, HE A, HE AA, HE B, HE M, HD, HL, HP, UPE, UPN, UAP)
  DIN 1025-1     IPN (flange slope 14 %, t at a quarter of the width from the flange tip)
  DIN 1025-2..5  HE B, HE A and HE AA, HE M, IPE
  DIN 1026-1     UPN (flange slope 8 %, 5 % above UPN 300; t at half the width from the
                 back of the web; root radius t, toe radius t/2)
  DIN 1026-2     UPE
  NF A 45-255    UAP
  EURONORM 19-57 IPE, EURONORM 53-62 HE
  ASTM A6/A6M    the W 14 and W 36 dimensions of the HD 360, HD 400 and HL 920 sections

The section values are computed from these dimensions: the outline is a polygon whose
fillets are drawn as fine arcs, and area, centroid, second moments and plastic moduli come
from it exactly; the shear area follows EN 1993-1-1, 6.2.6 (3); the torsion constant of
the I and H sections is the formula the section tables of the makers use, that of the
channels the thin-walled one with its corner fillets; the warping constant is the
thin-walled one. For the tapered flanges (IPN, UPN) the torsion and warping constants are
approximations that agree with the makers' tables to within about ten per cent. Values are rounded as the public tables print them: four significant
digits in cm-based units, radii of gyration and centroid distances to 0.01 cm, mass to
three digits (density 7850 kg/m3). Each computed mass is checked against the mass that
the standard gives (within 1.5 %) before anything is written.

Run from this folder: python3 make_profiles.py"""
import math
import struct

DENSITY = 7850e-9  # kg/mm3

# ---- value stream ------------------------------------------------------------------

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

# ---- outlines and their integrals -----------------------------------------------------

ARC_STEPS = 256

def outline(corners):
    """corners: (x, y, radius) counter-clockwise; a radius rounds the corner with an arc
    tangent to both of its edges (concave and convex corners alike)."""
    pts = []
    n = len(corners)
    for i, (x, y, r) in enumerate(corners):
        if r <= 0:
            pts.append((x, y))
            continue
        ax, ay, _ = corners[i - 1]
        bx, by, _ = corners[(i + 1) % n]
        u1 = (ax - x, ay - y)
        u2 = (bx - x, by - y)
        l1 = math.hypot(*u1)
        l2 = math.hypot(*u2)
        u1 = (u1[0] / l1, u1[1] / l1)
        u2 = (u2[0] / l2, u2[1] / l2)
        theta = math.acos(max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1])))
        d = r / math.tan(theta / 2)
        assert d < l1 and d < l2, "a fillet longer than its edge"
        t1 = (x + u1[0] * d, y + u1[1] * d)
        t2 = (x + u2[0] * d, y + u2[1] * d)
        bis = (u1[0] + u2[0], u1[1] + u2[1])
        lb = math.hypot(*bis)
        c = (x + bis[0] / lb * r / math.sin(theta / 2), y + bis[1] / lb * r / math.sin(theta / 2))
        a1 = math.atan2(t1[1] - c[1], t1[0] - c[0])
        a2 = math.atan2(t2[1] - c[1], t2[0] - c[0])
        sweep = a2 - a1
        while sweep > math.pi:
            sweep -= 2 * math.pi
        while sweep < -math.pi:
            sweep += 2 * math.pi
        for k in range(ARC_STEPS + 1):
            a = a1 + sweep * k / ARC_STEPS
            pts.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return pts

def integrals(pts):
    """Area, centroid and the second moments about the centroid (about the horizontal
    axis: Iy; about the vertical axis: Iz)."""
    A = cx = cy = ixx = iyy = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        c = x0 * y1 - x1 * y0
        A += c / 2
        cx += (x0 + x1) * c / 6
        cy += (y0 + y1) * c / 6
        ixx += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12
        iyy += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12
    cx /= A
    cy /= A
    return A, cx, cy, ixx - A * cy * cy, iyy - A * cx * cx

def clip(pts, axis, value, keep_below):
    """The part of the polygon on one side of the line coordinate[axis] = value."""
    out = []
    inside = (lambda p: p[axis] <= value) if keep_below else (lambda p: p[axis] >= value)
    for p, q in zip(pts, pts[1:] + pts[:1]):
        if inside(p):
            out.append(p)
        if inside(p) != inside(q):
            t = (value - p[axis]) / (q[axis] - p[axis])
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out

def area_and_centre(pts, axis):
    A, cx, cy, _, _ = integrals(pts)
    return A, (cx, cy)[axis]

def plastic_modulus(pts, axis, total):
    """Plastic modulus for bending about the line coordinate[axis] = const that halves the
    area."""
    coords = [p[axis] for p in pts]
    lo, hi = min(coords), max(coords)
    for _ in range(200):
        mid = (lo + hi) / 2
        if area_and_centre(clip(pts, axis, mid, True), axis)[0] < total / 2:
            lo = mid
        else:
            hi = mid
    a1, c1 = area_and_centre(clip(pts, axis, mid, True), axis)
    a2, c2 = area_and_centre(clip(pts, axis, mid, False), axis)
    return a1 * (mid - c1) + a2 * (c2 - mid)

def perimeter(pts):
    return sum(math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(pts, pts[1:] + pts[:1]))

# ---- shapes ---------------------------------------------------------------------------

def i_section(h, b, tw, tf, r, slope=0.0, r2=0.0, tf_at=None):
    """Doubly symmetric I; a sloped inner flange face has thickness tf at distance tf_at
    from the flange tip."""
    if slope:
        t_tip = tf - slope * tf_at
        t_root = tf + slope * (b / 2 - tw / 2 - tf_at)
    else:
        t_tip = t_root = tf
    y0 = -h / 2
    c = [(-b / 2, y0, 0), (b / 2, y0, 0), (b / 2, y0 + t_tip, r2), (tw / 2, y0 + t_root, r),
         (tw / 2, -y0 - t_root, r), (b / 2, -y0 - t_tip, r2), (b / 2, -y0, 0), (-b / 2, -y0, 0),
         (-b / 2, -y0 - t_tip, r2), (-tw / 2, -y0 - t_root, r), (-tw / 2, y0 + t_root, r), (-b / 2, y0 + t_tip, r2)]
    return outline(c)

def channel(h, b, tw, tf, r, slope=0.0, r2=0.0):
    """Channel with its back at x = 0; a sloped inner flange face has thickness tf at half
    the flange width from the back."""
    t_tip = tf - slope * b / 2
    t_root = tf + slope * (b / 2 - tw)
    y0 = -h / 2
    c = [(0, y0, 0), (b, y0, 0), (b, y0 + t_tip, r2), (tw, y0 + t_root, r), (tw, -y0 - t_root, r),
         (b, -y0 - t_tip, r2), (b, -y0, 0), (0, -y0, 0)]
    return outline(c)

def torsion_i(h, b, tw, tf, r):
    alpha = ((r + tw / 2) ** 2 + (r + tf) ** 2 - r * r) / (2 * r + tf)
    return (2 / 3 * (b - 0.63 * tf) * tf ** 3 + (h - 2 * tf) * tw ** 3 / 3
            + 2 * (tw / tf) * (0.145 + 0.1 * r / tf) * alpha ** 4)

def torsion_channel(h, b, tw, tf, r):
    # Two flanges and the web as thin strips along their centre lines, and the two
    # corners by the circle inscribed in each fillet corner.
    strips = (2 * (b - tw / 2) * tf ** 3 + (h - tf) * tw ** 3) / 3
    d = 2 * ((3 * r + tw + tf) - math.sqrt(2 * (2 * r + tw) * (2 * r + tf)))
    return strips + 2 * 0.1 * d ** 4

def properties(pts, kind, h, b, tw, tf, r, slope=0.0):
    A, cx, cy, iy, iz = integrals(pts)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    wy = iy / max(max(ys) - cy, cy - min(ys))
    wz = iz / max(max(xs) - cx, cx - min(xs))
    wply = plastic_modulus(pts, 1, A)
    wplz = plastic_modulus(pts, 0, A)
    v = dict(A=A, Iy=iy, Wely=wy, Wply=wply, iy=math.sqrt(iy / A), Iz=iz, Welz=wz, Wplz=wplz,
             iz=math.sqrt(iz / A), G=A * DENSITY * 1000, AL=perimeter(pts) / 1000, ys=cx - min(xs))
    if kind == "I":
        v["Avz"] = max(A - 2 * b * tf + (tw + 2 * r) * tf, (h - 2 * tf) * tw)
        v["It"] = torsion_i(h, b, tw, tf, r)
        if slope:
            # The flanges' own second moment about the web, at the distance of their
            # mid-planes: the tapered flanges carry their area towards the web.
            t_root = tf + slope * (b / 2 - tw / 2 - b / 4)
            v["Iw"] = (iz - (h - 2 * t_root) * tw ** 3 / 12) * (h - tf) ** 2 / 4
        else:
            v["Iw"] = tf * b ** 3 * (h - tf) ** 2 / 24
    else:
        v["Avz"] = max(A - 2 * b * tf + (tw + r) * tf, (h - 2 * tf) * tw)
        v["It"] = torsion_channel(h, b, tw, tf, r)
        bs, hs = b - tw / 2, h - tf
        # A tapered flange warps as a parallel one of the thickness that gives the same
        # second moment about the web.
        tf_w = tf + slope * 3 * ((b / 2 - tw / 2) / 3 - bs / 4)
        v["Iw"] = tf_w * bs ** 3 * hs ** 2 / 12 * (3 * bs * tf_w + 2 * hs * tw) / (6 * bs * tf_w + hs * tw)
        v["ym"] = 3 * bs * bs * tf_w / (6 * bs * tf_w + hs * tw) + tw / 2  # shear centre from the back
    return v

# ---- rounding as the public tables print -------------------------------------------------

def sig4(v):
    return float("%.4g" % v)

def mm_of_cm(v_mm, power):
    """A value in mm^power rounded to four significant digits in cm^power."""
    return sig4(v_mm / 10 ** power) * 10 ** power

def mm_of_cm_2dec(v_mm):
    return round(v_mm / 10, 2) * 10

def mass(v):
    return float("%.3g" % v)

# ---- dimensions -------------------------------------------------------------------------

# I and H sections with parallel flanges: designation, h, b, tw, tf, r, mass given by the
# standard (kg/m).
IPE = [("IPE 80", 80, 46, 3.8, 5.2, 5, 6.0), ("IPE 100", 100, 55, 4.1, 5.7, 7, 8.1),
       ("IPE 120", 120, 64, 4.4, 6.3, 7, 10.4), ("IPE 140", 140, 73, 4.7, 6.9, 7, 12.9),
       ("IPE 160", 160, 82, 5.0, 7.4, 9, 15.8), ("IPE 180", 180, 91, 5.3, 8.0, 9, 18.8),
       ("IPE 200", 200, 100, 5.6, 8.5, 12, 22.4), ("IPE 220", 220, 110, 5.9, 9.2, 12, 26.2),
       ("IPE 240", 240, 120, 6.2, 9.8, 15, 30.7), ("IPE 270", 270, 135, 6.6, 10.2, 15, 36.1),
       ("IPE 300", 300, 150, 7.1, 10.7, 15, 42.2), ("IPE 330", 330, 160, 7.5, 11.5, 18, 49.1),
       ("IPE 360", 360, 170, 8.0, 12.7, 18, 57.1), ("IPE 400", 400, 180, 8.6, 13.5, 21, 66.3),
       ("IPE 450", 450, 190, 9.4, 14.6, 21, 77.6), ("IPE 500", 500, 200, 10.2, 16.0, 21, 90.7),
       ("IPE 550", 550, 210, 11.1, 17.2, 24, 106), ("IPE 600", 600, 220, 12.0, 19.0, 24, 122)]
IPEA = [("IPE A 80", 78, 46, 3.3, 4.2, 5, 5.0), ("IPE A 100", 98, 55, 3.6, 4.7, 7, 6.9),
        ("IPE A 120", 117.6, 64, 3.8, 5.1, 7, 8.7), ("IPE A 140", 137.4, 73, 3.8, 5.6, 7, 10.5),
        ("IPE A 160", 157, 82, 4.0, 5.9, 9, 12.7), ("IPE A 180", 177, 91, 4.3, 6.5, 9, 15.4),
        ("IPE A 200", 197, 100, 4.5, 7.0, 12, 18.4), ("IPE A 220", 217, 110, 5.0, 7.7, 12, 22.2),
        ("IPE A 240", 237, 120, 5.2, 8.3, 15, 26.2), ("IPE A 270", 267, 135, 5.5, 8.7, 15, 30.7),
        ("IPE A 300", 297, 150, 6.1, 9.2, 15, 36.5), ("IPE A 330", 327, 160, 6.5, 10.0, 18, 43.0),
        ("IPE A 360", 357.6, 170, 6.6, 11.5, 18, 50.2), ("IPE A 400", 397, 180, 7.0, 12.0, 21, 57.4),
        ("IPE A 450", 447, 190, 7.6, 13.1, 21, 67.2), ("IPE A 500", 497, 200, 8.4, 14.5, 21, 79.4),
        ("IPE A 550", 547, 210, 9.0, 15.7, 24, 92.1), ("IPE A 600", 597, 220, 9.8, 17.5, 24, 108)]
IPEO = [("IPE O 180", 182, 92, 6.0, 9.0, 9, 21.3), ("IPE O 200", 202, 102, 6.2, 9.5, 12, 25.1),
        ("IPE O 220", 222, 112, 6.6, 10.2, 12, 29.4), ("IPE O 240", 242, 122, 7.0, 10.8, 15, 34.3),
        ("IPE O 270", 274, 136, 7.5, 12.2, 15, 42.3), ("IPE O 300", 304, 152, 8.0, 12.7, 15, 49.3),
        ("IPE O 330", 334, 162, 8.5, 13.5, 18, 57.0), ("IPE O 360", 364, 172, 9.2, 14.7, 18, 66.0),
        ("IPE O 400", 404, 182, 9.7, 15.5, 21, 75.7), ("IPE O 450", 456, 192, 11.0, 17.6, 21, 92.4),
        ("IPE O 500", 506, 202, 12.0, 19.0, 21, 107), ("IPE O 550", 556, 212, 12.7, 20.2, 24, 123),
        ("IPE O 600", 610, 224, 15.0, 24.0, 24, 154)]
HEA = [("HEA 100", 96, 100, 5, 8, 12, 16.7), ("HEA 120", 114, 120, 5, 8, 12, 19.9),
       ("HEA 140", 133, 140, 5.5, 8.5, 12, 24.7), ("HEA 160", 152, 160, 6, 9, 15, 30.4),
       ("HEA 180", 171, 180, 6, 9.5, 15, 35.5), ("HEA 200", 190, 200, 6.5, 10, 18, 42.3),
       ("HEA 220", 210, 220, 7, 11, 18, 50.5), ("HEA 240", 230, 240, 7.5, 12, 21, 60.3),
       ("HEA 260", 250, 260, 7.5, 12.5, 24, 68.2), ("HEA 280", 270, 280, 8, 13, 24, 76.4),
       ("HEA 300", 290, 300, 8.5, 14, 27, 88.3), ("HEA 320", 310, 300, 9, 15.5, 27, 97.6),
       ("HEA 340", 330, 300, 9.5, 16.5, 27, 105), ("HEA 360", 350, 300, 10, 17.5, 27, 112),
       ("HEA 400", 390, 300, 11, 19, 27, 125), ("HEA 450", 440, 300, 11.5, 21, 27, 140),
       ("HEA 500", 490, 300, 12, 23, 27, 155), ("HEA 550", 540, 300, 12.5, 24, 27, 166),
       ("HEA 600", 590, 300, 13, 25, 27, 178), ("HEA 650", 640, 300, 13.5, 26, 27, 190),
       ("HEA 700", 690, 300, 14.5, 27, 27, 204), ("HEA 800", 790, 300, 15, 28, 30, 224),
       ("HEA 900", 890, 300, 16, 30, 30, 252), ("HEA 1000", 990, 300, 16.5, 31, 30, 272)]
HEB = [("HEB 100", 100, 100, 6, 10, 12, 20.4), ("HEB 120", 120, 120, 6.5, 11, 12, 26.7),
       ("HEB 140", 140, 140, 7, 12, 12, 33.7), ("HEB 160", 160, 160, 8, 13, 15, 42.6),
       ("HEB 180", 180, 180, 8.5, 14, 15, 51.2), ("HEB 200", 200, 200, 9, 15, 18, 61.3),
       ("HEB 220", 220, 220, 9.5, 16, 18, 71.5), ("HEB 240", 240, 240, 10, 17, 21, 83.2),
       ("HEB 260", 260, 260, 10, 17.5, 24, 93.0), ("HEB 280", 280, 280, 10.5, 18, 24, 103),
       ("HEB 300", 300, 300, 11, 19, 27, 117), ("HEB 320", 320, 300, 11.5, 20.5, 27, 127),
       ("HEB 340", 340, 300, 12, 21.5, 27, 134), ("HEB 360", 360, 300, 12.5, 22.5, 27, 142),
       ("HEB 400", 400, 300, 13.5, 24, 27, 155), ("HEB 450", 450, 300, 14, 26, 27, 171),
       ("HEB 500", 500, 300, 14.5, 28, 27, 187), ("HEB 550", 550, 300, 15, 29, 27, 199),
       ("HEB 600", 600, 300, 15.5, 30, 27, 212), ("HEB 650", 650, 300, 16, 31, 27, 225),
       ("HEB 700", 700, 300, 17, 32, 27, 241), ("HEB 800", 800, 300, 17.5, 33, 30, 262),
       ("HEB 900", 900, 300, 18.5, 35, 30, 291), ("HEB 1000", 1000, 300, 19, 36, 30, 314)]
HEM = [("HEM 100", 120, 106, 12, 20, 12, 41.8), ("HEM 120", 140, 126, 12.5, 21, 12, 52.1),
       ("HEM 140", 160, 146, 13, 22, 12, 63.2), ("HEM 160", 180, 166, 14, 23, 15, 76.2),
       ("HEM 180", 200, 186, 14.5, 24, 15, 88.9), ("HEM 200", 220, 206, 15, 25, 18, 103),
       ("HEM 220", 240, 226, 15.5, 26, 18, 117), ("HEM 240", 270, 248, 18, 32, 21, 157),
       ("HEM 260", 290, 268, 18, 32.5, 24, 172), ("HEM 280", 310, 288, 18.5, 33, 24, 189),
       ("HEM 300", 340, 310, 21, 39, 27, 238), ("HEM 320", 359, 309, 21, 40, 27, 245),
       ("HEM 340", 377, 309, 21, 40, 27, 248), ("HEM 360", 395, 308, 21, 40, 27, 250),
       ("HEM 400", 432, 307, 21, 40, 27, 256), ("HEM 450", 478, 307, 21, 40, 27, 263),
       ("HEM 500", 524, 306, 21, 40, 27, 270), ("HEM 550", 572, 306, 21, 40, 27, 278),
       ("HEM 600", 620, 305, 21, 40, 27, 285), ("HEM 650", 668, 305, 21, 40, 27, 293),
       ("HEM 700", 716, 304, 21, 40, 27, 301), ("HEM 800", 814, 303, 21, 40, 30, 317),
       ("HEM 900", 910, 302, 21, 40, 30, 333), ("HEM 1000", 1008, 302, 21, 40, 30, 349)]
HEAA = [("HEAA 100", 91, 100, 4.2, 5.5, 12, 12.2), ("HEAA 120", 109, 120, 4.2, 5.5, 12, 14.6),
        ("HEAA 140", 128, 140, 4.3, 6, 12, 18.1), ("HEAA 160", 148, 160, 4.5, 7, 15, 23.8),
        ("HEAA 180", 167, 180, 5, 7.5, 15, 28.7), ("HEAA 200", 186, 200, 5.5, 8, 18, 34.6),
        ("HEAA 220", 205, 220, 6, 8.5, 18, 40.4), ("HEAA 240", 224, 240, 6.5, 9, 21, 47.4),
        ("HEAA 260", 244, 260, 6.5, 9.5, 24, 54.1), ("HEAA 280", 264, 280, 7, 10, 24, 61.2),
        ("HEAA 300", 283, 300, 7.5, 10.5, 27, 69.8), ("HEAA 320", 301, 300, 8, 11, 27, 74.2),
        ("HEAA 340", 320, 300, 8.5, 11.5, 27, 78.9), ("HEAA 360", 339, 300, 9, 12, 27, 83.7),
        ("HEAA 400", 378, 300, 9.5, 13, 27, 92.4), ("HEAA 450", 425, 300, 10, 13.5, 27, 99.7),
        ("HEAA 500", 472, 300, 10.5, 14, 27, 107), ("HEAA 550", 522, 300, 11.5, 15, 27, 120),
        ("HEAA 600", 571, 300, 12, 15.5, 27, 129), ("HEAA 650", 620, 300, 12.5, 16, 27, 138),
        ("HEAA 700", 670, 300, 13, 17, 27, 150), ("HEAA 800", 770, 300, 14, 18, 30, 172),
        ("HEAA 900", 870, 300, 15, 20, 30, 198), ("HEAA 1000", 970, 300, 16, 21, 30, 222)]
# The whole HE series under its EN 10365 names ("HE 200 A"), by nominal size.
HE = sorted([("HE %s %s" % (d[0].split()[1], suffix),) + d[1:]
             for suffix, family in (("AA", HEAA), ("A", HEA), ("B", HEB), ("M", HEM)) for d in family],
            key=lambda d: (int(d[0].split()[1]), ["AA", "A", "B", "M"].index(d[0].split()[2])))
HD = [("HD 260 x 54.1", 244, 260, 6.5, 9.5, 24, 54.1), ("HD 260 x 68.2", 250, 260, 7.5, 12.5, 24, 68.2),
      ("HD 260 x 93.0", 260, 260, 10, 17.5, 24, 93.0), ("HD 260 x 172", 290, 268, 18, 32.5, 24, 172),
      ("HD 320 x 74.2", 301, 300, 8, 11, 27, 74.2), ("HD 320 x 97.6", 310, 300, 9, 15.5, 27, 97.6),
      ("HD 320 x 127", 320, 300, 11.5, 20.5, 27, 127), ("HD 320 x 245", 359, 309, 21, 40, 27, 245),
      ("HD 360 x 134", 356, 369, 11.2, 18, 15, 134), ("HD 360 x 147", 360, 370, 12.3, 19.8, 15, 147),
      ("HD 360 x 162", 364, 371, 13.3, 21.8, 15, 162), ("HD 360 x 179", 368, 373, 15, 23.9, 15, 179),
      ("HD 360 x 196", 372, 374, 16.4, 26.2, 15, 196), ("HD 400 x 216", 375, 394, 17.3, 27.7, 15, 216),
      ("HD 400 x 237", 380, 395, 18.9, 30.2, 15, 237), ("HD 400 x 262", 387, 398, 21.1, 33.3, 15, 262),
      ("HD 400 x 287", 393, 399, 22.6, 36.6, 15, 287), ("HD 400 x 314", 399, 401, 24.9, 39.6, 15, 314),
      ("HD 400 x 347", 407, 404, 27.2, 43.7, 15, 347), ("HD 400 x 382", 416, 406, 29.8, 48, 15, 382),
      ("HD 400 x 421", 425, 409, 32.8, 52.6, 15, 421), ("HD 400 x 463", 435, 412, 35.8, 57.4, 15, 463),
      ("HD 400 x 509", 446, 416, 39.1, 62.7, 15, 509), ("HD 400 x 551", 455, 418, 42, 67.6, 15, 551),
      ("HD 400 x 592", 465, 421, 45, 72.3, 15, 592), ("HD 400 x 634", 474, 424, 47.6, 77.1, 15, 634),
      ("HD 400 x 677", 483, 428, 51.2, 81.5, 15, 677)]
HL = [("HL 920 x 342", 912, 418, 19.3, 32, 24, 342), ("HL 920 x 365", 917, 419, 20.3, 34.3, 24, 365),
      ("HL 920 x 387", 921, 420, 21.3, 36.6, 24, 387)]
HP = [("HP 200 x 43", 200, 205, 9, 9, 10, 43), ("HP 200 x 53", 204, 207, 11.3, 11.3, 10, 53),
      ("HP 220 x 57", 210, 224.5, 11, 11, 18, 57), ("HP 260 x 75", 249, 265, 12, 12, 24, 75),
      ("HP 260 x 87", 253, 267, 14, 14, 24, 87), ("HP 305 x 79", 299.3, 306.4, 11, 11.1, 15.2, 79),
      ("HP 305 x 88", 301.7, 307.8, 12.4, 12.3, 15.2, 88), ("HP 305 x 95", 303.7, 308.7, 13.3, 13.3, 15.2, 95),
      ("HP 305 x 110", 307.9, 310.7, 15.3, 15.4, 15.2, 110), ("HP 305 x 126", 312.3, 312.9, 17.5, 17.6, 15.2, 126),
      ("HP 305 x 149", 318.5, 316, 20.6, 20.7, 15.2, 149), ("HP 305 x 180", 326.7, 319.7, 24.8, 24.8, 15.2, 180),
      ("HP 305 x 186", 328.3, 320.9, 25.5, 25.6, 15.2, 186), ("HP 305 x 223", 337.9, 325.7, 30.3, 30.4, 15.2, 223),
      ("HP 320 x 88", 303, 304, 12, 12, 27, 88), ("HP 320 x 103", 307, 306, 14, 14, 27, 103),
      ("HP 320 x 117", 311, 308, 16, 16, 27, 117), ("HP 320 x 147", 319, 312, 20, 20, 27, 147),
      ("HP 320 x 184", 329, 317, 25, 25, 27, 184), ("HP 400 x 122", 348, 390, 14, 14, 15, 122),
      ("HP 400 x 140", 352, 392, 16, 16, 15, 140), ("HP 400 x 158", 356, 394, 18, 18, 15, 158),
      ("HP 400 x 176", 360, 396, 20, 20, 15, 176), ("HP 400 x 194", 364, 398, 22, 22, 15, 194),
      ("HP 400 x 213", 368, 400, 24, 24, 15, 213), ("HP 400 x 231", 372, 402, 26, 26, 15, 231)]
# I sections with tapered flanges (DIN 1025-1): designation, h, b, tw, tf, r1, r2, mass.
IPN = [("IPN 80", 80, 42, 3.9, 5.9, 3.9, 2.3, 5.94), ("IPN 100", 100, 50, 4.5, 6.8, 4.5, 2.7, 8.34),
       ("IPN 120", 120, 58, 5.1, 7.7, 5.1, 3.1, 11.1), ("IPN 140", 140, 66, 5.7, 8.6, 5.7, 3.4, 14.3),
       ("IPN 160", 160, 74, 6.3, 9.5, 6.3, 3.8, 17.9), ("IPN 180", 180, 82, 6.9, 10.4, 6.9, 4.1, 21.9),
       ("IPN 200", 200, 90, 7.5, 11.3, 7.5, 4.5, 26.2), ("IPN 220", 220, 98, 8.1, 12.2, 8.1, 4.9, 31.1),
       ("IPN 240", 240, 106, 8.7, 13.1, 8.7, 5.2, 36.2), ("IPN 260", 260, 113, 9.4, 14.1, 9.4, 5.6, 41.9),
       ("IPN 280", 280, 119, 10.1, 15.2, 10.1, 6.1, 47.9), ("IPN 300", 300, 125, 10.8, 16.2, 10.8, 6.5, 54.2),
       ("IPN 320", 320, 131, 11.5, 17.3, 11.5, 6.9, 61.0), ("IPN 340", 340, 137, 12.2, 18.3, 12.2, 7.3, 68.0),
       ("IPN 360", 360, 143, 13.0, 19.5, 13.0, 7.8, 76.1), ("IPN 380", 380, 149, 13.7, 20.5, 13.7, 8.2, 84.0),
       ("IPN 400", 400, 155, 14.4, 21.6, 14.4, 8.6, 92.4), ("IPN 450", 450, 170, 16.2, 24.3, 16.2, 9.7, 115),
       ("IPN 500", 500, 185, 18.0, 27.0, 18.0, 10.8, 141), ("IPN 550", 550, 200, 19.0, 30.0, 19.0, 11.9, 166),
       ("IPN 600", 600, 215, 21.6, 32.4, 21.6, 13.0, 199)]
# Channels with tapered flanges (DIN 1026-1): designation, h, b, tw, tf, r1, r2, mass.
UPN = [("UPN 50", 50, 38, 5, 7, 7, 3.5, 5.59), ("UPN 65", 65, 42, 5.5, 7.5, 7.5, 4, 7.09),
       ("UPN 80", 80, 45, 6, 8, 8, 4, 8.64), ("UPN 100", 100, 50, 6, 8.5, 8.5, 4.5, 10.6),
       ("UPN 120", 120, 55, 7, 9, 9, 4.5, 13.4), ("UPN 140", 140, 60, 7, 10, 10, 5, 16.0),
       ("UPN 160", 160, 65, 7.5, 10.5, 10.5, 5.5, 18.8), ("UPN 180", 180, 70, 8, 11, 11, 5.5, 22.0),
       ("UPN 200", 200, 75, 8.5, 11.5, 11.5, 6, 25.3), ("UPN 220", 220, 80, 9, 12.5, 12.5, 6.5, 29.4),
       ("UPN 240", 240, 85, 9.5, 13, 13, 6.5, 33.2), ("UPN 260", 260, 90, 10, 14, 14, 7, 37.9),
       ("UPN 280", 280, 95, 10, 15, 15, 7.5, 41.8), ("UPN 300", 300, 100, 10, 16, 16, 8, 46.2),
       ("UPN 320", 320, 100, 14, 17.5, 17.5, 8.75, 59.5), ("UPN 350", 350, 100, 14, 16, 16, 8, 60.6),
       ("UPN 380", 380, 102, 13.5, 16, 16, 8, 63.1), ("UPN 400", 400, 110, 14, 18, 18, 9, 71.8)]
# Channels with parallel flanges: designation, h, b, tw, tf, r, mass.
UPE = [("UPE 80", 80, 50, 4.0, 7.0, 10, 7.90), ("UPE 100", 100, 55, 4.5, 7.5, 10, 9.82),
       ("UPE 120", 120, 60, 5.0, 8.0, 12, 12.1), ("UPE 140", 140, 65, 5.0, 9.0, 12, 14.5),
       ("UPE 160", 160, 70, 5.5, 9.5, 12, 17.0), ("UPE 180", 180, 75, 5.5, 10.5, 12, 19.7),
       ("UPE 200", 200, 80, 6.0, 11.0, 13, 22.8), ("UPE 220", 220, 85, 6.5, 12.0, 13, 26.6),
       ("UPE 240", 240, 90, 7.0, 12.5, 15, 30.2), ("UPE 270", 270, 95, 7.5, 13.5, 15, 35.2),
       ("UPE 300", 300, 100, 9.5, 15.0, 15, 44.4), ("UPE 330", 330, 105, 11.0, 16.0, 18, 53.2),
       ("UPE 360", 360, 110, 12.0, 17.0, 18, 61.2), ("UPE 400", 400, 115, 13.5, 18.0, 18, 72.2)]
UAP = [("UAP 80", 80, 45, 5.0, 8.0, 8, 8.38), ("UAP 100", 100, 50, 5.5, 8.5, 8.5, 10.5),
       ("UAP 130", 130, 55, 6.0, 9.5, 9.5, 13.7), ("UAP 150", 150, 65, 7.0, 10.25, 10.25, 17.9),
       ("UAP 175", 175, 70, 7.5, 10.75, 10.75, 21.2), ("UAP 200", 200, 75, 8.0, 11.5, 11.5, 25.1),
       ("UAP 220", 220, 80, 8.0, 12.5, 12.5, 28.5), ("UAP 250", 250, 85, 9.0, 13.5, 13.5, 34.4),
       ("UAP 300", 300, 100, 9.5, 16.0, 16.0, 46.0)]

# ---- table layouts (the columns the profile window converts by kind) -------------------

# Column key, header, unit, rounding: "dim" as given, "G" mass, 2/3/4/6 cm-based power,
# "i" length to 0.01 cm, "AL" surface per length.
I_COLUMNS = [("G", "G", "kg/m", "G"), ("h", "h", "mm", "dim"), ("b", "b", "mm", "dim"),
             ("tw", "tw", "mm", "dim"), ("tf", "tf", "mm", "dim"), ("A", "A", "mm2", 2),
             ("Iy", "Iy", "mm4", 4), ("Wely", "Wel.y", "mm3", 3), ("Wply", "Wpl.y", "mm3", 3),
             ("iy", "iy", "mm", "i"), ("Avz", "Avz", "mm2", 2), ("Iz", "Iz", "mm4", 4),
             ("Welz", "Wel.z", "mm3", 3), ("Wplz", "Wpl.z", "mm3", 3), ("iz", "iz", "mm", "i"),
             ("It", "It", "mm4", 4), ("Iw", "Iw", "mm6", 6)]
H_COLUMNS = [c for c in I_COLUMNS if c[0] != "Avz"]
UPN_COLUMNS = [("h", "h", "mm", "dim"), ("b", "b", "mm", "dim"), ("tw", "tw", "mm", "dim"),
               ("tf", "tf", "mm", "dim"), ("G", "G", "kg/m", "G"), ("A", "A", "mm2", 2),
               ("r", "r", "mm", "dim"), ("Iy", "Iy", "mm4", 4), ("Wely", "Wel.y", "mm3", 3),
               ("Wply", "Wpl.y", "mm3", 3), ("iy", "iy", "mm", "i"), ("Avz", "Avz", "mm2", 2),
               ("Iz", "Iz", "mm4", 4), ("Welz", "Wel.z", "mm3", 3), ("Wplz", "Wpl.z", "mm3", 3),
               ("iz", "iz", "mm", "i"), ("It", "It", "mm4", 4), ("Iw", "Iw", "mm6", 6),
               ("ys", "ys", "mm", "i")]
UPE_COLUMNS = [("h", "h", "mm", "dim"), ("b", "b", "mm", "dim"), ("tw", "tw", "mm", "dim"),
               ("tf", "tf", "mm", "dim"), ("G", "G", "kg/m", "G"), ("AL", "AL", "m2/m", "AL"),
               ("A", "A", "mm2", 2), ("r", "r", "mm", "dim"), ("Iy", "Iy", "mm4", 4),
               ("Wely", "Wel.y", "mm3", 3), ("Wply", "Wpl.y", "mm3", 3), ("iy", "iy", "mm", "i"),
               ("Iz", "Iz", "mm4", 4), ("Welz", "Wel.z", "mm3", 3), ("Wplz", "Wpl.z", "mm3", 3),
               ("iz", "iz", "mm", "i"), ("It", "It", "mm4", 4), ("Iw", "Iw", "mm6", 6),
               ("ys", "ys", "mm", "i"), ("ym", "ym", "mm", "i"), ("d", "d", "mm", "dim"),
               ("hi", "hi", "mm", "dim")]

def cell(value, rounding):
    if rounding == "dim":
        return num(value)
    if rounding == "G":
        return num(mass(value))
    if rounding == "i":
        return num(mm_of_cm_2dec(value))
    if rounding == "AL":
        return num(round(value, 3))
    return num(mm_of_cm(value, rounding))

def table(family, rows, columns):
    en = ["Profile"] + [c[1] for c in columns]
    cz = ["Profil"] + [c[1] for c in columns]
    units = [""] + [c[2] for c in columns]
    body = []
    for name, values in rows:
        body.append([name] + [cell(values[c[0]], c[3]) for c in columns])
    write(family + ".iPR", [cz, units] + body)
    write(family + ".iPRa", [en, units] + body)

def checked(name, values, standard_mass):
    computed = values["G"]
    assert abs(computed / standard_mass - 1) < 0.015, (name, computed, standard_mass)
    return name, values

def parallel_i(data):
    out = []
    for name, h, b, tw, tf, r, m in data:
        v = properties(i_section(h, b, tw, tf, r), "I", h, b, tw, tf, r)
        v.update(h=h, b=b, tw=tw, tf=tf, r=r)
        out.append(checked(name, v, m))
    return out

def tapered_i(data):
    out = []
    for name, h, b, tw, tf, r1, r2, m in data:
        pts = i_section(h, b, tw, tf, r1, slope=0.14, r2=r2, tf_at=b / 4)
        v = properties(pts, "I", h, b, tw, tf, r1, 0.14)
        v.update(h=h, b=b, tw=tw, tf=tf, r=r1)
        out.append(checked(name, v, m))
    return out

def channels(data, tapered):
    out = []
    for d in data:
        if tapered:
            name, h, b, tw, tf, r1, r2, m = d
            slope = 0.08 if h <= 300 else 0.05
        else:
            name, h, b, tw, tf, r1, m = d
            r2, slope = 0.0, 0.0
        v = properties(channel(h, b, tw, tf, r1, slope, r2), "U", h, b, tw, tf, r1, slope)
        v.update(h=h, b=b, tw=tw, tf=tf, r=r1, d=h - 2 * tf - 2 * r1, hi=h - 2 * tf)
        out.append(checked(name, v, m))
    return out

if __name__ == "__main__":
    for family, data in [("IPE", IPE), ("IPEA", IPEA), ("IPEO", IPEO)]:
        table(family, parallel_i(data), I_COLUMNS)
    table("IPN", tapered_i(IPN), I_COLUMNS)
    table("UAP", channels(UAP, False), I_COLUMNS)
    table("UPE", channels(UPE, False), UPE_COLUMNS)
    table("UPN", channels(UPN, True), UPN_COLUMNS)
    for family, data in [("HEB", HEB), ("HEA", HEA), ("HEM", HEM), ("HEAA", HEAA), ("HE", HE),
                         ("HL", HL), ("HD", HD), ("HP", HP)]:
        table(family, parallel_i(data), H_COLUMNS)
