#!/usr/bin/env python3
"""Draws every picture the scenes ask for as a small flat SVG in assets/art/, from this one file.

Deterministic (no clock, no randomness), Python 3 standard library only. The hand-made title and
clearing pictures are never written. Usage: make_art.py [--out DIR] [--list]
"""

import argparse
import math
import sys
from pathlib import Path

HAND_MADE = {"bg_clearing", "title_bg_ja", "title_bg_en", "title_button"}

# One unit of a picture's viewBox is a hundredth of a world unit, so every picture is drawn at the
# same scale and a viewBox always has the aspect of the box the scene gives it.
SCALE = 100

OUT = "#5b3b26"  # the soft brown outline shared by everything
EYE = "#2b1a10"
WHITE = "#ffffff"
CREAM = "#f7ead2"
BLUSH = "#f48a8a"
HEART = "#ff6f91"
PINK = "#f6a5b5"
GOLD = "#ffd34d"
GOLD_DARK = "#e0a020"
LEAF = "#6cb85a"
LEAF_DARK = "#4f9a45"
WOOD = "#b07a48"
WOOD_DARK = "#8a5a32"
WOOD_END = "#e8c48e"
STONE = "#a9a9a2"
FLAME = "#ff8a3d"
FLAME_IN = "#ffd35a"
WATER_LINE = "#e8f7ff"
SW = 2.4  # outline width

# ------------------------------------------------------------------------------------------------
# SVG building blocks. SDL_image's renderer understands plain shapes, paths, transforms, opacity
# and gradients with percentage coordinates; no text, filters, masks or <use>.
# ------------------------------------------------------------------------------------------------


def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def attrs(kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, (int, float)) and not isinstance(value, bool):
            value = num(value)
        parts.append(f'{key}="{value}"')
    return " ".join(parts)


def el(tag, **kw):
    return f"<{tag} {attrs(kw)}/>"


def paint(fill, stroke, sw, kw):
    kw = dict(kw)
    kw.setdefault("fill", fill)
    if stroke:
        kw["stroke"] = stroke
        kw["stroke_width"] = sw
    return kw


def circle(cx, cy, r, fill, stroke=OUT, sw=SW, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **paint(fill, stroke, sw, kw))


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=SW, rot=None, **kw):
    if rot:
        kw["transform"] = f"rotate({num(rot)} {num(cx)} {num(cy)})"
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **paint(fill, stroke, sw, kw))


def rect(x, y, w, h, fill, rx=0, stroke=OUT, sw=SW, rot=None, **kw):
    if rot:
        kw["transform"] = f"rotate({num(rot)} {num(x + w / 2)} {num(y + h / 2)})"
    return el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **paint(fill, stroke, sw, kw))


def path(d, fill, stroke=OUT, sw=SW, **kw):
    return el("path", d=d, **paint(fill, stroke, sw, kw))


def line(d, color=OUT, width=SW, **kw):
    return el("path", d=d, fill="none", stroke=color, stroke_width=width, **kw)


def polygon(points, fill, stroke=OUT, sw=SW, **kw):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return el("polygon", points=pts, **paint(fill, stroke, sw, kw))


def group(items, **kw):
    return f"<g {attrs(kw)}>" + "".join(flatten(items)) + "</g>"


def flatten(items):
    for it in items:
        if isinstance(it, (list, tuple)):
            yield from flatten(it)
        elif it:
            yield it


