"""The sixteen foods: fish, shellfish, frogs and crabs."""

import math

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks

# ------------------------------------------------------------------------------------------------
# Food items, facing left: fish A-D, shellfish A-D, frogs A-D, crabs A-D.
# ------------------------------------------------------------------------------------------------

FISH = {
    "fishA": dict(size=(0.7, 0.4), body="#5aa6dc", belly="#dff1fb", fin="#3f86c0", fat=0.34,
                  look="spots"),
    "fishB": dict(size=(0.7, 0.4), body="#f5a63a", belly="#ffe2a8", fin="#e07f20", fat=0.42,
                  look="bands"),
    "fishC": dict(size=(0.75, 0.42), body="#ee6b80", belly="#ffd6dc", fin="#d44d66", fat=0.38,
                  look="speckles"),
    "fishD": dict(size=(0.9, 0.5), body="#f2c14e", belly="#fff3c4", fin="#e59a2a", fat=0.38,
                  look="golden"),
}


def fish(kind):
    f = FISH[kind]
    p = Pic(*f["size"])
    W, H = p.w, p.h
    x0, x1, cy, bh = 0.05 * W, 0.74 * W, 0.54 * H, f["fat"] * H
    sw = 2.0
    fin_h = 1.9 if f["look"] == "speckles" else 1.5
    p.add(path(f"M{num(0.3 * W)},{num(cy - bh * 0.85)} Q{num(0.42 * W)},{num(cy - bh * fin_h)} "
               f"{num(0.58 * W)},{num(cy - bh * 0.75)} Z", f["fin"], sw=sw))
    p.add(path(f"M{num(x1 - 0.04 * W)},{num(cy)} L{num(0.97 * W)},{num(cy - 0.34 * H)} "
               f"Q{num(0.88 * W)},{num(cy)} {num(0.97 * W)},{num(cy + 0.34 * H)} Z", f["fin"],
               sw=sw))
    body = (f"M{num(x0)},{num(cy)} C{num(x0 + 0.08 * W)},{num(cy - bh * 1.15)} "
            f"{num(x1 - 0.22 * W)},{num(cy - bh * 1.1)} {num(x1)},{num(cy)} "
            f"C{num(x1 - 0.22 * W)},{num(cy + bh * 1.1)} {num(x0 + 0.08 * W)},"
            f"{num(cy + bh * 1.15)} {num(x0)},{num(cy)} Z")
    p.add(path(body, f["body"], sw=sw))
    p.add(ellipse(0.4 * W, cy + bh * 0.42, 0.22 * W, bh * 0.36, f["belly"], stroke=None))
    look = f["look"]
    if look == "spots":
        for i in range(3):
            p.add(circle((0.36 + 0.1 * i) * W, cy - bh * 0.45, 0.035 * H * 2, "#3f7fb5",
                         stroke=None))
    elif look == "bands":
        for x in (0.36, 0.54):
            p.add(ellipse(x * W, cy, 0.035 * W, bh * (0.82 if x < 0.5 else 0.62), WHITE,
                          stroke=OUT, sw=1.4))
    elif look == "speckles":
        for i, (dx, dy) in enumerate([(0.32, -0.4), (0.42, -0.1), (0.5, -0.5), (0.58, -0.15),
                                      (0.38, -0.65), (0.62, -0.4)]):
            p.add(circle(dx * W, cy + dy * bh, 1.4 + (i % 2) * 0.5, WHITE, stroke=None,
                         fill_opacity=0.85))
    elif look == "golden":
        for row, yy in enumerate((-0.35, 0.05)):
            for i in range(4):
                x = (0.33 + 0.09 * i + 0.045 * row) * W
                y = cy + yy * bh
                p.add(line(f"M{num(x - 3.5)},{num(y)} Q{num(x)},{num(y + 4.5)} "
                           f"{num(x + 3.5)},{num(y)}", "#d29a28", 1.3))
        p.add(line(f"M{num(x0 + 3)},{num(cy + 3)} Q{num(x0 - 2)},{num(cy + 10)} {num(x0 + 4)},"
                   f"{num(cy + 15)}", OUT, 1.3),
              sparkle(0.78 * W, 0.13 * H, 5, WHITE, sw=1.1), sparkle(0.12 * W, 0.16 * H, 3.5,
                                                                     WHITE, sw=1.0))
    p.add(line(f"M{num(0.25 * W)},{num(cy - bh * 0.5)} Q{num(0.29 * W)},{num(cy)} "
               f"{num(0.25 * W)},{num(cy + bh * 0.5)}", darker(f["body"], 0.3), 1.4))
    er = 0.1 * H if H < 45 else 4.2
    p.add(circle(0.15 * W, cy - 0.09 * H, er + 1.2, WHITE, stroke=None),
          eye(0.15 * W, cy - 0.09 * H, er), blush(0.17 * W, cy + 0.12 * H, 2.6, 1.6, 0.6))
    p.add(line(f"M{num(x0 + 2.5)},{num(cy + 2.5)} Q{num(x0 + 4.5)},{num(cy + 4)} {num(x0 + 6.5)},"
               f"{num(cy + 2.5)}", EYE, 1.2))
    p.add(shine(0.42 * W, cy - bh * 0.72, 0.12 * W, bh * 0.14, opacity=0.4))
    return p


