"""The facility scenery of the clearing: campfire, playground, tree nuts, flowers."""

import math

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks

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