def mix(a, b, t):
    """Colour a moved a fraction t of the way to colour b."""
    ca = [int(a[i : i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def darker(c, t=0.25):
    return mix(c, "#2a1808", t)


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def tube(d, width, fill, stroke=OUT, sw=SW):
    """A limb or stick: a thick stroke over a slightly thicker outline stroke."""
    return [line(d, stroke, width + 2 * sw), line(d, fill, width)]


def blob(shapes, fill, stroke=OUT, sw=SW):
    """Several circles/ellipses merged into one outlined shape (hair, clouds, bushes)."""
    def draw(s, st, w):
        if len(s) == 3:
            return circle(*s, fill, stroke=st, sw=w)
        return ellipse(*s, fill, stroke=st, sw=w)

    return [draw(s, stroke, sw * 2) for s in shapes] + [draw(s, None, 0) for s in shapes]


def shadow(cx, cy, rx, ry, opacity=0.16):
    return ellipse(cx, cy, rx, ry, "#000000", stroke=None, fill_opacity=opacity)


def shine(cx, cy, rx, ry, rot=None, opacity=0.35):
    return ellipse(cx, cy, rx, ry, WHITE, stroke=None, rot=rot, fill_opacity=opacity)


def eye(x, y, r=3.4):
    return [circle(x, y, r, EYE, stroke=None),
            circle(x - r * 0.32, y - r * 0.36, r * 0.4, WHITE, stroke=None)]


def happy_eye(x, y, w=4.0, width=2.2):
    return line(f"M{num(x - w)},{num(y + w * 0.3)} Q{num(x)},{num(y - w * 1.1)} "
                f"{num(x + w)},{num(y + w * 0.3)}", EYE, width)


def blush(x, y, rx=3.6, ry=2.2, opacity=0.55):
    return ellipse(x, y, rx, ry, BLUSH, stroke=None, fill_opacity=opacity)


def heart(cx, cy, s, fill=HEART, sw=SW * 0.8):
    d = (f"M{num(cx)},{num(cy + s * 0.9)} "
         f"C{num(cx - s * 1.25)},{num(cy + s * 0.05)} {num(cx - s * 0.9)},{num(cy - s * 1.0)} "
         f"{num(cx)},{num(cy - s * 0.38)} "
         f"C{num(cx + s * 0.9)},{num(cy - s * 1.0)} {num(cx + s * 1.25)},{num(cy + s * 0.05)} "
         f"{num(cx)},{num(cy + s * 0.9)} Z")
    return [path(d, fill, sw=sw), shine(cx - s * 0.42, cy - s * 0.32, s * 0.2, s * 0.13, -35, 0.6)]


def sparkle(cx, cy, r, fill=GOLD, stroke=OUT, sw=SW * 0.7):
    k = r * 0.22
    d = (f"M{num(cx)},{num(cy - r)} Q{num(cx + k)},{num(cy - k)} {num(cx + r)},{num(cy)} "
         f"Q{num(cx + k)},{num(cy + k)} {num(cx)},{num(cy + r)} "
         f"Q{num(cx - k)},{num(cy + k)} {num(cx - r)},{num(cy)} "
         f"Q{num(cx - k)},{num(cy - k)} {num(cx)},{num(cy - r)} Z")
    return path(d, fill, stroke=stroke, sw=sw)


def star_points(cx, cy, outer, inner, n=5, turn=-90, squash=1.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * squash * math.sin(a)))
    return pts


def ripple(cx, cy, rx, ry=None):
    ry = ry or rx * 0.28
    return [ellipse(cx, cy, rx, ry, "#ffffff", stroke=WATER_LINE, sw=SW, fill_opacity=0.25),
            ellipse(cx, cy, rx * 0.72, ry * 0.62, "none", stroke=WATER_LINE, sw=SW * 0.6,
                    stroke_opacity=0.8)]


class Pic:
    def __init__(self, w, h):
        self.w, self.h = round(w * SCALE), round(h * SCALE)
        self.items = []
        self.defs = []

    def add(self, *items):
        self.items.extend(flatten(items))
        return self

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n')
        defs = ("<defs>" + "".join(self.defs) + "</defs>\n") if self.defs else ""
        body = "\n".join(self.items)
        return (head + defs + '<g stroke-linejoin="round" stroke-linecap="round">\n' + body +
                "\n</g>\n</svg>\n")


def linear_gradient(ident, stops, vertical=True):
    end = 'x2="0%" y2="100%"' if vertical else 'x2="100%" y2="0%"'
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{ident}" x1="0%" y1="0%" {end}>{s}</linearGradient>'


# ------------------------------------------------------------------------------------------------
# Otters: one drawing, sixteen kinds told apart by fur and one feature each. They face left (the
# game flips them to walk right). Box 0.95 x 0.8.
# ------------------------------------------------------------------------------------------------

OTTERS = {
    "ken": dict(fur="#a0683f", feature="bandana"),
    "maegami": dict(fur="#b88455", feature="fringe"),
    "fuziko": dict(fur="#c99670", feature="ribbon"),
    "futoshi": dict(fur="#9c6b45", feature="chubby"),
    "hakase": dict(fur="#9f9283", feature="professor"),
    "tarako": dict(fur="#b86a4a", feature="lips"),
    "ginji": dict(fur="#a9abb5", feature="headband"),
    "tarou": dict(fur="#8e5b36", feature="straw_hat"),
    "kinniku": dict(fur="#7a4a2c", feature="muscles"),
    "gurasan": dict(fur="#6d5647", feature="sunglasses"),
    "tatsuya": dict(fur="#a87a4e", feature="cap"),
    "rika": dict(fur="#d8ad80", feature="flower"),
    "arisa": dict(fur="#c38a74", feature="crown"),
    "afuro": dict(fur="#95643f", feature="afro"),
    "tosizou": dict(fur="#5c4536", feature="topknot"),
    "youkai": dict(fur="#ebe8f7", feature="ghost"),
}


def otter(kind, touched):
    look = OTTERS[kind]
    fur, feature = look["fur"], look["feature"]
    out = "#7d72a8" if feature == "ghost" else OUT
    paw = darker(fur, 0.2)
    belly = "#fbf8ff" if feature == "ghost" else CREAM
    chubby = feature == "chubby"
    p = Pic(0.95, 0.8)
    s = lambda *a, **k: dict(stroke=out, **k)  # noqa: E731

    p.add(shadow(50, 75, 36, 4.5))
    if feature == "ghost":
        # A wandering soul-flame keeps it company.
        p.add(path("M82,10 C90,14 92,22 86,27 C80,30 74,26 76,19 C77,15 80,14 82,10 Z", "#bfe3ff",
                   stroke="#7fb4e0", sw=1.8),
              ellipse(83, 22, 3, 3.6, WHITE, stroke=None, fill_opacity=0.8))
    if feature == "headband":
        p.add(path("M50,24 C58,18 64,20 66,16 C64,24 58,27 50,28 Z", WHITE, stroke=out),
              path("M50,27 C58,28 62,32 66,31 C62,35 56,33 50,30 Z", WHITE, stroke=out))

    # Tail, back paws, body and belly.
    p.add(path("M72,44 C84,46 90,44 94,37 C96,48 89,59 72,62 Z", fur, **s()))
    bx, by, brx, bry = (58, 49, 34, 26) if chubby else (57, 52, 27, 17)
    p.add(ellipse(bx + 12, 70, 5.5, 4.5, paw, **s()), ellipse(bx + 20, 68, 5, 4.5, paw, **s()))
    p.add(ellipse(bx, by, brx, bry, fur, **s()))
    p.add(ellipse(bx - 6, by + bry * 0.3, brx * 0.6, bry * 0.58, belly, stroke=None))
    if chubby:  # a round tummy with a belly button
        p.add(line(f"M{bx - 6},{by + 10} q1.5,1.5 0,3", darker(CREAM, 0.35), 1.4))
    if feature == "muscles":
        # Abs on the belly and a proudly flexed arm behind the head.
        for yy in (54, 59, 64):
            p.add(line(f"M44,{yy} Q47,{yy + 1.5} 50,{yy}", darker(CREAM, 0.35), 1.4),
                  line(f"M53,{yy} Q56,{yy + 1.5} 59,{yy}", darker(CREAM, 0.35), 1.4))
        arm = lighter(fur, 0.18)
        p.add(tube("M48,48 L64,40", 10, arm), tube("M64,40 L60,24", 9, arm),
              circle(58, 37.5, 7.5, arm, **s()), circle(60, 21, 6, paw, **s()),
              shine(56, 34.5, 3.4, 2, -30, 0.5))
    p.add(ellipse(38, 70, 5.5, 4.5, paw, **s()), ellipse(48, 71, 5.5, 4.5, paw, **s()))

    # Head.
    hx, hy, hr = (30, 37, 21.5) if chubby else (30, 37, 21)
    p.add(circle(10.5, 26, 4.6, fur, **s()), circle(49.5, 26, 4.6, fur, **s()),
          circle(10.5, 26.5, 2.2, paw, stroke=None), circle(49.5, 26.5, 2.2, paw, stroke=None))
    p.add(ellipse(hx, hy, hr + (2.5 if chubby else 1), hr - 1, fur, **s()))
    p.add(ellipse(30, 45.5, 11.5 if chubby else 11, 8, belly, stroke=None))
    if feature == "bandana":
        p.add(path("M13,50 Q30,61 47,50 L45,56 Q30,66 15,56 Z", "#d9453b", **s()),
              path("M24,59 L36,59 L30,67 Z", "#d9453b", **s()),
              circle(22, 56, 1.2, WHITE, stroke=None), circle(38, 56, 1.2, WHITE, stroke=None))

    # Face.
    ex1, ex2, ey = 21, 39, 34
    p.add(blush(15.5, 42.5, opacity=0.75 if touched else 0.4),
          blush(44.5, 42.5, opacity=0.75 if touched else 0.4))
    if touched:
        p.add(happy_eye(ex1, ey + 1), happy_eye(ex2, ey + 1))
    else:
        p.add(eye(ex1, ey), eye(ex2, ey))
    if feature == "ribbon":
        for x, sgn in ((ex1, -1), (ex2, 1)):
            p.add(line(f"M{x + 3.2 * sgn},{ey - 2} L{x + 5.8 * sgn},{ey - 4.5}", EYE, 1.3),
                  line(f"M{x + 3.6 * sgn},{ey} L{x + 6.4 * sgn},{ey - 1.2}", EYE, 1.3))
        p.add(circle(38, 48, 0.9, EYE, stroke=None))
    p.add(ellipse(30, 40.5, 4.2, 3, EYE, stroke=None),
          ellipse(29, 39.6, 1.4, 0.8, WHITE, stroke=None, fill_opacity=0.8))
    if feature == "lips":
        p.add(ellipse(30, 47, 7, 4.3, "#ee6f86", stroke=out, sw=1.8),
              line("M24.5,47 Q30,48.6 35.5,47", "#b8475c", 1.3),
              shine(27, 45.3, 2.2, 1, opacity=0.6))
    elif touched:
        p.add(path("M25.5,44.5 Q30,53 34.5,44.5 Z", "#6b2a2a", stroke=EYE, sw=1.2),
              ellipse(30, 48.6, 2.4, 1.5, "#ff8fa0", stroke=None))
    else:
        p.add(line("M26,44.6 Q28,47 30,44.6 Q32,47 34,44.6", EYE, 1.4))
    p.add(circle(23.5, 46.5, 0.8, darker(CREAM, 0.5), stroke=None),
          circle(36.5, 46.5, 0.8, darker(CREAM, 0.5), stroke=None))

    # Head features.
    if feature == "fringe":
        p.add(path("M9.5,31 C8,15 22,7 36,11 C47,14 53,23 50,31 C46,25 40,22 35,28 "
                   "C33,21 27,20 23,28 C21,22 14,23 9.5,31 Z", "#4a2e1c", **s()),
              shine(22, 14, 6, 2.2, -15, 0.3))
    elif feature == "ribbon":
        p.add(ellipse(38, 14, 7, 4.5, "#e84d6a", rot=-25, **s()),
              ellipse(51, 14, 7, 4.5, "#e84d6a", rot=25, **s()),
              circle(44.5, 15, 3.2, "#ff7a90", **s()))
    elif feature == "professor":
        p.add(circle(ex1, ey, 6.6, WHITE, stroke="#3a2a20", sw=1.8, fill_opacity=0.3),
              circle(ex2, ey, 6.6, WHITE, stroke="#3a2a20", sw=1.8, fill_opacity=0.3),
              line(f"M{ex1 + 6.6},{ey - 1} Q30,{ey - 3.5} {ex2 - 6.6},{ey - 1}", "#3a2a20", 1.8),
              rect(20, 13, 20, 6, "#34303a", rx=1.5, **s()),
              polygon([(8, 12), (30, 4), (52, 12), (30, 19)], "#3f3a46", **s()),
              line("M30,11 L44,14 L45,22", "#f4c542", 1.6), circle(45, 23, 1.8, "#f4c542",
                                                                    stroke=None))
    elif feature == "headband":
        p.add(path("M9.5,28 C18,21 42,21 50.5,28 L50,33 C42,27 18,27 10,33 Z", WHITE, **s()),
              circle(30, 25.4, 2.6, "#e0443a", stroke=None))
    elif feature == "straw_hat":
        p.add(ellipse(30, 19, 26, 6.5, "#f2cf6b", **s()),
              path("M17,19 C17,6 43,6 43,19 Z", "#f2cf6b", **s()),
              path("M17.6,15.5 Q30,19 42.4,15.5 L43,19 Q30,22 17,19 Z", "#d9453b", stroke=None),
              line("M10,19.5 Q30,24 50,19.5", darker("#f2cf6b", 0.3), 1.2))
    elif feature == "sunglasses":
        p.add(rect(12, 29, 15, 10, "#1e1e28", rx=4, **s(sw=1.8)),
              rect(33, 29, 15, 10, "#1e1e28", rx=4, **s(sw=1.8)),
              line("M27,32 Q30,30 33,32", "#1e1e28", 2),
              line("M15,36 L19,31", WHITE, 1.4, stroke_opacity=0.7),
              line("M36,36 L40,31", WHITE, 1.4, stroke_opacity=0.7))
    elif feature == "cap":
        p.add(path("M9,29 C9,9 51,9 51,29 Z", "#3f7fd0", **s()),
              path("M12,28 C4,27 -1,31 2,34 C7,36 14,33 17,29 Z", "#2f63a8", **s()),
              circle(30, 12, 2, "#2f63a8", stroke=None),
              line("M30,13 L30,28", darker("#3f7fd0", 0.2), 1.2), shine(40, 17, 4, 2, 20))
    elif feature == "flower":
        for i in range(5):
            a = math.radians(-90 + 72 * i)
            p.add(circle(45 + 4.6 * math.cos(a), 17 + 4.6 * math.sin(a), 3.6, "#ff9ec7",
                         **s(sw=1.6)))
        p.add(circle(45, 17, 2.6, GOLD, **s(sw=1.4)))
    elif feature == "crown":
        p.add(polygon([(18, 19), (19, 6), (25, 12), (30, 3), (35, 12), (41, 6), (42, 19)], GOLD,
                      **s()),
              circle(30, 14.5, 2, "#e8455a", stroke=None), circle(22, 15.5, 1.4, "#4aa3e8",
                                                                   stroke=None),
              circle(38, 15.5, 1.4, "#4aa3e8", stroke=None), shine(24, 9, 1.5, 3, 20, 0.5))
    elif feature == "afro":
        p.add(blob([(30, 13, 12.5), (17, 18.5, 9.5), (43, 18.5, 9.5), (22.5, 9, 8),
                    (37.5, 9, 8), (11, 26, 6), (49, 26, 6)], "#3b2416", stroke=out),
              shine(25, 8, 5, 2, -20, 0.22))
    elif feature == "topknot":
        p.add(ellipse(30, 20, 10, 4, lighter(fur, 0.3), stroke=None),
              tube("M40,19 C36,13 28,11 21,13", 6, "#241710"),
              rect(33, 11.5, 3.4, 7, WHITE, rx=1, rot=-30, stroke=None),
              line("M16,27 L25,29.5", EYE, 2.6), line("M44,27 L35,29.5", EYE, 2.6))
    elif feature == "muscles":
        p.add(line("M16,28.5 L25,29.5", EYE, 2.4), line("M44,28.5 L35,29.5", EYE, 2.4))
    elif feature == "ghost":
        p.add(polygon([(22, 17.5), (38, 17.5), (30, 27)], WHITE, **s(sw=1.8)),
              path("M15,20 Q30,13 45,20", "none", stroke=out, sw=1.5))

    if touched:
        p.add(heart(66, 12, 7), heart(81, 21, 5), heart(55, 4.5, 3.6, fill="#ff9ab4"))
    return p


# ------------------------------------------------------------------------------------------------
# The main otter at the water's edge, sitting up; four poses. Box 1.3 x 1.2.
# ------------------------------------------------------------------------------------------------

MAIN_FUR = "#9a6440"


def main_otter(pose):
    fur, paw = MAIN_FUR, darker(MAIN_FUR, 0.2)
    p = Pic(1.3, 1.2)
    p.add(shadow(66, 112, 44, 6))
    p.add(path("M86,101 C108,104 121,93 123,77 C124,69 116,68 114,75 C110,88 102,92 86,90 Z",
               fur))
    p.add(ellipse(65, 83, 32, 28, fur), ellipse(65, 89, 21, 18, CREAM, stroke=None))
    p.add(ellipse(49, 109, 10.5, 5.5, paw), ellipse(81, 109, 10.5, 5.5, paw))

    if pose == "fever":
        p.add(tube("M42,70 L22,34", 12, fur), tube("M88,70 L108,34", 12, fur),
              circle(21, 31, 7.5, paw), circle(109, 31, 7.5, paw))
    elif pose == "happy":
        p.add(tube("M42,70 L52,86", 12, fur), circle(54, 87, 7, paw),
              tube("M88,70 L106,42", 12, fur), circle(108, 38, 7.5, paw),
              line("M116,30 Q121,36 118,44", OUT, 1.8), line("M121,26 Q128,36 124,48", OUT, 1.8))
    elif pose == "hungry":
        p.add(tube("M42,68 L55,91", 12, fur), tube("M88,68 L75,91", 12, fur),
              circle(57, 92, 7, paw), circle(73, 92, 7, paw))
        for y in (80, 90):
            p.add(line(f"M18,{y} q3,-4 6,0 t6,0", OUT, 1.8))
    else:
        p.add(tube("M42,68 L54,83", 12, fur), tube("M88,68 L76,83", 12, fur),
              circle(55, 84, 7, paw), circle(75, 84, 7, paw))

    # Head.
    droop = pose == "hungry"
    if droop:
        p.add(ellipse(36, 36, 6.5, 5, fur, rot=-35), ellipse(94, 36, 6.5, 5, fur, rot=35))
    else:
        p.add(circle(37, 30, 6, fur), circle(93, 30, 6, fur),
              circle(37, 30.5, 3, paw, stroke=None), circle(93, 30.5, 3, paw, stroke=None))
    p.add(ellipse(65, 46, 30, 26, fur))
    p.add(ellipse(65, 57, 15, 10.5, CREAM, stroke=None))
    if pose == "fever":
        p.add(path("M37.5,37 C48,30 82,30 92.5,37 L92,43 C82,36 48,36 38,43 Z", "#e0443a"),
              path("M91,38 C100,32 104,34 110,30 C106,38 100,41 92,42 Z", "#e0443a"),
              circle(65, 35.5, 2.8, WHITE, stroke=None))

    ex1, ex2, ey = 53, 77, 44
    strong = pose in ("happy", "fever")
    cheek = 0.8 if strong else 0.45
    p.add(blush(46, 55, 5, 3, cheek), blush(84, 55, 5, 3, cheek))
    if pose == "happy":
        p.add(happy_eye(ex1, ey + 1, 5, 2.6), happy_eye(ex2, ey + 1, 5, 2.6))
    elif pose == "hungry":
        p.add(line(f"M{ex1 - 4.5},{ey + 1} Q{ex1},{ey + 4} {ex1 + 4.5},{ey + 1}", EYE, 2.4),
              line(f"M{ex2 - 4.5},{ey + 1} Q{ex2},{ey + 4} {ex2 + 4.5},{ey + 1}", EYE, 2.4),
              line(f"M{ex1 - 5},{ey - 5} L{ex1 + 4},{ey - 8}", EYE, 1.8),
              line(f"M{ex2 + 5},{ey - 5} L{ex2 - 4},{ey - 8}", EYE, 1.8))
    elif pose == "fever":
        for x in (ex1, ex2):
            p.add(circle(x, ey, 5.2, EYE, stroke=None), sparkle(x - 1.5, ey - 1.5, 3, WHITE,
                                                                 stroke=None),
                  circle(x + 2, ey + 2, 1, WHITE, stroke=None))
    else:
        p.add(eye(ex1, ey, 4.6), eye(ex2, ey, 4.6))
    p.add(ellipse(65, 51, 5.5, 4, EYE, stroke=None),
          ellipse(63.5, 50, 1.8, 1, WHITE, stroke=None, fill_opacity=0.8))
    if pose in ("happy", "fever"):
        p.add(path("M58,56 Q65,70 72,56 Z", "#6b2a2a", stroke=EYE, sw=1.4),
              ellipse(65, 62.5, 3.6, 2.2, "#ff8fa0", stroke=None))
    elif pose == "hungry":
        p.add(line("M60,60 q2.5,-2 5,0 t5,0", EYE, 1.8))
    else:
        p.add(line("M58,56.5 Q61.5,60.5 65,56.5 Q68.5,60.5 72,56.5", EYE, 1.8))
    for x in (56, 74):
        p.add(circle(x, 59, 1, darker(CREAM, 0.5), stroke=None))
    p.add(line("M48,56 L38,54 M48,59.5 L39,61 M82,56 L92,54 M82,59.5 L91,61", OUT, 1.1))

    if pose == "hungry":
        p.add(path("M99,23 C96,29 96,33 99,34 C102,33 102,29 99,23 Z", "#9fd6ff", sw=1.6),
              circle(101, 6, 1.6, WHITE), circle(105, 12, 2.4, WHITE),
              ellipse(115, 18, 13, 11, WHITE, sw=1.8),
              # A fish bone in the thought bubble.
              line("M106,18 L122,18", OUT, 1.6),
              line("M110,14 L110,22 M114,13.5 L114,22.5 M118,14 L118,22", OUT, 1.4),
              polygon([(106, 18), (102, 14.5), (102, 21.5)], "none", sw=1.4),
              circle(124, 18, 2, "none", sw=1.4))
    elif pose == "fever":
        p.add(sparkle(12, 14, 8), sparkle(118, 12, 7), sparkle(8, 62, 6), sparkle(122, 60, 6),
              sparkle(32, 8, 4, WHITE), sparkle(98, 6, 4, WHITE))
    elif pose == "happy":
        p.add(heart(102, 14, 8), heart(24, 16, 6), heart(14, 38, 4, fill="#ff9ab4"))
    return p


# ------------------------------------------------------------------------------------------------
# Pop-ups: the point coin and the "new" badge in both languages.
# ------------------------------------------------------------------------------------------------


def point_icon():
    p = Pic(0.45, 0.45)
    p.add(circle(22.5, 23.5, 19.5, GOLD_DARK), circle(22.5, 21.5, 19, GOLD),
          circle(22.5, 21.5, 14.5, "none", stroke="#f0b428", sw=1.6),
          polygon(star_points(22.5, 22, 10, 4.4), "#fff2a8", stroke="#e8a61e", sw=1.5),
          shine(15, 12, 4, 2.2, -35, 0.7), sparkle(37, 7, 4.5, WHITE, sw=1.2))
    return p


# Letters as strokes: the renderer cannot draw <text>. Coordinates are for a 36-unit-tall line.
NEW_EN = ["M20,63 L20,27 L44,63 L44,27", "M76,27 L58,27 L58,63 L76,63 M58,45 L72,45",
          "M87,27 L95,63 L105,37 L115,63 L123,27", "M139,27 L139,51"]
NEW_JA = [
    # は
    "M12,29 C9,42 9,53 12,63", "M22,38 L38,38", "M31,28 L31,55 C31,63 21,64 21,58 "
    "C21,52 33,53 40,61",
    # っ (small)
    "M46,49 C52,45 59,45 60,51 C61,57 55,62 49,62",
    # け
    "M70,29 C67,42 67,53 70,63", "M78,39 L95,39", "M88,28 C90,43 88,55 80,64",
    # ん
    "M113,28 L101,63 C106,51 111,45 114,47 C117,49 113,60 119,61 C123,62 126,56 128,52",
    # !
    "M139,27 L139,51",
]


def new_pop(lang):
    p = Pic(1.8, 0.9)
    pts = star_points(90, 45, 87, 76, n=18, turn=-90, squash=0.49)
    p.add(polygon([(x, y + 2) for x, y in pts], "#c0392b", stroke=None))
    p.add(polygon(pts, "#ff6b5a", sw=3))
    p.add(ellipse(90, 45, 68, 31, "#ff8a6a", stroke="#fff3e0", sw=2.4))
    strokes = NEW_JA if lang == "ja" else NEW_EN
    shift = "translate(10 0)"
    p.add(group([line(d, OUT, 12) for d in strokes] + [circle(139, 61, 6.5, OUT, stroke=None)],
                transform=shift),
          group([line(d, WHITE, 7) for d in strokes] + [circle(139, 61, 4, WHITE, stroke=None)],
                transform=shift))
    p.add(sparkle(20, 16, 7, GOLD), sparkle(163, 72, 6, GOLD), sparkle(160, 14, 4, WHITE))
    return p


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


# ------------------------------------------------------------------------------------------------
# Animal visitors, facing left.
# ------------------------------------------------------------------------------------------------


def kapi():  # capybara with a yuzu on its head
    fur, dark = "#b88a5c", "#8f6841"
    p = Pic(1.3, 1.0)
    p.add(shadow(68, 94, 54, 5))
    p.add(ellipse(44, 86, 7.5, 8, dark), ellipse(98, 86, 7.5, 8, dark))
    p.add(ellipse(77, 61, 46, 27, fur))
    p.add(line("M70,44 q4,-3 8,0 M88,48 q4,-3 8,0 M78,56 q4,-3 8,0", darker(fur, 0.15), 1.6))
    p.add(ellipse(54, 88, 7.5, 6, dark), ellipse(106, 88, 7.5, 6, dark))
    p.add(circle(55, 27, 6, dark))
    p.add(rect(6, 25, 57, 43, lighter(fur, 0.1), rx=19))
    p.add(ellipse(15, 50, 9, 13, darker(fur, 0.1), stroke=None))
    p.add(ellipse(10.5, 43, 1.8, 2.8, EYE, stroke=None), ellipse(16, 43, 1.8, 2.8, EYE,
                                                                 stroke=None))
    p.add(line("M9,57 Q13.5,61 18,57", EYE, 1.6))
    p.add(eye(36, 39, 3.4), blush(32, 52, 5.5, 3.2, 0.55))
    p.add(circle(40, 17, 9.5, "#ffc83d"), shine(36, 13, 3, 2, -30, 0.6),
          ellipse(47, 7.5, 6, 3, LEAF, rot=-30, sw=1.8), circle(41, 8.5, 1.4, LEAF_DARK,
                                                                  stroke=None))
    return p


def rabbit(kind):
    lop = kind == "rab2"
    fur = "#c9996b" if lop else "#fbf6ef"
    face = CREAM if lop else fur
    inner = "#f6b6c4"
    p = Pic(0.8, 0.9)
    p.add(shadow(42, 85, 28, 4))
    p.add(circle(66, 69, 8, WHITE))
    p.add(ellipse(44, 64, 24, 21, fur), ellipse(40, 68, 13, 13, face, stroke=None))
    p.add(ellipse(57, 82, 13, 5.5, fur))
    if not lop:
        p.add(ellipse(29, 17, 6.5, 16, fur, rot=-12), ellipse(46, 16, 6.5, 16, fur, rot=12),
              ellipse(29, 18, 3, 11, inner, stroke=None, rot=-12),
              ellipse(46, 17, 3, 11, inner, stroke=None, rot=12))
    p.add(circle(37, 40, 18, fur))
    if lop:
        p.add(ellipse(37, 48, 11, 7.5, face, stroke=None))
    p.add(eye(30, 39, 3.1), eye(44, 39, 3.1), blush(24.5, 47, 3.6, 2.2, 0.6),
          blush(49.5, 47, 3.6, 2.2, 0.6))
    p.add(ellipse(37, 46, 2.6, 2, "#f08aa0", stroke=None),
          line("M34,49.5 Q35.5,51.5 37,48.5 Q38.5,51.5 40,49.5", EYE, 1.2))
    if lop:
        p.add(ellipse(20.5, 42, 6.5, 15.5, darker(fur, 0.1), rot=20),
              ellipse(53.5, 42, 6.5, 15.5, darker(fur, 0.1), rot=-20),
              ellipse(21.5, 44, 2.6, 10, inner, stroke=None, rot=20, fill_opacity=0.8),
              ellipse(52.5, 44, 2.6, 10, inner, stroke=None, rot=-20, fill_opacity=0.8))
    p.add(ellipse(31, 71, 5, 6, face), ellipse(43, 72, 5, 6, face))
    return p


def rat():
    fur = "#aaa6b4"
    p = Pic(0.6, 0.45)
    p.add(shadow(32, 41.5, 23, 2.8))
    p.add(tube("M50,33 C60,31 58,18 51,20", 2.2, "#f0a8b4", sw=1.5))
    p.add(ellipse(22, 40.5, 3.5, 2.2, "#f0a8b4", sw=1.5), ellipse(43, 40.5, 3.5, 2.2, "#f0a8b4",
                                                                  sw=1.5))
    p.add(ellipse(36, 28, 18, 12.5, fur, sw=2))
    p.add(ellipse(18, 27, 14, 10.5, fur, sw=2, rot=10))
    p.add(ellipse(34, 33, 11, 6, lighter(fur, 0.5), stroke=None))
    p.add(circle(25, 13, 8, fur, sw=2), circle(25, 13.5, 5, "#f6c0cb", stroke=None))
    p.add(circle(5, 29.5, 2.6, "#f08aa0", sw=1.4), eye(14, 24.5, 2.4), blush(15, 31, 2.6, 1.6))
    p.add(line("M8,31 L1,30 M8,33 L2,35", OUT, 0.9))
    return p


def beaver():
    fur, belly = "#9b6a42", "#c9a27a"
    p = Pic(1.3, 1.3)
    p.add(shadow(68, 124, 48, 5))
    hatch = [line("M80,108 L124,108", "#7a5e4a", 1.4)]
    for dx in (-14, -7, 0, 7, 14):
        half = 11 * math.sqrt(1 - (dx / 26) ** 2) - 2
        hatch.append(line(f"M{102 + dx},{num(108 - half)} L{102 + dx},{num(108 + half)}",
                          "#7a5e4a", 1.4))
    p.add(ellipse(102, 108, 26, 11, "#5b4435", rot=-22),
          group(hatch, transform="rotate(-22 102 108)"))
    p.add(ellipse(62, 82, 34, 38, fur), ellipse(60, 88, 22, 26, belly, stroke=None))
    p.add(ellipse(44, 120, 12, 6, darker(fur, 0.2)), ellipse(78, 120, 12, 6, darker(fur, 0.2)))
    p.add(circle(38, 22, 6.5, fur), circle(84, 22, 6.5, fur))
    p.add(circle(61, 45, 26, fur))
    p.add(ellipse(58, 57, 15, 11, "#e4c9a6", stroke=None))
    p.add(rect(52.5, 60, 10, 10, WHITE, rx=2, sw=1.8), line("M57.5,60.5 L57.5,69.5", OUT, 1.2))
    p.add(ellipse(58, 50.5, 5.5, 3.8, EYE, stroke=None), ellipse(56.5, 49.5, 1.7, 1, WHITE,
                                                                  stroke=None))
    p.add(eye(48, 41, 4), eye(70, 41, 4), blush(42, 55, 5, 3), blush(76, 55, 5, 3))
    # A leafy stick to gnaw on.
    p.add(tube("M28,104 L98,68", 5, WOOD_DARK),
          ellipse(100, 60, 8, 4, LEAF, rot=-50, sw=1.8), ellipse(107, 68, 8, 4, LEAF, rot=10,
                                                                 sw=1.8))
    p.add(circle(48, 93, 7, darker(fur, 0.1)), circle(76, 79, 7, darker(fur, 0.1)))
    return p


def stoat():
    white, dark = "#fdfcf8", "#2f2a2a"
    p = Pic(0.7, 0.7)
    p.add(shadow(37, 66, 21, 3))
    p.add(tube("M44,58 C56,58 62,50 60,38", 6, white), ellipse(59.5, 35, 4.4, 6, dark, rot=10))
    p.add(ellipse(30, 64, 5, 3, white), ellipse(43, 64, 5, 3, white))
    p.add(ellipse(36.5, 48, 13, 17, white))
    p.add(circle(25, 13, 4.5, white), circle(44, 13, 4.5, white),
          circle(25, 13.5, 2, "#f6c0cb", stroke=None), circle(44, 13.5, 2, "#f6c0cb", stroke=None))
    p.add(circle(34.5, 24, 13, white))
    p.add(eye(29.5, 23, 2.6), eye(39.5, 23, 2.6), ellipse(34.5, 28, 2, 1.5, "#f08aa0",
                                                          stroke=None),
          line("M32.5,30.5 Q34.5,32 36.5,30.5", EYE, 1.1), blush(25.5, 29, 2.8, 1.7, 0.6),
          blush(43.5, 29, 2.8, 1.7, 0.6))
    p.add(ellipse(31, 43, 3.6, 4.4, white), ellipse(41, 43, 3.6, 4.4, white))
    return p


def cat(kind):
    tux = kind == "cat2"
    fur = "#3f3a44" if tux else "#f2a65a"
    chest = WHITE if tux else "#fde7c8"
    stripe = "#d9803a"
    p = Pic(0.8, 0.8)
    p.add(shadow(44, 75.5, 27, 4))
    p.add(tube("M58,69 C75,67 75,46 66,41", 7, fur))
    p.add(ellipse(44, 56, 20, 19, fur), ellipse(40, 59, 11, 13, chest, stroke=None))
    if not tux:
        p.add(line("M56,48 q4,2 6,6 M58,58 q4,2 5,6", stripe, 2))
    p.add(polygon([(21, 23), (23, 6), (36, 16)], fur), polygon([(40, 15), (53, 6), (55, 23)], fur),
          polygon([(24, 19), (25, 10.5), (32, 16)], "#f6b6c4", stroke=None),
          polygon([(44, 16), (51, 10.5), (52, 19)], "#f6b6c4", stroke=None))
    p.add(ellipse(38, 31, 18, 16, fur))
    p.add(ellipse(38, 37.5, 9, 6.5, chest, stroke=None) if tux else None)
    if not tux:
        p.add(line("M33,16 L34,21 M38,15 L38,21 M43,16 L42,21", stripe, 2))
    if tux:
        for x in (31, 45):
            p.add(circle(x, 30, 3.6, "#c8e05a", stroke=None),
                  ellipse(x, 30, 1.3, 2.8, EYE, stroke=None),
                  circle(x - 1, 28.8, 0.8, WHITE, stroke=None))
    else:
        p.add(eye(31, 30, 3.2), eye(45, 30, 3.2))
    p.add(polygon([(36.3, 34.5), (39.7, 34.5), (38, 36.5)], "#f08aa0", stroke=None),
          line("M35,37.5 Q36.5,39.5 38,37.5 Q39.5,39.5 41,37.5", EYE, 1.2),
          blush(27, 37, 3.2, 2, 0.6), blush(49, 37, 3.2, 2, 0.6))
    wh = "#e8e4ee" if tux else OUT
    p.add(line("M27,35 L17,33.5 M27,38 L17,39.5 M49,35 L59,33.5 M49,38 L59,39.5", wh, 0.9))
    if tux:
        p.add(path("M27,44.5 Q38,50 49,44.5 L48.5,48 Q38,53 27.5,48 Z", "#e0443a", sw=1.6),
              circle(38, 51.5, 3, GOLD, sw=1.4), line("M38,52 L38,54", OUT, 1))
    p.add(ellipse(34, 73, 5.5, 4, chest), ellipse(46, 73, 5.5, 4, chest))
    return p


def fox():
    fur, white, dark = "#f0873a", "#fff8ee", "#5a3a2a"
    p = Pic(1.0, 0.9)
    p.add(shadow(52, 85, 36, 4))
    p.add(path("M62,72 C86,80 100,60 94,38 C91,29 82,32 83,42 C85,56 76,63 64,60 Z", fur))
    p.add(path("M94,38 C91,29 82,32 83,42 C86,40 90,40 94.5,42 Z", white, stroke=None))
    p.add(line("M83,42 C86,40 90,40 94.5,42", OUT, 1.2))
    p.add(ellipse(52, 61, 22, 21, fur), ellipse(44, 62, 10, 14, white, stroke=None))
    p.add(ellipse(42, 82, 5.5, 4, dark), ellipse(55, 82, 5.5, 4, dark))
    p.add(polygon([(23, 22), (24, 3), (37, 14)], fur), polygon([(43, 14), (56, 3), (57, 22)], fur),
          polygon([(26, 17), (26.5, 7.5), (33, 13.5)], dark, stroke=None),
          polygon([(47, 13.5), (53.5, 7.5), (54, 17)], dark, stroke=None))
    p.add(ellipse(40, 28, 18, 15, fur))
    p.add(path("M22.5,30 Q40,50 57.5,30 Q50,36 40,34 Q30,36 22.5,30 Z", white, stroke=None))
    p.add(eye(32, 26, 3.1), eye(48, 26, 3.1), circle(40, 34.5, 2.6, EYE, stroke=None),
          line("M37.5,37.5 Q40,39.5 42.5,37.5", EYE, 1.2), blush(27.5, 32, 3, 1.8, 0.6),
          blush(52.5, 32, 3, 1.8, 0.6))
    return p


def hedgehog():
    spikes, face = "#8c6a4e", "#f1dcc0"
    p = Pic(0.6, 0.5)
    p.add(shadow(32, 46, 25, 3))
    p.add(ellipse(24, 43.5, 3.5, 2.2, darker(face, 0.4), sw=1.4),
          ellipse(42, 43.5, 3.5, 2.2, darker(face, 0.4), sw=1.4))
    pts = []
    n = 13
    for i in range(2 * n + 1):
        a = math.radians(175 + 190 * i / (2 * n))
        r = 1.0 if i % 2 == 0 else 0.76
        pts.append((36 + 23 * r * math.cos(a), 31 + 20 * r * math.sin(a)))
    pts += [(57, 40), (36, 43), (18, 40)]
    p.add(polygon(pts, spikes, sw=2))
    p.add(ellipse(36, 31, 16, 12, darker(spikes, -0.0), stroke=None))
    for x, y in ((30, 22), (40, 20), (48, 26), (36, 30), (26, 30)):
        p.add(line(f"M{x},{y} l3,-3", lighter(spikes, 0.35), 1.3))
    p.add(ellipse(17, 33, 12, 9.5, face, sw=2), ellipse(33, 40, 11, 4, face, stroke=None))
    p.add(circle(5.5, 34, 2.4, EYE, stroke=None), eye(14, 30, 2.3), blush(17, 36, 2.8, 1.7, 0.6),
          circle(21.5, 23.5, 3, face, sw=1.5))
    return p


def momonga():
    fur, belly = "#c9a985", "#f4e6cf"
    p = Pic(0.8, 0.7)
    p.add(ellipse(40, 61, 5.5, 7.5, darker(fur, 0.1)))
    p.add(path("M10,24 Q40,16 70,24 Q76,40 70,56 Q40,64 10,56 Q4,40 10,24 Z", fur))
    for x, y in ((10, 24), (70, 24), (10, 56), (70, 56)):
        p.add(circle(x, y, 4, "#f3cfc0", sw=1.6))
    p.add(ellipse(40, 43, 15, 14, belly, stroke=None))
    p.add(circle(29, 11, 4.2, fur), circle(51, 11, 4.2, fur))
    p.add(circle(40, 23, 14, fur), ellipse(40, 27, 10.5, 7.5, belly, stroke=None))
    for x in (34, 46):
        p.add(circle(x, 21.5, 4.6, EYE, stroke=None), circle(x - 1.5, 20, 1.6, WHITE, stroke=None),
              circle(x + 1.4, 23, 0.8, WHITE, stroke=None))
    p.add(ellipse(40, 26.5, 1.8, 1.3, "#f08aa0", stroke=None),
          line("M38,28.5 Q40,30 42,28.5", EYE, 1.1), blush(30, 28, 2.8, 1.7, 0.6),
          blush(50, 28, 2.8, 1.7, 0.6))
    return p


def panda():
    black = "#2f2b30"
    p = Pic(1.2, 1.3)
    p.add(shadow(60, 124, 46, 5))
    p.add(rect(88, 16, 9, 104, "#86c96f", rx=3))
    for y in (40, 70, 100):
        p.add(line(f"M88,{y} L97,{y}", "#4f9a45", 1.8))
    p.add(ellipse(101, 22, 10, 4, LEAF, rot=-35, sw=1.8), ellipse(104, 34, 9, 3.6, LEAF, rot=15,
                                                                  sw=1.8))
    p.add(ellipse(58, 88, 34, 33, WHITE))
    p.add(ellipse(36, 113, 14, 10, black), ellipse(80, 113, 14, 10, black),
          circle(36, 114, 4.5, "#8a7f88", stroke=None), circle(80, 114, 4.5, "#8a7f88",
                                                                stroke=None))
    p.add(tube("M34,68 L44,92", 14, black), tube("M82,68 L90,80", 14, black),
          circle(92, 80, 7.5, black))
    p.add(circle(34, 21, 10, black), circle(82, 21, 10, black))
    p.add(ellipse(58, 46, 30, 26, WHITE))
    p.add(ellipse(46, 46, 8, 10, black, stroke=None, rot=30),
          ellipse(70, 46, 8, 10, black, stroke=None, rot=-30))
    for x in (47, 69):
        p.add(circle(x, 45, 3.3, WHITE, stroke=None), circle(x, 45.5, 1.9, EYE, stroke=None))
    p.add(ellipse(58, 56, 5, 3.5, black, stroke=None),
          line("M53,60 Q55.5,63 58,60 Q60.5,63 63,60", EYE, 1.6),
          blush(39, 58, 4.5, 2.6, 0.6), blush(77, 58, 4.5, 2.6, 0.6))
    return p


def tanuki():
    fur, dark, face = "#a88a68", "#5e4a3a", "#efe2c8"
    p = Pic(1.0, 0.9)
    p.add(shadow(52, 85, 40, 4))
    p.add(ellipse(82, 56, 14, 19, fur, rot=35), ellipse(91, 44, 7, 8, dark, rot=35))
    p.add(ellipse(72, 80, 7, 6.5, dark))
    p.add(ellipse(56, 60, 27, 22, fur), ellipse(48, 64, 14, 13, face, stroke=None))
    p.add(ellipse(40, 82, 6.5, 5, dark), ellipse(58, 82, 6.5, 5, dark))
    p.add(circle(23, 17, 6.5, dark), circle(51, 17, 6.5, dark))
    p.add(circle(37, 34, 19, fur), ellipse(37, 42, 12, 8, face, stroke=None))
    p.add(ellipse(29, 33, 7, 5.5, dark, stroke=None, rot=20),
          ellipse(45, 33, 7, 5.5, dark, stroke=None, rot=-20))
    for x in (29.5, 44.5):
        p.add(circle(x, 32.5, 3, WHITE, stroke=None), circle(x, 33, 1.9, EYE, stroke=None))
    p.add(ellipse(37, 39.5, 3.4, 2.5, EYE, stroke=None), line("M34.5,43.5 Q37,45.5 39.5,43.5",
                                                                EYE, 1.2),
          blush(25, 41, 3, 1.8, 0.6), blush(49, 41, 3, 1.8, 0.6))
    p.add(ellipse(39, 12, 9, 4.5, LEAF, rot=-20), line("M31,14.5 L47,9.5", LEAF_DARK, 1.2),
          line("M31,14.5 L27,16", LEAF_DARK, 1.5))
    return p


def owl():
    fur, dark, disc = "#b07d50", "#8c5e38", "#f0dab4"
    p = Pic(0.8, 0.9)
    p.add(tube("M3,81 L77,81", 6, WOOD_DARK), ellipse(70, 74, 6, 3, LEAF, rot=-30, sw=1.6))
    p.add(polygon([(20, 28), (17, 6), (33, 19)], dark), polygon([(60, 28), (63, 6), (47, 19)],
                                                                dark))
    p.add(ellipse(40, 51, 24, 29, fur))
    p.add(ellipse(18.5, 56, 8, 18, dark, rot=12), ellipse(61.5, 56, 8, 18, dark, rot=-12))
    p.add(ellipse(40, 61, 13, 15, "#e9cfa6", stroke=None))
    for x, y in ((35, 55), (45, 55), (40, 62), (35, 69), (45, 69)):
        p.add(line(f"M{x - 2.5},{y} L{x},{y + 2.5} L{x + 2.5},{y}", fur, 1.3))
    p.add(blob([(31, 37, 11), (49, 37, 11)], disc, sw=1.8))
    for x in (31, 49):
        p.add(circle(x, 37, 7.2, "#f4a93c", sw=1.4), circle(x, 37.5, 4, EYE, stroke=None),
              circle(x - 1.4, 35.8, 1.4, WHITE, stroke=None))
    p.add(path("M36.5,43 L43.5,43 L40,50 Z", "#e8a23a", sw=1.5),
          blush(24, 46, 3, 1.8, 0.6), blush(56, 46, 3, 1.8, 0.6))
    p.add(ellipse(33, 80, 4, 2.6, "#e8a23a", sw=1.4), ellipse(47, 80, 4, 2.6, "#e8a23a", sw=1.4))
    return p


def mole(kind):
    p = Pic(*((0.95, 0.55) if kind == "tuti2" else (0.9, 0.5)))
    nose, claw = "#f3a0b0", "#f6c0cb"
    if kind == "tuti":
        fur = "#5f5768"
        p.add(shadow(47, 46, 38, 3))
        p.add(ellipse(86, 32, 3, 2.4, nose, sw=1.4))
        p.add(ellipse(70, 44.5, 6.5, 4, claw, sw=1.8))
        p.add(ellipse(50, 30, 34, 16, fur))
        p.add(shine(54, 19, 16, 4, opacity=0.18))
        p.add(ellipse(11, 32, 8.5, 5, nose, sw=1.8), circle(4.5, 31.5, 2, "#e07890", stroke=None))
        p.add(happy_eye(25, 25, 3, 1.8), blush(28, 32, 3.6, 2, 0.55))
        p.add(ellipse(26, 44, 9, 5, claw, sw=1.8),
              line("M19,46 L17,49 M23,47.5 L22,50 M27,48 L27,50.5", OUT, 1.2))
        for x, y in ((6, 46), (12, 48), (40, 47)):
            p.add(circle(x, y, 1.6, "#8a6a44", stroke=None))
    else:  # peeking out of a molehill with a little flower on it
        fur, soil = "#7a6458", "#9a6a44"
        p.add(shadow(48, 52, 44, 3))
        p.add(ellipse(48, 25, 18, 15, fur))
        p.add(ellipse(48, 30, 10, 7, lighter(fur, 0.25), stroke=None))
        p.add(happy_eye(40.5, 22, 2.8, 1.8), happy_eye(55.5, 22, 2.8, 1.8),
              ellipse(48, 28, 4.5, 3.4, nose, sw=1.6), blush(37, 29, 3, 1.8, 0.6),
              blush(59, 29, 3, 1.8, 0.6))
        p.add(path("M3,53 C6,34 20,30 34,33 Q48,39 62,33 C76,30 90,36 92,53 Z", soil))
        for x, y, r in ((18, 44, 2), (30, 48, 1.6), (52, 46, 2.2), (70, 44, 1.8), (82, 49, 1.5),
                        (42, 50, 1.4)):
            p.add(circle(x, y, r, darker(soil, 0.25), stroke=None))
        p.add(ellipse(35, 35, 7.5, 4.5, claw, sw=1.8), ellipse(61, 35, 7.5, 4.5, claw, sw=1.8))
        p.add(line("M78,36 Q80,26 79,20", LEAF_DARK, 1.8),
              ellipse(84, 28, 4, 2, LEAF, rot=-30, sw=1.3))
        p.add(group([circle(79 + 3 * math.cos(math.radians(a)), 17 + 3 * math.sin(math.radians(a)),
                            2.5, "#ffd0e0", sw=1.2) for a in range(-90, 270, 72)]),
              circle(79, 17, 1.8, GOLD, stroke=None))
    return p


ANIMALS = {
    "kapi": kapi, "rab": lambda: rabbit("rab"), "rab2": lambda: rabbit("rab2"), "rat": rat,
    "beb": beaver, "oko": stoat, "cat": lambda: cat("cat"), "cat2": lambda: cat("cat2"),
    "fox": fox, "heg": hedgehog, "mom": momonga, "banb": panda, "tan": tanuki, "mmzc": owl,
    "tuti": lambda: mole("tuti"), "tuti2": lambda: mole("tuti2"),
}

# ------------------------------------------------------------------------------------------------
# The feed bar. These are user-interface images that the scene tints, so they are drawn in light
# neutral tones with dark lines: the tint gives the colour.
# ------------------------------------------------------------------------------------------------


def bar_frame():
    p = Pic(3.12, 0.44)
    p.add(rect(2, 2, 308, 40, WHITE, rx=20, sw=2.4),
          rect(7, 7, 298, 30, "#707070", rx=15, stroke=None),
          rect(20, 4, 272, 2.2, WHITE, rx=1, stroke=None, fill_opacity=0.6))
    return p


def bar_fill():
    p = Pic(3.0, 0.32)
    p.add(rect(0, 0, 300, 32, "#d8d8d8", rx=16, stroke=None),
          rect(6, 4, 288, 9, WHITE, rx=4.5, stroke=None, fill_opacity=0.75),
          rect(0, 24, 300, 8, "#b4b4b4", rx=4, stroke=None, fill_opacity=0.6))
    for i in range(12):
        x = 14 + i * 24
        p.add(circle(x, 19 + (i % 2) * 2, 2.2 + (i % 3) * 0.6, WHITE, stroke=None,
                     fill_opacity=0.7))
    return p


def icon_fish(cx, cy, s, turn=0):
    """A small fish for the feed icons, s = half its length."""
    body = (f"M{num(cx - s)},{num(cy)} Q{num(cx - s * 0.2)},{num(cy - s * 0.75)} "
            f"{num(cx + s * 0.55)},{num(cy)} Q{num(cx - s * 0.2)},{num(cy + s * 0.75)} "
            f"{num(cx - s)},{num(cy)} Z")
    tail = (f"M{num(cx + s * 0.45)},{num(cy)} L{num(cx + s)},{num(cy - s * 0.45)} "
            f"L{num(cx + s)},{num(cy + s * 0.45)} Z")
    items = [path(tail, "#9aa4ae", sw=1.6), path(body, "#c2cad2", sw=1.6),
             circle(cx - s * 0.55, cy - s * 0.08, s * 0.12, EYE, stroke=None)]
    if turn:
        return group(items, transform=f"rotate({num(turn)} {num(cx)} {num(cy)})")
    return group(items)


def bar_icon(n):
    p = Pic(0.62, 0.62)
    p.add(circle(31, 32.5, 27.5, "#b8b8b8", stroke=None), circle(31, 31, 27.5, WHITE, sw=2.4))
    if n == 0:
        p.add(icon_fish(31, 31, 16))
    elif n == 1:
        p.add(icon_fish(31, 23, 14), icon_fish(31, 39, 14))
    elif n == 2:
        p.add(icon_fish(30, 20, 12.5, -12), icon_fish(33, 32, 12.5), icon_fish(30, 44, 12.5, 12))
    elif n == 3:  # a basket of fish
        p.add(icon_fish(24, 25, 11, -55), icon_fish(38, 24, 11, -120))
        p.add(path("M12,31 L50,31 L45,50 Q31,54 17,50 Z", "#d8b98a", sw=2),
              line("M14,38 L48,38 M16,44 L46,44", darker("#d8b98a", 0.3), 1.4),
              line("M22,31 L24,51 M31,31 L31,52 M40,31 L38,51", darker("#d8b98a", 0.3), 1.2))
    else:  # a heaped bucket and a sparkle: the long feed
        p.add(icon_fish(20, 24, 10, -60), icon_fish(31, 20, 10, -90), icon_fish(42, 24, 10, -120))
        p.add(path("M13,30 L49,30 L45,51 Q31,55 17,51 Z", "#c8c8c8", sw=2),
              rect(11, 27, 40, 6, "#e8e8e8", rx=3, sw=1.8),
              line("M18,40 L44,40", "#8a8a8a", 1.4), sparkle(48, 12, 6, WHITE, sw=1.3),
              sparkle(12, 14, 4, WHITE, sw=1.1))
    p.add(shine(20, 14, 7, 3, -30, 0.5))
    return p


def bar_empty():
    p = Pic(0.62, 0.62)
    p.add(tube("M15,15 L47,47", 10, WHITE, sw=2.6), tube("M47,15 L15,47", 10, WHITE, sw=2.6),
          line("M15,15 L47,47", WHITE, 10))
    return p


# ------------------------------------------------------------------------------------------------
# The facility window, its rows and buttons, and the fever banners (tinted images too).
# ------------------------------------------------------------------------------------------------


def window_panel(w, h):
    """A window's wooden frame around a cream sheet, a title plaque at the top and leaves at its
    corners. Drawn warm and light so a tint shifts its mood."""
    p = Pic(w, h)
    W, H = p.w, p.h
    p.add(rect(6, 8, W - 12, H - 12, "#8a5a32", rx=34, stroke=None))
    p.add(rect(4, 4, W - 8, H - 10, "#c8935a", rx=34, stroke=OUT, sw=4))
    p.add(rect(20, 20, W - 40, H - 42, "#fff8ea", rx=24, stroke="#a8764a", sw=3))
    for x, y in ((18, 18), (W - 18, 18), (18, H - 24), (W - 18, H - 24)):
        p.add(circle(x, y, 6, "#e8c48e", sw=2))
    cx = W / 2
    p.add(rect(cx - 165, 28, 330, 64, "#f3d9a4", rx=30, stroke="#a8764a", sw=3),
          shine(cx - 90, 40, 50, 5, opacity=0.5))
    for x, y, r in ((44, 46, -35), (70, 36, 10), (W - 44, 46, 35), (W - 70, 36, -10)):
        p.add(ellipse(x, y, 20, 9, LEAF, rot=r, sw=2.4),
              line(f"M{num(x - 14)},{y} L{num(x + 14)},{y}", LEAF_DARK, 1.5,
                   transform=f"rotate({r} {num(x)} {y})"))
    p.add(circle(57, 52, 5, "#e8455a", sw=1.8), circle(W - 57, 52, 5, "#e8455a", sw=1.8))
    return p


def window_kan():
    return window_panel(5.2, 8.4)


def row_icon(n, x, y, s):
    """The facility's picture, pale behind the row's text: campfire, playground post, nut tree.

    Drawn in pale solid colours rather than with opacity, which the renderer applies per shape.
    """
    pale = lambda c: mix(c, WHITE, 0.72)  # noqa: E731
    out, sw = pale(OUT), SW * 1.5
    items = []
    if n == 0:
        items += tube(f"M{x - s},{y + s * 0.7} L{x + s},{y + s * 0.3}", s * 0.25, pale(WOOD), out,
                      sw)
        items += tube(f"M{x + s},{y + s * 0.7} L{x - s},{y + s * 0.3}", s * 0.25, pale(WOOD_DARK),
                      out, sw)
        items.append(path(f"M{x},{y - s} C{x + s * 0.7},{y - s * 0.2} {x + s * 0.6},{y + s * 0.5} "
                          f"{x},{y + s * 0.5} C{x - s * 0.6},{y + s * 0.5} {x - s * 0.7},"
                          f"{y - s * 0.2} {x},{y - s} Z", pale(FLAME), stroke=out, sw=sw))
        items.append(ellipse(x, y + s * 0.1, s * 0.22, s * 0.3, pale(FLAME_IN), stroke=None))
    elif n == 1:
        items.append(ellipse(x, y + s * 0.75, s * 0.9, s * 0.22, pale("#9fd3e8"), stroke=out,
                             sw=sw))
        items.append(rect(x - s * 0.3, y - s * 0.55, s * 0.6, s * 1.3, pale(WOOD), rx=s * 0.1,
                          stroke=out, sw=sw))
        items.append(ellipse(x, y - s * 0.55, s * 0.3, s * 0.11, pale(WOOD_END), stroke=out,
                             sw=sw))
        items.append(line(f"M{x},{y - s * 0.6} L{x},{y - s}", out, sw))
        items.append(polygon([(x, y - s), (x + s * 0.45, y - s * 0.88), (x, y - s * 0.75)],
                             pale("#e8455a"), stroke=out, sw=sw))
    else:
        items.append(rect(x - s * 0.15, y, s * 0.3, s, pale(WOOD), stroke=out, sw=sw))
        items += blob([(x, y - s * 0.3, s * 0.65), (x - s * 0.55, y, s * 0.45),
                       (x + s * 0.55, y, s * 0.45)], pale(LEAF), out, sw)
        for dx, dy in ((-0.4, -0.2), (0.3, -0.45), (0.45, 0.1), (-0.1, 0.05)):
            items.append(circle(x + dx * s, y + dy * s, s * 0.12, pale("#e8594a"), stroke=out,
                                sw=sw * 0.6))
    return items


def kan_row(n):
    p = Pic(4.8, 1.9)
    p.add(rect(4, 7, 472, 180, "#c9c0b0", rx=22, stroke=None))
    p.add(rect(4, 4, 472, 178, WHITE, rx=22, stroke="#a8764a", sw=3))
    p.add(line("M290,22 L290,166", "#d9cdb8", 2, stroke_dasharray="6 8"))
    p.add(row_icon(n, 150, 100, 62))
    return p


def button(w, h):
    p = Pic(w, h)
    W, H = p.w, p.h
    r = H / 2 - 2
    p.defs.append(linear_gradient("face", [(0, WHITE), (100, "#e4e4e4")]))
    p.add(rect(2, 5, W - 4, H - 6, "#a0a0a0", rx=r, stroke=None))
    p.add(rect(2, 2, W - 4, H - 7, "url(#face)", rx=r, stroke=OUT, sw=2.4))
    p.add(rect(16, 7, W - 32, 8, WHITE, rx=4, stroke=None, fill_opacity=0.7))
    return p


def banner_fever():
    p = Pic(5.2, 1.6)
    burst = star_points(260, 80, 258, 212, n=26, turn=-90, squash=0.3)
    p.add(polygon(burst, "#ff3b30", stroke=OUT, sw=3))
    p.add(polygon(star_points(260, 80, 236, 200, n=26, turn=-83, squash=0.31), "#ff9a80",
                  stroke=None))
    p.add(rect(48, 36, 424, 88, "#ffffff", rx=44, stroke="#ff3b30", sw=5))
    p.add(rect(70, 44, 380, 14, WHITE, rx=7, stroke=None, fill_opacity=0.6))
    for x, y, r in ((30, 20, 13), (492, 22, 12), (500, 132, 10), (22, 138, 9), (120, 14, 7),
                    (400, 148, 7)):
        p.add(sparkle(x, y, r, WHITE, stroke="#ff3b30", sw=2))
    for x, y, c in ((80, 140, "#ff6f91"), (440, 12, "#ff6f91"), (180, 148, "#ffffff"),
                    (340, 10, "#ffffff"), (60, 64, "#ff3b30"), (460, 100, "#ff3b30")):
        p.add(circle(x, y, 4.5, c, stroke=None))
    return p


def banner_feverend():
    p = Pic(5.2, 1.6)
    tail = "#d8d8d8"
    p.add(path("M70,62 L8,62 L30,92 L8,122 L96,122 Z", tail, stroke=OUT, sw=3),
          path("M450,62 L512,62 L490,92 L512,122 L424,122 Z", tail, stroke=OUT, sw=3),
          path("M70,112 L96,122 L96,108 Z", "#9a9a9a", stroke=OUT, sw=2),
          path("M450,112 L424,122 L424,108 Z", "#9a9a9a", stroke=OUT, sw=2))
    p.add(rect(66, 30, 388, 82, WHITE, rx=14, stroke="#a0522d", sw=4))
    p.add(rect(80, 38, 360, 10, WHITE, rx=5, stroke=None, fill_opacity=0.6))
    for x, y, r in ((40, 30, 9), (482, 34, 8), (260, 140, 6)):
        p.add(sparkle(x, y, r, WHITE, stroke="#a0522d", sw=1.6))
    return p


# ------------------------------------------------------------------------------------------------
# Facility scenery in the clearing: campfire levels, pond playground, nut trees, log piles and
# flowers.
# ------------------------------------------------------------------------------------------------


def flame(cx, base, w, h):
    d_out = (f"M{num(cx)},{num(base - h)} C{num(cx + w * 0.25)},{num(base - h * 0.7)} "
             f"{num(cx + w * 0.55)},{num(base - h * 0.45)} "
             f"{num(cx + w * 0.5)},{num(base - h * 0.2)} "
             f"C{num(cx + w * 0.48)},{num(base)} {num(cx - w * 0.48)},{num(base)} "
             f"{num(cx - w * 0.5)},{num(base - h * 0.2)} "
             f"C{num(cx - w * 0.55)},{num(base - h * 0.5)} "
             f"{num(cx - w * 0.2)},{num(base - h * 0.55)} "
             f"{num(cx)},{num(base - h)} Z")
    w2, h2 = w * 0.55, h * 0.55
    d_in = (f"M{num(cx)},{num(base - h2)} C{num(cx + w2 * 0.4)},{num(base - h2 * 0.6)} "
            f"{num(cx + w2 * 0.5)},{num(base - h2 * 0.3)} {num(cx + w2 * 0.45)},"
            f"{num(base - h2 * 0.15)} C{num(cx + w2 * 0.4)},{num(base)} {num(cx - w2 * 0.4)},"
            f"{num(base)} {num(cx - w2 * 0.45)},{num(base - h2 * 0.15)} "
            f"C{num(cx - w2 * 0.5)},{num(base - h2 * 0.35)} {num(cx - w2 * 0.3)},"
            f"{num(base - h2 * 0.6)} {num(cx)},{num(base - h2)} Z")
    return [path(d_out, FLAME, stroke="#d9562a"), path(d_in, FLAME_IN, stroke=None),
            ellipse(cx, base - h2 * 0.2, w2 * 0.2, h2 * 0.18, "#fff6d0", stroke=None)]


def stone_ring(cx, cy, rx, n, r):
    items = []
    for i in range(n):
        a = math.radians(180 + 180 * i / (n - 1))
        items.append(ellipse(cx + rx * math.cos(a), cy + rx * 0.22 * math.sin(a) + 2, r,
                             r * 0.72, mix(STONE, "#8f8a80", (i % 3) / 3)))
    return items


def front_stones(cx, cy, rx, n, r):
    items = []
    for i in range(n):
        a = math.radians(180 * (i + 0.5) / n)
        items.append(ellipse(cx - rx * math.cos(a), cy + rx * 0.22 * math.sin(a) + 2, r,
                             r * 0.72, mix(STONE, "#bdbab0", (i % 2) / 2)))
    return items


def sticks(cx, base, s):
    return (tube(f"M{num(cx - s)},{num(base)} L{num(cx + s)},{num(base - s * 0.45)}", s * 0.22,
                 WOOD) +
            tube(f"M{num(cx + s)},{num(base)} L{num(cx - s)},{num(base - s * 0.45)}", s * 0.22,
                 WOOD_DARK))


def skewered_fish(x, y, s, turn):
    body = (f"M{num(x)},{num(y - s)} Q{num(x + s * 0.5)},{num(y - s * 0.2)} {num(x)},"
            f"{num(y + s * 0.55)} Q{num(x - s * 0.5)},{num(y - s * 0.2)} {num(x)},{num(y - s)} Z")
    tail = (f"M{num(x)},{num(y + s * 0.4)} L{num(x - s * 0.35)},{num(y + s * 0.85)} "
            f"L{num(x + s * 0.35)},{num(y + s * 0.85)} Z")
    return group([path(tail, "#c98a4a", sw=1.6), path(body, "#e0a25a", sw=1.6),
                  circle(x, y - s * 0.6, s * 0.09, EYE, stroke=None),
                  line(f"M{num(x - s * 0.2)},{num(y - s * 0.15)} L{num(x + s * 0.2)},"
                       f"{num(y - s * 0.25)}", "#a8643a", 1.2)],
                 transform=f"rotate({num(turn)} {num(x)} {num(y)})")


def takibi(level):
    sizes = {1: (0.8, 0.7), 2: (1.0, 0.9), 3: (1.2, 1.1), 4: (1.5, 1.4)}
    p = Pic(*sizes[level])
    W, H = p.w, p.h
    cx, base = W / 2, H - 12
    p.add(shadow(cx, H - 8, W * 0.42, 6, 0.18))
    if level >= 2:
        p.add(stone_ring(cx, base - 4, W * 0.36, 5 + level, 7 + level))
    if level == 4:  # a teepee of logs behind the fire and fish roasting at its sides
        p.add(line(f"M{num(cx - 0.38 * W)},{num(base + 2)} L{num(cx - 0.32 * W)},"
                   f"{num(base - 52)}", WOOD_DARK, 3),
              line(f"M{num(cx + 0.38 * W)},{num(base + 2)} L{num(cx + 0.32 * W)},"
                   f"{num(base - 52)}", WOOD_DARK, 3),
              skewered_fish(cx - 0.33 * W, base - 52, 15, -12),
              skewered_fish(cx + 0.33 * W, base - 52, 15, 12))
    p.add(sticks(cx, base, W * (0.3 if level == 1 else 0.28)))
    if level == 4:
        p.add(tube(f"M{num(cx - 0.22 * W)},{num(base - 6)} L{num(cx + 0.22 * W)},{num(base - 6)}",
                   10, WOOD))
    fh = {1: 40, 2: 56, 3: 72, 4: 96}[level]
    fw = {1: 30, 2: 40, 3: 52, 4: 66}[level]
    p.add(flame(cx, base - 2, fw, fh))
    if level >= 3:
        p.add(flame(cx - fw * 0.42, base - 2, fw * 0.5, fh * 0.6),
              flame(cx + fw * 0.42, base - 2, fw * 0.5, fh * 0.55))
    if level >= 2:
        p.add(front_stones(cx, base - 4, W * 0.36, 3 + level // 2, 7 + level))
    sparks = [(-0.3, 0.12), (0.28, 0.2), (0.12, 0.05), (-0.15, 0.22)][: level]
    for dx, dy in sparks:
        p.add(circle(cx + dx * W, dy * H + 4, 2 + level * 0.4, FLAME_IN, stroke="#d9562a", sw=1))
    return p


def sakana_rack():
    p = Pic(0.9, 0.4)
    p.add(tube("M8,38 L12,8", 3, WOOD_DARK), tube("M82,38 L78,8", 3, WOOD_DARK),
          tube("M4,10 L86,10", 3.5, WOOD))
    for x in (27, 45, 63):
        p.add(line(f"M{x},10 L{x},14", OUT, 1.4), skewered_fish(x, 25, 11, 180))
    return p


def log_bench(side):
    p = Pic(0.9, 0.35)
    p.add(shadow(45, 31, 40, 3.5))
    p.add(rect(10, 6, 72, 24, WOOD, rx=10))
    p.add(line("M24,12 Q40,10 60,13 M30,22 Q48,20 70,23", WOOD_DARK, 1.6))
    end = 12 if side == 1 else 78
    p.add(ellipse(end, 18, 8, 12, WOOD_END), ellipse(end, 18, 4, 6, "none", stroke="#c9a06a",
                                                     sw=1.4),
          circle(end, 18, 1.4, "#c9a06a", stroke=None))
    p.add(ellipse(40 if side == 1 else 50, 5, 5, 2.4, LEAF, rot=-15, sw=1.4))
    return p


def stump(w, h, top, variant):
    """A stump standing in the pond: p is the piece's box, top the cut face's height."""
    p = Pic(w, h)
    W, H = p.w, p.h
    cx = W / 2
    rx = W * 0.32
    p.add(ripple(cx, H - 8, W * 0.46, 6))
    p.add(path(f"M{num(cx - rx)},{num(top)} L{num(cx - rx)},{num(H - 9)} Q{num(cx)},{num(H - 3)} "
               f"{num(cx + rx)},{num(H - 9)} L{num(cx + rx)},{num(top)} Z", WOOD))
    p.add(line(f"M{num(cx - rx * 0.4)},{num(top + 8)} L{num(cx - rx * 0.4)},{num(H - 10)}",
               WOOD_DARK, 1.5),
          line(f"M{num(cx + rx * 0.45)},{num(top + 12)} L{num(cx + rx * 0.45)},{num(H - 12)}",
               WOOD_DARK, 1.5))
    p.add(ellipse(cx, top, rx, rx * 0.36, WOOD_END),
          ellipse(cx, top, rx * 0.55, rx * 0.2, "none", stroke="#c9a06a", sw=1.3),
          circle(cx, top, 1.3, "#c9a06a", stroke=None))
    if variant == 1:
        p.add(ellipse(cx + rx * 0.5, top - 4, 5, 2.4, LEAF, rot=-30, sw=1.3))
    elif variant == 2:
        p.add(line(f"M{num(cx - rx * 0.6)},{num(top + 2)} q-3,-8 2,-12", LEAF_DARK, 1.5),
              ellipse(cx - rx * 0.6 - 2, top - 11, 4, 2, LEAF, rot=-40, sw=1.2))
    elif variant == 3:
        p.add(circle(cx - rx * 0.3, top - 1, 2.8, "#f2e28a", sw=1.2))
    return p


def log_beam():
    p = Pic(2.2, 0.7)
    p.add(ripple(40, 52, 30, 8), ripple(180, 54, 32, 8), ripple(110, 58, 26, 6))
    p.add(rect(14, 24, 192, 30, WOOD, rx=14))
    p.add(line("M40,32 Q80,29 120,33 Q150,35 180,31 M50,46 Q100,44 150,47", WOOD_DARK, 1.6))
    p.add(ellipse(16, 39, 10, 15, WOOD_END), ellipse(16, 39, 5, 8, "none", stroke="#c9a06a",
                                                     sw=1.3),
          ellipse(204, 39, 6, 15, darker(WOOD, 0.1)))
    p.add(line("M150,24 q2,-9 8,-12", LEAF_DARK, 1.5), ellipse(162, 12, 6, 2.8, LEAF, rot=-20,
                                                                  sw=1.3))
    return p


def log_wheel(variant):
    p = Pic(0.8, 0.8)
    p.add(ripple(40, 66, 36, 8))
    p.add(circle(40, 40, 29, WOOD))
    p.add(circle(40, 40, 24, WOOD_END, sw=1.8))
    for r in (17, 10):
        p.add(circle(40, 40, r, "none", stroke="#c9a06a", sw=1.4))
    p.add(circle(40, 40, 2, "#c9a06a", stroke=None))
    p.add(ellipse(40, 68, 28, 5, "#9fd3e8", stroke=None, fill_opacity=0.7))
    if variant == 1:
        p.add(ellipse(58, 16, 6, 2.8, LEAF, rot=-40, sw=1.3))
    elif variant == 2:
        p.add(circle(22, 20, 3, "#ffb0c8", sw=1.2))
    return p


def tall_post(variant):
    p = Pic(0.7, 1.0)
    top = 14 + (variant % 2) * 8
    p.add(ripple(35, 90, 30, 6))
    p.add(path(f"M21,{top} L21,90 Q35,96 49,90 L49,{top} Z", WOOD))
    p.add(line(f"M28,{top + 10} L28,86 M42,{top + 20} L42,82", WOOD_DARK, 1.5))
    p.add(rect(19, top + 30, 32, 6, "#e8d3a0", rx=2, sw=1.6),
          rect(19, top + 38, 32, 6, "#e8d3a0", rx=2, sw=1.6))
    p.add(ellipse(35, top, 14, 5, WOOD_END), ellipse(35, top, 7, 2.5, "none", stroke="#c9a06a",
                                                     sw=1.2))
    flags = ["#e8455a", "#4aa3e8", "#f4c542", "#6cb85a"]
    p.add(line(f"M35,{top} L35,{top - 13}", OUT, 1.6),
          polygon([(35, top - 13), (48, top - 9.5), (35, top - 6)], flags[variant - 1], sw=1.4))
    return p


KINOMI = {
    "A1": "acorn", "A2": "cherries", "A3": "chestnut", "A4": "apple",
    "B1": "walnut", "B2": "persimmon", "B3": "pinecone", "B4": "peach",
}


def kinomi(which):
    p = Pic(0.4, 0.4)
    kind = KINOMI[which]
    sw = 1.8
    if kind == "acorn":
        for x, t in ((14, -12), (27, 12)):
            g = [ellipse(x, 24, 7, 9, "#c98a4a", sw=sw), shine(x - 2, 22, 2, 3, opacity=0.4),
                 path(f"M{x - 8},{17} Q{x},{9} {x + 8},{17} Q{x},{20} {x - 8},{17} Z", "#8a5a32",
                      sw=sw),
                 line(f"M{x},{12} L{x},{8}", OUT, 1.6)]
            p.add(group(g, transform=f"rotate({t} {x} 20)"))
        p.add(ellipse(21, 6, 7, 3, LEAF, rot=-10, sw=1.4))
    elif kind == "cherries":
        p.add(line("M13,27 Q16,12 24,6 Q26,16 28,28", "#6a8a3a", 1.6),
              ellipse(28, 6, 7, 3, LEAF, rot=-25, sw=1.4),
              circle(12, 29, 7, "#e8394a", sw=sw), circle(28, 30, 7, "#e8394a", sw=sw),
              shine(10, 27, 2, 1.4, opacity=0.6), shine(26, 28, 2, 1.4, opacity=0.6))
    elif kind == "chestnut":
        p.add(path("M20,8 C30,14 34,24 32,30 Q20,36 8,30 C6,24 10,14 20,8 Z", "#8a4a26", sw=sw),
              path("M9,29 Q20,34 31,29 Q20,38 9,29 Z", "#e8c890", sw=1.2),
              shine(16, 16, 2.6, 4, 20, 0.45), ellipse(30, 9, 6, 2.6, LEAF, rot=-30, sw=1.4))
    elif kind == "apple":
        p.add(path("M20,12 C28,6 36,14 34,24 C32,34 24,36 20,33 C16,36 8,34 6,24 "
                   "C4,14 12,6 20,12 Z", "#ef5a4a", sw=sw),
              line("M20,12 Q20,7 23,4", OUT, 1.6), ellipse(27, 6, 5.5, 2.6, LEAF, rot=-20, sw=1.3),
              shine(12, 17, 2.6, 4, 20, 0.5))
    elif kind == "walnut":
        p.add(ellipse(20, 22, 12, 13, "#c9a26a", sw=sw),
              line("M20,9 L20,35 M12,16 q3,4 0,8 M28,16 q-3,4 0,8 M12,27 q3,3 0,6 M28,27 q-3,3 0,6",
                   "#9a7a48", 1.3), ellipse(28, 7, 6, 2.6, LEAF, rot=-25, sw=1.3))
    elif kind == "persimmon":
        p.add(ellipse(20, 24, 14, 11, "#f4862c", sw=sw),
              polygon([(20, 13), (12, 10), (16, 15), (10, 18), (20, 16), (30, 18), (24, 15),
                       (28, 10)], "#5a8a3a", sw=1.2),
              line("M20,13 L20,8", OUT, 1.6), shine(13, 21, 3, 2, -20, 0.5))
    elif kind == "pinecone":
        p.add(path("M20,5 C30,10 31,26 20,36 C9,26 10,10 20,5 Z", "#a8743e", sw=sw))
        for y in (12, 19, 26):
            p.add(line(f"M{14 if y != 12 else 16},{y} Q20,{y + 4} {26 if y != 12 else 24},{y}",
                       "#7a4e26", 1.3))
        p.add(shine(16, 14, 2, 3, 15, 0.4))
    else:  # peach
        p.add(path("M20,10 C32,8 36,22 30,30 C26,35 14,35 10,30 C4,22 8,8 20,10 Z", "#ffb0a0",
                   sw=sw),
              line("M20,11 Q15,22 20,33", "#f08878", 1.3), ellipse(27, 8, 6, 2.6, LEAF, rot=-20,
                                                                   sw=1.3),
              blush(27, 22, 4, 5, 0.5), shine(13, 18, 2.4, 3.6, 20, 0.5))
    return p


def log_pile(side):
    p = Pic(1.0, 0.4)
    p.add(shadow(50, 36, 46, 3.5))
    logs = [(30, 26), (62, 26), (46, 12)]
    for x, y in logs:
        bx = x + (18 if side == 1 else -18)
        p.add(rect(min(x, bx), y - 10, abs(bx - x), 20, WOOD, rx=6, stroke=OUT))
    for x, y in logs:
        p.add(ellipse(x, y, 10, 10, WOOD_END), circle(x, y, 5, "none", stroke="#c9a06a", sw=1.3),
              circle(x, y, 1.2, "#c9a06a", stroke=None))
    p.add(ellipse(84 if side == 1 else 16, 8, 6, 2.8, LEAF, rot=-25 if side == 1 else 25, sw=1.3))
    return p


FLOWERS = {
    "1A": ("tulip", "#ef5a5a"), "1B": ("tulip", "#f6c93c"),
    "2A": ("daisy", WHITE), "2B": ("daisy", "#ff9ec7"),
    "3A": ("bell", "#6f9ef0"), "3B": ("bell", "#b58ae8"),
    "4A": ("sunflower", "#ffc83d"), "4B": ("cosmos", "#ff7fa8"), "4C": ("clover", "#fdf6ff"),
}


def flower(which):
    kind, c = FLOWERS[which]
    p = Pic(0.4, 0.4)
    p.add(shadow(20, 37, 11, 2, 0.14))
    p.add(line("M20,37 Q19,28 20,18", LEAF_DARK, 2),
          ellipse(13, 31, 6, 2.6, LEAF, rot=-30, sw=1.3), ellipse(27, 30, 6, 2.6, LEAF, rot=30,
                                                                  sw=1.3))
    if kind == "tulip":
        p.add(path("M12,9 L16,13 L20,6 L24,13 L28,9 C30,20 24,24 20,24 C16,24 10,20 12,9 Z", c,
                   sw=1.6), shine(16, 16, 1.5, 3, opacity=0.45))
    elif kind == "daisy":
        for i in range(8):
            a = math.radians(22.5 + 45 * i)
            p.add(ellipse(20 + 6 * math.cos(a), 15 + 6 * math.sin(a), 4, 2.3, c, sw=1.2,
                          rot=math.degrees(a)))
        p.add(circle(20, 15, 3.6, GOLD, sw=1.3))
    elif kind == "bell":
        p.add(path("M20,6 C28,6 29,16 29,20 L26,18 L23,21 L20,18 L17,21 L14,18 L11,20 "
                   "C11,16 12,6 20,6 Z", c, sw=1.6), shine(16, 11, 1.5, 3, 20, 0.45))
    elif kind == "sunflower":
        for i in range(10):
            a = math.radians(36 * i)
            p.add(ellipse(20 + 7.5 * math.cos(a), 15 + 7.5 * math.sin(a), 4.2, 2.2, c, sw=1.1,
                          rot=math.degrees(a)))
        p.add(circle(20, 15, 5, "#8a5a32", sw=1.3), circle(19, 14, 1.6, "#b07a48", stroke=None))
    elif kind == "cosmos":
        for i in range(6):
            a = math.radians(-90 + 60 * i)
            p.add(ellipse(20 + 6 * math.cos(a), 15 + 6 * math.sin(a), 5, 3.4, c, sw=1.2,
                          rot=math.degrees(a)))
        p.add(circle(20, 15, 3, GOLD, sw=1.2))
    else:  # white clover
        p.add(blob([(20 + 4 * math.cos(math.radians(a)), 15 + 4 * math.sin(math.radians(a)), 4)
                    for a in range(0, 360, 40)], c, sw=0.7),
              circle(20, 15, 2, "#f0c8e0", stroke=None))
    return p


# ------------------------------------------------------------------------------------------------
# The menu's windows and the encyclopedia: rows, slots, hearts, badges, arrows, stamps, letters.
# User-interface images again: light tones the scene tints.
# ------------------------------------------------------------------------------------------------


def ui_row(w, h):
    p = Pic(w, h)
    W, H = p.w, p.h
    p.add(rect(4, 7, W - 8, H - 9, "#d9cdb8", rx=20, stroke=None))
    p.add(rect(4, 4, W - 8, H - 9, WHITE, rx=20, stroke="#c9a57a", sw=2.6))
    p.add(rect(24, 10, W - 48, 5, WHITE, rx=2.5, stroke=None, fill_opacity=0.8))
    return p


def book_slot():
    p = Pic(1.12, 1.12)
    p.add(rect(5, 8, 102, 100, "#e6d6bd", rx=22, stroke=None))
    p.add(rect(5, 5, 102, 100, "#fffaf0", rx=22, stroke="#d8b98a", sw=2.4))
    p.add(ellipse(56, 82, 34, 9, "#f1e4cf", stroke=None))
    return p


def heart_pic():
    p = Pic(0.46, 0.46)
    p.add(heart(23, 25, 17, sw=2.2))
    return p


def badge_new():
    p = Pic(0.9, 0.45)
    p.add(rect(4, 6, 82, 36, "#c8324f", rx=18, stroke=None))
    p.add(rect(4, 3, 82, 36, "#ff5a78", rx=18, stroke="#b02945", sw=2.4))
    p.add(rect(14, 7, 62, 6, WHITE, rx=3, stroke=None, fill_opacity=0.5))
    p.add(sparkle(84, 8, 7, GOLD, sw=1.2))
    return p


def arrow(direction):
    p = Pic(0.9, 0.72)
    d = "M60,12 L26,36 L60,60 L60,46 L78,46 L78,26 L60,26 Z"
    items = [path(d, "#e4e4e4", stroke=OUT, sw=2.6),
             path("M56,20 L34,36 L40,36 L56,25 Z", WHITE, stroke=None, fill_opacity=0.7)]
    p.add(rect(4, 6, 82, 62, "#a0a0a0", rx=24, stroke=None),
          rect(4, 3, 82, 62, WHITE, rx=24, stroke=OUT, sw=2.4))
    if direction == "right":
        p.add(group(items, transform="translate(90 0) scale(-1 1)"))
    else:
        p.add(items)
    return p


def page_dot():
    p = Pic(0.2, 0.2)
    p.add(circle(10, 10, 8, WHITE, stroke=OUT, sw=1.6))
    return p


def entry_stage():
    p = Pic(2.8, 1.7)
    p.add(ellipse(140, 88, 134, 78, "#ffffff", stroke="#e0cdb0", sw=3))
    p.add(ellipse(140, 140, 92, 14, "#e9dcc6", stroke=None))
    for x, y, r in ((30, 30, 7), (252, 36, 6), (244, 140, 5)):
        p.add(sparkle(x, y, r, GOLD, sw=1.1))
    return p


def entry_note():
    p = Pic(4.8, 2.7)
    p.add(rect(4, 7, 472, 259, "#e0d2bb", rx=18, stroke=None))
    p.add(rect(4, 4, 472, 258, "#fffdf6", rx=18, stroke="#d8b98a", sw=2.4))
    for y in (95, 182):
        p.add(line(f"M30,{y} L450,{y}", "#eadcc4", 2, stroke_dasharray="8 8"))
    return p


def letter_tile():
    p = Pic(1.0, 0.8)
    p.add(rect(8, 14, 84, 58, "#d8d8d8", rx=8, stroke=None))
    p.add(rect(8, 10, 84, 58, WHITE, rx=8, stroke=OUT, sw=2.4))
    p.add(path("M10,14 L50,44 L90,14", "none", stroke=OUT, sw=2.2))
    p.add(heart(50, 46, 9, sw=1.6))
    return p


def letter_paper():
    p = Pic(4.8, 6.2)
    p.add(rect(6, 10, 468, 604, "#e6d3b5", rx=16, stroke=None))
    p.add(rect(6, 6, 468, 604, "#fffaf2", rx=16, stroke="#d8b98a", sw=2.6))
    for y in range(150, 560, 52):
        p.add(line(f"M36,{y} L444,{y}", "#f0e2ca", 2))
    for x, y, r in ((40, 40, 10), (440, 44, 9), (436, 580, 8)):
        p.add(sparkle(x, y, r, GOLD, sw=1.2))
    p.add(heart(60, 572, 12, sw=1.6))
    return p


def button_setting():
    """The settings button: a round button with a gear, no words, so it reads in every language."""
    p = Pic(0.66, 0.66)
    c = 33
    p.add(circle(c, c + 2, 30, "#a0a0a0", stroke=None), circle(c, c, 30, WHITE, sw=2.4))
    p.add(polygon(star_points(c, c, 20, 15, n=8, turn=-90), "#d0d0d0", stroke=OUT, sw=2))
    p.add(circle(c, c, 7, WHITE, stroke=OUT, sw=2))
    p.add(shine(22, 14, 7, 3, -30, 0.5))
    return p


def button_way_out(kind):
    """The share, post and other-apps buttons: round like the settings button, a symbol each."""
    p = Pic(0.66, 0.66)
    c = 33
    face = {"share": "#f4e3c4", "post": "#d8ecf8", "apps": "#e4f1d8"}[kind]
    p.add(circle(c, c + 2, 30, "#a0a0a0", stroke=None), circle(c, c, 30, face, sw=2.4))
    if kind == "share":
        p.add(line("M21,31 L21,47 L45,47 L45,31", OUT, 3.2), line("M33,39 L33,16", OUT, 3.2),
              line("M25,24 L33,16 L41,24", OUT, 3.2))
    elif kind == "post":
        p.add(path("M18,20 L48,20 Q51,20 51,23 L51,39 Q51,42 48,42 L31,42 L23,50 L24,42 "
                   "L18,42 Q15,42 15,39 L15,23 Q15,20 18,20 Z", WHITE, sw=2.2))
        for x in (24, 33, 42):
            p.add(circle(x, 31, 2.8, OUT, stroke=None))
    else:
        for x, y in ((18, 18), (35, 18), (18, 35), (35, 35)):
            p.add(rect(x, y, 13, 13, "#4f7a3a", rx=3, sw=1.6))
    p.add(shine(22, 14, 7, 3, -30, 0.5))
    return p


def stamp(kind):
    p = Pic(1.15, 1.15)
    c = 57.5
    ring = "#7cc6a0" if kind == "friend" else GOLD
    p.add(polygon(star_points(c, c, 54, 46, n=16, turn=-90), ring, stroke=OUT, sw=2.2))
    p.add(circle(c, c, 38, WHITE, stroke=darker(ring, 0.2), sw=2.2))
    if kind == "friend":
        p.add(heart(c - 10, c + 2, 12, sw=1.6), heart(c + 12, c - 2, 12, sw=1.6))
    else:
        p.add(polygon([(c - 22, c + 12), (c - 24, c - 14), (c - 10, c - 2), (c, c - 22),
                       (c + 10, c - 2), (c + 24, c - 14), (c + 22, c + 12)], GOLD, sw=2),
              heart(c, c + 2, 7, sw=1.2))
    p.add(shine(c - 18, c - 24, 10, 4, -30, 0.5))
    return p


# ------------------------------------------------------------------------------------------------
# The catalogue: every picture name and how to draw it.
# ------------------------------------------------------------------------------------------------


def catalogue():
    pics = {}
    for kind in OTTERS:
        pics[f"otter_{kind}"] = lambda k=kind: otter(k, False)
        pics[f"otter_{kind}_touch"] = lambda k=kind: otter(k, True)
    for pose in ("normal", "hungry", "fever", "happy"):
        pics[f"main_kawauso_{pose}"] = lambda q=pose: main_otter(q)
    pics["point_icon"] = point_icon
    pics["new_pop_ja"] = lambda: new_pop("ja")
    pics["new_pop_en"] = lambda: new_pop("en")
    for kind in FISH:
        pics[f"food_{kind}"] = lambda k=kind: fish(k)
    for kind in ("kaiA", "kaiB", "kaiC", "kaiD"):
        pics[f"food_{kind}"] = lambda k=kind: shell(k)
    for kind in FROGS:
        pics[f"food_{kind}"] = lambda k=kind: frog(k)
    for kind in CRABS:
        pics[f"food_{kind}"] = lambda k=kind: crab(k)
    for kind, draw in ANIMALS.items():
        pics[f"animal_{kind}"] = draw
    pics["bar_fish_frame"] = bar_frame
    pics["bar_fish"] = bar_fill
    for n in range(5):
        pics[f"bar_fish_f{n}"] = lambda k=n: bar_icon(k)
    pics["bar_fish_batu"] = bar_empty
    pics["window_kan"] = window_kan
    for n in range(3):
        pics[f"kan_row{n}"] = lambda k=n: kan_row(k)
    pics["button_levelup"] = lambda: button(1.8, 0.55)
    pics["button_close"] = lambda: button(1.9, 0.64)
    pics["button_buy"] = lambda: button(1.5, 0.7)
    pics["button_menu"] = lambda: button(1.4, 0.62)
    pics["button_toggle"] = lambda: button(1.7, 0.68)
    pics["button_setting"] = button_setting
    for kind in ("share", "post", "apps"):
        pics[f"button_{kind}"] = lambda k=kind: button_way_out(k)
    pics["window_esa"] = lambda: window_panel(5.2, 7.8)
    pics["window_setting"] = lambda: window_panel(5.2, 7.6)
    pics["window_book"] = lambda: window_panel(5.4, 9.0)
    pics["esa_row"] = lambda: ui_row(4.7, 1.0)
    pics["setting_row"] = lambda: ui_row(4.7, 0.9)
    pics["book_slot"] = book_slot
    pics["heart"] = heart_pic
    pics["badge_new"] = badge_new
    pics["arrow_left"] = lambda: arrow("left")
    pics["arrow_right"] = lambda: arrow("right")
    pics["page_dot"] = page_dot
    pics["entry_stage"] = entry_stage
    pics["entry_note"] = entry_note
    pics["letter_tile"] = letter_tile
    pics["letter_paper"] = letter_paper
    pics["stamp_friend"] = lambda: stamp("friend")
    pics["stamp_best"] = lambda: stamp("best")
    pics["banner_fever"] = banner_fever
    pics["banner_feverend"] = banner_feverend
    for level in range(1, 5):
        pics[f"bg_takibi{level}"] = lambda k=level: takibi(k)
    pics["bg_maruta1"] = lambda: log_bench(1)
    pics["bg_maruta2"] = lambda: log_bench(2)
    pics["bg_sakana1"] = sakana_rack
    for n in range(1, 5):
        pics[f"bg_marutaA{n}"] = lambda k=n: stump(0.6, 0.5, 18 + (k % 2) * 6, k)
    pics["bg_marutaB"] = log_beam
    for n in range(1, 4):
        pics[f"bg_marutaC{n}"] = lambda k=n: log_wheel(k)
    for n in range(1, 5):
        pics[f"bg_marutaD{n}"] = lambda k=n: tall_post(k)
    for which in KINOMI:
        pics[f"bg_kinomi{which}"] = lambda k=which: kinomi(k)
    pics["bg_marutaBG1"] = lambda: log_pile(1)
    pics["bg_marutaBG2"] = lambda: log_pile(2)
    for which in FLOWERS:
        pics[f"bg_flour{which}"] = lambda k=which: flower(k)
    assert not HAND_MADE & pics.keys()
    return pics


def main(argv):
    here = Path(__file__).resolve().parent
    ap = argparse.ArgumentParser(description="Writes the game's generated SVG pictures.")
    ap.add_argument("--out", type=Path, default=here.parent / "assets" / "art",
                    help="folder to write into (default: assets/art)")
    ap.add_argument("--list", action="store_true", help="print the picture names and sizes only")
    args = ap.parse_args(argv)

    pics = catalogue()
    if args.list:
        for name in sorted(pics):
            pic = pics[name]()
            print(f"{name} {pic.w} {pic.h}")
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    total = 0
    for name in sorted(pics):
        text = pics[name]().svg()
        target = args.out / f"{name}.svg"
        # Unchanged files are left alone so their times do not move.
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")
        total += len(text.encode("utf-8"))
    print(f"{len(pics)} pictures, {total} bytes, in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