def tiny_face(cx, cy, gap=5, r=1.8):
    return [eye(cx - gap, cy, r), eye(cx + gap, cy, r),
            line(f"M{num(cx - 1.8)},{num(cy + 2.5)} Q{num(cx)},{num(cy + 4.2)} "
                 f"{num(cx + 1.8)},{num(cy + 2.5)}", EYE, 1.1),
            blush(cx - gap - 2.2, cy + 3, 2, 1.2, 0.6), blush(cx + gap + 2.2, cy + 3, 2, 1.2, 0.6)]


def shell(kind):
    p = Pic(*((0.55, 0.45) if kind == "kaiD" else (0.5, 0.4)))
    sw = 2.0
    if kind == "kaiA":  # scallop
        c, rib = "#f6a58e", "#e07d66"
        p.add(shadow(25, 36.5, 16, 2.5))
        p.add(rect(18, 30, 14, 7, c, rx=2, sw=sw))
        p.add(path("M25,35 L5.5,17 Q6,6 14,6 Q17,2.5 21,4 Q25,1.5 29,4 Q33,2.5 36,6 "
                   "Q44,6 44.5,17 Z", c, sw=sw))
        for x in (10, 16.5, 25, 33.5, 40):
            p.add(line(f"M25,33 L{x},{7 if 12 < x < 38 else 13}", rib, 1.3))
        p.add(shine(17, 9, 4, 1.8, -25, 0.45), tiny_face(25, 20, 5, 1.7))
    elif kind == "kaiB":  # clam
        c, band = "#c3b0dd", "#a08bc4"
        p.add(shadow(25, 36, 19, 2.5))
        p.add(path("M25,6 C39,6 46.5,21 45,29 C43.5,36 6.5,36 5,29 C3.5,21 11,6 25,6 Z", c, sw=sw))
        for k in (0.45, 0.7):
            p.add(line(f"M{num(25 - 20 * k)},{num(34 - 25 * k)} Q25,{num(34 - 33 * k)} "
                       f"{num(25 + 20 * k)},{num(34 - 25 * k)}", band, 2.2))
        p.add(line("M7,31 Q25,35 43,31", darker(c, 0.3), 1.3), shine(19, 11, 4, 1.8, -20, 0.5),
              tiny_face(25, 24, 5, 1.7))
    elif kind == "kaiC":  # turban shell with spikes
        c, dark = "#7fae9a", "#5b8a78"
        p.add(shadow(25, 36.5, 18, 2.5))
        for a in (-150, -110, -70, -30, 10):
            r = math.radians(a)
            bx, by = 24 + 13 * math.cos(r), 21 + 13 * math.sin(r)
            tx, ty = 24 + 19 * math.cos(r), 21 + 19 * math.sin(r)
            side = math.radians(a + 90)
            p.add(polygon([(bx + 3.5 * math.cos(side), by + 3.5 * math.sin(side)), (tx, ty),
                           (bx - 3.5 * math.cos(side), by - 3.5 * math.sin(side))], dark, sw=1.6))
        p.add(circle(24, 21, 14, c, sw=sw))
        p.add(line("M24,21 m-3,0 a3,3 0 1,1 6,0 a6,6 0 1,1 -12,0 a9,9 0 1,1 18,0", dark, 1.6))
        p.add(ellipse(12, 31, 7.5, 5, "#f3e1c4", sw=sw), shine(19, 11, 3.5, 1.6, -30, 0.5))
        p.add(eye(9.5, 30.5, 1.6), eye(15, 30.5, 1.6), blush(12, 33.5, 2, 1, 0.6))
    else:  # kaiD: an open oyster with its pearl
        c, inner = "#cfe3ee", "#f3f8fc"
        p.add(shadow(27.5, 41, 22, 3))
        p.add(path("M8,22 C6,6 44,2 48,16 C40,12 18,12 8,22 Z", darker(c, 0.12), sw=sw))
        p.add(path("M4,26 C4,42 51,42 51,26 C42,20 14,20 4,26 Z", c, sw=sw))
        p.add(ellipse(27.5, 27, 19, 5.5, inner, stroke=None))
        for x in (14, 22, 33, 41):
            p.add(line(f"M{x},{34 if 18 < x < 37 else 32} L{x + (27.5 - x) * 0.15},38",
                       darker(c, 0.2), 1.2))
        p.add(circle(27.5, 24, 7.5, "#fff6fb", stroke="#b9a7c2", sw=1.6),
              circle(25, 21.5, 2.2, WHITE, stroke=None), sparkle(41, 9, 5, WHITE, sw=1.2),
              sparkle(10, 10, 3.5, GOLD, sw=1.0), tiny_face(27.5, 33.5, 5, 1.6))
    return p


