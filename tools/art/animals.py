"""The sixteen forest animals."""

import math

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks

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


def rat():  # squirrel: the big curled tail, tufted ears and an acorn say it at a glance
    fur, belly, tail = "#c8793f", "#f7e3c6", "#b9652f"
    p = Pic(0.6, 0.45)
    p.add(shadow(30, 42, 21, 2.6))
    p.add(path("M41,37 C55,37 60,25 57,15 C54,5 43,1 37,6 C33,10 36,16 41,15 "
               "C46,13.5 48,19 46,24 C44,29 40,31 40,33 Z", tail, sw=1.8))
    p.add(line("M43,33 C50,31 54,24 52,16 C50,10 45,7 41,9", lighter(tail, 0.45), 2.2))
    p.add(ellipse(29, 31, 12.5, 9.5, fur, sw=1.8))
    p.add(ellipse(24, 33, 6.5, 6.5, belly, stroke=None))
    p.add(ellipse(36.5, 37, 6, 4.5, fur, sw=1.6), ellipse(33, 41.3, 5, 2, darker(fur, 0.2), sw=1.4))
    p.add(polygon([(15.5, 14), (18.5, 3.5), (22.5, 13)], fur, sw=1.6),
          polygon([(17.4, 12.5), (18.8, 6.5), (21, 12.2)], "#f3b7a0", stroke=None),
          line("M18.5,3.5 l-1.4,-2.6 M18.5,3.5 l0.4,-3 M18.5,3.5 l1.8,-2.2", darker(fur, 0.3), 1))
    p.add(circle(16, 20.5, 8.5, fur, sw=1.8))
    p.add(ellipse(10.5, 23.5, 5, 3.8, belly, stroke=None))
    p.add(circle(6.3, 22.3, 1.7, EYE, stroke=None), eye(14, 18.5, 2.3), blush(16.5, 24.5, 2.5, 1.5))
    p.add(line("M8.5,26 Q10,27.2 11.5,26", EYE, 0.9))
    # The acorn held to its chest.
    p.add(ellipse(16.5, 33, 3.2, 3.8, "#d49a55", sw=1.3),
          path("M12.8,31 Q16.5,26.5 20.2,31 Z", "#7a5130", sw=1.3),
          line("M16.5,28.3 l0.6,-1.8", "#7a5130", 1.1))
    p.add(ellipse(13.6, 32.5, 2.2, 1.7, fur, sw=1.2), ellipse(19.4, 32.5, 2.2, 1.7, fur, sw=1.2))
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


def momonga():  # flying squirrel: gliding on the cape between its four spread paws
    fur, belly, cape = "#b38c63", "#f4e6cf", "#c9a47a"
    paw = "#f3cfc0"
    p = Pic(0.8, 0.7)
    items = []
    items.append(ellipse(40, 57, 5.5, 11, darker(fur, 0.12), sw=1.8))  # the flat tail that steers
    items.append(path("M10,19 Q40,29 70,19 Q59,36 65,54 Q40,45 15,54 Q21,36 10,19 Z", cape,
                      sw=2))
    items.append(line("M14,23 Q24,36 18,50 M66,23 Q56,36 62,50", lighter(cape, 0.35), 1.6))
    items.append(ellipse(40, 38, 11.5, 13, belly, sw=1.6))
    for x, y, a in ((10, 19, -135), (70, 19, -45), (15, 54, 135), (65, 54, 45)):
        items.append(circle(x, y, 3.6, paw, sw=1.4))
        for t in (-35, 0, 35):
            r = math.radians(a + t)
            items.append(circle(x + 4 * math.cos(r), y + 4 * math.sin(r), 1.3, paw, sw=1))
    items += [circle(30, 11, 4.5, fur), circle(50, 11, 4.5, fur),
              circle(30, 11.5, 2.2, paw, stroke=None), circle(50, 11.5, 2.2, paw, stroke=None)]
    items.append(circle(40, 21, 12.5, fur))
    items.append(ellipse(40, 26, 9.5, 6.5, belly, stroke=None))
    for x in (34.5, 45.5):
        items += [circle(x, 20, 4.4, EYE, stroke=None), circle(x - 1.4, 18.6, 1.5, WHITE, stroke=None),
                  circle(x + 1.3, 21.5, 0.7, WHITE, stroke=None)]
    items += [ellipse(40, 25.5, 1.8, 1.3, "#f08aa0", stroke=None),
              line("M38,27.5 Q40,29 42,27.5", EYE, 1.1), blush(29.5, 27, 2.6, 1.6, 0.6),
              blush(50.5, 27, 2.6, 1.6, 0.6)]
    p.add(group(items, transform="rotate(-10 40 35)"))
    # Air rushing past: it is gliding, not lying on a cushion.
    p.add(line("M66,6 q6,1 10,6 M70,1.5 q4,0.6 7,3.5 M2,60 q3,4 9,5", "#9fc3d8", 1.6))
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
