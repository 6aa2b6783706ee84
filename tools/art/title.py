"""The title pictures in both languages, with the clearing's mascot drawn as in the game, and the
app icon."""

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks
from .otters import main_otter, otter


def placed(pic, x, y, scale, flip=False):
    """A whole picture as one group, its top-left corner at (x, y), scaled (and mirrored)."""
    if flip:
        t = f"translate({num(x + pic.w * scale)} {num(y)}) scale({num(-scale)} {num(scale)})"
    else:
        t = f"translate({num(x)} {num(y)}) scale({num(scale)})"
    return group(pic.items, transform=t)


def tree(x, base, r):
    return [rect(x - r * 0.16, base - r * 1.6, r * 0.32, r * 1.6, WOOD, rx=r * 0.08),
            circle(x - r * 0.55, base - r * 1.55, r * 0.72, LEAF_DARK),
            circle(x + r * 0.55, base - r * 1.6, r * 0.7, LEAF_DARK),
            circle(x, base - r * 2.05, r * 0.85, LEAF),
            shine(x - r * 0.3, base - r * 2.4, r * 0.32, r * 0.16, -25, 0.35)]


def cloud(x, y, s):
    return [ellipse(x, y, 46 * s, 16 * s, WHITE, stroke=None, fill_opacity=0.9),
            circle(x - 14 * s, y - 10 * s, 16 * s, WHITE, stroke=None, fill_opacity=0.9),
            circle(x + 12 * s, y - 14 * s, 20 * s, WHITE, stroke=None, fill_opacity=0.9)]


def tuft(x, y):
    return line(f"M{num(x - 6)},{num(y)} q3,-9 6,-2 q3,-9 6,2", LEAF_DARK, 2.2)


def little_flower(x, y, petal):
    return [circle(x + dx, y + dy, 4.2, petal, sw=1.4)
            for dx, dy in ((0, -5), (5, 0), (0, 5), (-5, 0))] + [circle(x, y, 3, GOLD, sw=1.2)]


def title_bg(lang):
    p = Pic(5.625, 10)
    W, H = p.w, p.h
    p.defs.append(linear_gradient("sky", [(0, "#ffe2b8"), (55, "#fff3dc"), (100, "#dff2d4")]))
    p.defs.append(linear_gradient("meadow", [(0, "#a9d97f"), (100, "#6cae57")]))
    p.defs.append(linear_gradient("board", [(0, "#fffaf0"), (100, "#f6e4c4")]))
    p.add(rect(0, 0, W, H, "url(#sky)", stroke=None))
    p.add(circle(440, 120, 62, "#fff6c4", stroke=None, fill_opacity=0.9),
          circle(440, 120, 84, "#fff6c4", stroke=None, fill_opacity=0.35))
    p.add(cloud(110, 95, 1.0), cloud(330, 60, 0.7))
    # Far hills, the trees at both sides, the meadow.
    p.add(ellipse(60, 520, 190, 120, "#6fae5f", stroke=None),
          ellipse(500, 530, 200, 125, "#6fae5f", stroke=None),
          ellipse(280, 540, 220, 90, "#86c06a", stroke=None))
    p.add(tree(40, 560, 70), tree(525, 570, 64))
    p.add(rect(0, 540, W, H - 540, "url(#meadow)", stroke=None))
    p.add(ellipse(281, 715, 200, 36, "#5d9a4f", stroke=None, fill_opacity=0.35))
    for x, y in ((60, 640), (500, 660), (120, 900), (450, 930), (300, 960), (40, 780), (520, 800)):
        p.add(tuft(x, y))
    p.add(little_flower(80, 700, "#ffb3c6"), little_flower(490, 720, "#fff0a0"),
          little_flower(40, 860, "#c8b6ff"), little_flower(515, 880, "#ffb3c6"))

    # The sign the title words are written on (the words are a label over it).
    bw = 470 if lang == "ja" else 490
    bx, by, bh = (W - bw) / 2, 168, 124
    p.add(rect(bx + 30, by + bh - 6, 16, 60, WOOD_DARK, rx=4),
          rect(bx + bw - 46, by + bh - 6, 16, 60, WOOD_DARK, rx=4))
    p.add(rect(bx, by + 8, bw, bh, "#3f2a1a", rx=34, stroke=None, fill_opacity=0.25))
    p.add(rect(bx, by, bw, bh, WOOD, rx=34, sw=3))
    p.add(rect(bx + 12, by + 12, bw - 24, bh - 24, "url(#board)", rx=24, stroke=WOOD_DARK, sw=2))
    p.add(rect(bx + 50, by + 20, bw - 100, 8, WHITE, rx=4, stroke=None, fill_opacity=0.8))
    for lx, turn in ((bx + 8, -30), (bx + bw - 8, 30)):
        p.add(ellipse(lx, by + 10, 26, 12, LEAF, rot=turn), ellipse(lx + (14 if turn < 0 else -14),
                                                                      by + 26, 18, 9, LEAF_DARK,
                                                                      rot=-turn))
    p.add(sparkle(bx + 20, by - 24, 12), sparkle(bx + bw - 10, by + bh + 20, 9, "#fff3a0"))

    # The mascot, as it sits by the water in the game, with two visitors.
    mascot = main_otter("happy")
    p.add(placed(mascot, (W - mascot.w * 2.7) / 2, 360, 2.7))
    ken = otter("ken", False)
    p.add(placed(ken, 10, 600, 1.55, flip=True))
    fuziko = otter("fuziko", True)
    p.add(placed(fuziko, W - 10 - fuziko.w * 1.55, 610, 1.55))
    p.add(heart(150, 380, 14), heart(420, 350, 11, fill="#ff9ab4"), sparkle(110, 470, 10),
          sparkle(465, 455, 13, "#fff3a0"), sparkle(280, 335, 8))
    return p


def app_icon():
    p = Pic(5.12, 5.12)
    W = p.w
    p.defs.append(linear_gradient("icon", [(0, "#bfe8a8"), (100, "#5fae6a")]))
    p.add(rect(8, 8, W - 16, W - 16, "url(#icon)", rx=110, stroke=OUT, sw=8))
    p.add(ellipse(W / 2, 420, 190, 46, "#4f9a45", stroke=None, fill_opacity=0.5))
    p.add(rect(60, 40, W - 120, 26, WHITE, rx=13, stroke=None, fill_opacity=0.45))
    mascot = main_otter("normal")
    scale = 3.3
    p.add(placed(mascot, (W - mascot.w * scale) / 2, 64, scale))
    p.add(sparkle(78, 120, 22), sparkle(440, 96, 16, "#fff3a0"))
    return p