FROGS = {
    "FrogA": dict(body="#86c86a", belly="#e2f3bd", extra=None),
    "FrogB": dict(body="#f4d35e", belly="#fff3c4", extra="cheeks"),
    "FrogC": dict(body="#6eb6ea", belly="#dff0fb", extra="spots"),
    "FrogD": dict(body="#f08a8a", belly="#ffe4d8", extra="lily"),
}


def frog(kind):
    f = FROGS[kind]
    big = kind == "FrogD"
    p = Pic(*((0.6, 0.55) if big else (0.55, 0.5)))
    W, H = p.w, p.h
    cx = W / 2
    c, d = f["body"], darker(f["body"], 0.2)
    top = 3 if not big else 6
    if f["extra"] == "lily":
        p.add(path(f"M{num(cx)},{H - 8} L6,{H - 10} C2,{H - 2} {W - 2},{H - 1} {W - 4},{H - 9} Z",
                   "#5fae55", sw=2))
        p.add(ellipse(cx, H - 8.5, cx - 4, 4.5, LEAF, stroke=None, fill_opacity=0.6))
        p.add(line(f"M{num(cx)},{H - 8} L{num(cx + 12)},{H - 4}", LEAF_DARK, 1.2))
    else:
        p.add(shadow(cx, H - 3, cx - 6, 3))
    base = H - (12 if big else 6)
    p.add(ellipse(cx - 17, base - 4, 9, 6.5, c), ellipse(cx + 17, base - 4, 9, 6.5, c))
    p.add(ellipse(cx, base - 13, 17, 13, c))
    p.add(ellipse(cx, base - 10, 10.5, 8.5, f["belly"], stroke=None))
    p.add(ellipse(cx - 8, base - 1, 5.5, 3.2, d), ellipse(cx + 8, base - 1, 5.5, 3.2, d))
    hy = top + 19
    p.add(circle(cx - 11, top + 9, 7.2, c), circle(cx + 11, top + 9, 7.2, c))
    p.add(ellipse(cx, hy, 19, 11.5, c))
    p.add(ellipse(cx, hy - 2, 17.5, 9.5, c, stroke=None))  # hides the eye bumps' lower outline
    for sx in (-11, 11):
        p.add(circle(cx + sx, top + 9, 5, WHITE, stroke=None),
              circle(cx + sx + 0.5, top + 9.5, 3, EYE, stroke=None),
              circle(cx + sx - 0.5, top + 8.3, 1.1, WHITE, stroke=None))
    p.add(line(f"M{num(cx - 9)},{hy + 3} Q{num(cx)},{hy + 9} {num(cx + 9)},{hy + 3}", EYE, 1.5))
    if f["extra"] == "cheeks":
        p.add(circle(cx - 13, hy + 4, 3.4, "#f59a3c", stroke=None),
              circle(cx + 13, hy + 4, 3.4, "#f59a3c", stroke=None))
    else:
        p.add(blush(cx - 13, hy + 4, 3.2, 2, 0.65), blush(cx + 13, hy + 4, 3.2, 2, 0.65))
    if f["extra"] == "spots":
        for x, y, r in ((-12, 31, 2.4), (12, 30, 2.2), (-5, hy - 5, 1.8), (6, hy - 6, 1.5),
                        (-17, 38, 1.8), (17, 38, 2)):
            p.add(circle(cx + x, y, r, "#2f4f8a", stroke=None))
    if f["extra"] == "lily":
        p.add(group([circle(cx + 7 + 3.2 * math.cos(math.radians(a)),
                            top + 1.5 + 3.2 * math.sin(math.radians(a)), 2.6, WHITE, sw=1.2)
                     for a in range(-90, 270, 72)]),
              circle(cx + 7, top + 1.5, 1.8, GOLD, stroke=None))
    p.add(shine(cx - 10, hy - 7, 5, 2, -20, 0.4))
    return p


