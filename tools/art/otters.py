"""The sixteen otters and the main otter's four poses."""

import math

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks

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


# Fever otters are the same sixteen kinds, lit up: a warm glow behind them, star eyes and sparkles,
# so a player tells the fever rush from ordinary visitors at a glance.
FEVER_GLOW = "#ffb43d"
FEVER_GLOW_IN = "#fff0a8"


def fever_glow():
    return [ellipse(50, 46, 47, 33, FEVER_GLOW, stroke=None, fill_opacity=0.42),
            ellipse(50, 47, 40, 27, FEVER_GLOW_IN, stroke=None, fill_opacity=0.7)]


def star_eye(x, y):
    return [polygon(star_points(x, y, 5.4, 2.4), GOLD, stroke=EYE, sw=1.4),
            circle(x - 1, y - 1.2, 0.9, WHITE, stroke=None)]


def otter(kind, touched, fever=False):
    look = OTTERS[kind]
    fur, feature = look["fur"], look["feature"]
    out = "#7d72a8" if feature == "ghost" else OUT
    paw = darker(fur, 0.2)
    belly = "#fbf8ff" if feature == "ghost" else CREAM
    chubby = feature == "chubby"
    p = Pic(0.95, 0.8)
    s = lambda *a, **k: dict(stroke=out, **k)  # noqa: E731

    if fever:
        p.add(fever_glow())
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
    elif fever and feature != "sunglasses":
        p.add(star_eye(ex1, ey), star_eye(ex2, ey))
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

    if fever:
        p.add(sparkle(6, 12, 5.5), sparkle(91, 8, 4.2, fill="#fff3a0"), sparkle(92, 60, 3.6),
              sparkle(5, 60, 3.2, fill="#fff3a0"))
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