CRABS = {
    "crabA": dict(body="#e8584a", extra=None),
    "crabB": dict(body="#f49a3c", extra="dots"),
    "crabC": dict(body="#5aa0d8", extra=None),
    "crabD": dict(body="#9a6ad0", extra="king"),
}


def crab(kind):
    f = CRABS[kind]
    big = kind == "crabD"
    p = Pic(*((0.75, 0.55) if big else (0.6, 0.45)))
    W, H = p.w, p.h
    cx, c = W / 2, f["body"]
    d = darker(c, 0.22)
    k = 1.25 if big else 1.0
    by = H - 15 * k
    p.add(shadow(cx, H - 3, W * 0.38, 3))
    for side in (-1, 1):
        for i in range(3):
            x0 = cx + side * (9 + 4 * i) * k
            x1 = cx + side * (17 + 5 * i) * k
            p.add(tube(f"M{num(x0)},{num(by + 2)} L{num(x1)},{num(by + 4 * k)} "
                       f"L{num(x1 + side * 2.5 * k)},{num(H - 3 - i * 0.5)}", 2.6 * k, d, sw=1.5))
        # Arm and pincer.
        ax = cx + side * 14 * k
        px = cx + side * (W / 2 - 10 * k)
        py = 12 * k
        p.add(tube(f"M{num(ax)},{num(by - 3)} Q{num(px)},{num(by - 2)} {num(px)},{num(py + 5)}",
                   3.6 * k, d, sw=1.6))
        p.add(ellipse(px + side * 0.5, py + 1.5, 6.4 * k, 7.6 * k, c, sw=1.8,
                      rot=-20 * side if not big else -15 * side),
              ellipse(px - side * 4.5 * k, py - 3.5 * k, 2.6 * k, 5 * k, c, sw=1.8, rot=35 * side),
              shine(px - side * 1.5, py - 1, 1.8 * k, 2.8 * k, opacity=0.45))
    # Eyes on stalks.
    for side in (-1, 1):
        p.add(tube(f"M{num(cx + side * 5 * k)},{num(by - 6 * k)} L{num(cx + side * 6 * k)},"
                   f"{num(by - 13 * k)}", 2.2, d, sw=1.4),
              circle(cx + side * 6 * k, by - 14.5 * k, 3.6 * k, WHITE, sw=1.6),
              circle(cx + side * 6 * k + 0.4, by - 14 * k, 2 * k, EYE, stroke=None))
    p.add(ellipse(cx, by, 17 * k, 11 * k, c, sw=2))
    if f["extra"] == "king":
        p.add(polygon([(cx - 15, by - 6), (cx - 10, by - 14), (cx - 5, by - 9), (cx, by - 16),
                       (cx + 5, by - 9), (cx + 10, by - 14), (cx + 15, by - 6)], c, sw=1.8))
        p.add(ellipse(cx, by, 16.5 * k, 10 * k, c, stroke=None))
        for x in (-8, 0, 8):
            p.add(circle(cx + x, by - 5.5, 1.6, lighter(c, 0.5), stroke=None))
    if f["extra"] == "dots":
        for x, y in ((-9, -4), (8, -5), (-2, -7), (11, 1), (-12, 2)):
            p.add(circle(cx + x, by + y, 1.6, "#fff1d6", stroke=None))
    p.add(line(f"M{num(cx - 4)},{num(by + 2)} Q{num(cx)},{num(by + 5.5)} {num(cx + 4)},"
               f"{num(by + 2)}", EYE, 1.4),
          blush(cx - 9 * k, by + 2, 2.8, 1.7, 0.65), blush(cx + 9 * k, by + 2, 2.8, 1.7, 0.65),
          shine(cx - 6 * k, by - 5 * k, 5 * k, 2 * k, -10, 0.4))
    return p
