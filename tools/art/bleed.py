"""The art beyond the play area: sky and canopy above, meadow below and more forest at the sides,
drawn so it meets the clearing's and the title's pictures at their edges without a seam."""

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks
from .title import cloud, little_flower, tree, tuft

# World size of a bleed picture; the play area sits in its middle (platform::bleed_width/height).
BLEED_W, BLEED_H = 20, 16
PLAY_W, PLAY_H = 5.625, 10


def _offset():
    return (BLEED_W - PLAY_W) / 2 * SCALE, (BLEED_H - PLAY_H) / 2 * SCALE


def _flowers(xs_ys):
    out = []
    for i, (x, y) in enumerate(xs_ys):
        out.append(circle(x, y, 6, WHITE, stroke=None, fill_opacity=0.8))
        out.append(circle(x, y, 2.5, "#f6d35b", stroke=None))
        if i % 3 == 0:
            out.append(tuft(x + 20, y + 12))
    return out


def clearing_bleed():
    """Around bg_clearing (drawn by hand at 540 x 960): its shapes in its own pixels, scaled."""
    p = Pic(BLEED_W, BLEED_H)
    ox, oy = _offset()
    k = PLAY_W * SCALE / 540
    L, R, T, B = -ox / k - 2, (p.w - ox) / k + 2, -oy / k - 2, (p.h - oy) / k + 2
    p.defs.append(linear_gradient("sky_up", [(0, "#9fd6ec"), (100, "#bfe6f2")]))
    p.defs.append(linear_gradient("sky", [(0, "#bfe6f2"), (100, "#eaf6e4")]))
    p.defs.append(linear_gradient("meadow", [(0, "#9fd27a"), (100, "#6fae57")]))
    p.defs.append(linear_gradient("meadow_low", [(0, "#6fae57"), (100, "#5e9a4b")]))
    items = [rect(L, T, R - L, -T, "url(#sky_up)", stroke=None),
             rect(L, 0, R - L, 960, "url(#sky)", stroke=None)]
    for x, y, s in ((-420, -120, 1.3), (-160, -200, 1.0), (120, -90, 0.9), (420, -190, 1.2),
                    (760, -110, 1.1), (1030, -210, 1.0), (-560, 60, 1.0), (1120, 70, 0.9)):
        items += cloud(x, y, s)
    # The canopy overhead: leaves reaching in from the top of a tall screen.
    for i, x in enumerate(range(-700, 1300, 150)):
        items.append(ellipse(x, T + 60, 130, 110 + 20 * (i % 2), "#3f7d3f" if i % 2 else "#4d8f4a",
                             stroke=None))
        items.append(ellipse(x + 70, T + 130 + 15 * (i % 3), 34, 20, "#5a9c52", stroke=None))
    # The forest edge continued to both sides, under the clearing's own edge shapes.
    for i, x in enumerate(list(range(-660, -60, 150)) + list(range(640, 1260, 150))):
        items.append(ellipse(x, 240 + 10 * (i % 3), 150, 90, "#4d8f4a" if i % 2 else "#5a9c52",
                             stroke=None))
    items += [ellipse(90, 250, 140, 90, "#4d8f4a", stroke=None),
              ellipse(460, 250, 150, 95, "#4d8f4a", stroke=None)]
    items += [rect(L, 270, R - L, 690, "url(#meadow)", stroke=None),
              rect(L, 960, R - L, B - 960, "url(#meadow_low)", stroke=None)]
    for x, h, r in ((-130, 150, 56), (-380, 170, 64), (-610, 140, 52), (690, 150, 60),
                    (930, 165, 62), (1170, 145, 54)):
        items += [rect(x - 12, 320 - h, 24, h, "#7a5232", stroke=None),
                  circle(x, 320 - h - 8, r, "#3f7d3f", stroke=None)]
    # The clearing's two trees cross its edges; drawn again so their crowns carry on.
    items += [rect(30, 160, 26, 160, "#7a5232", stroke=None), circle(43, 150, 62, "#3f7d3f",
                                                                     stroke=None),
              rect(488, 170, 24, 150, "#7a5232", stroke=None), circle(500, 160, 58, "#3f7d3f",
                                                                      stroke=None)]
    items += _flowers([(-80, 420), (-300, 560), (-520, 700), (-200, 820), (-450, 900),
                       (620, 440), (820, 600), (1040, 720), (700, 860), (960, 920),
                       (60, 1010), (250, 1060), (430, 1000), (-120, 1080), (640, 1090),
                       (160, 1150), (380, 1180), (-350, 1120), (880, 1140)])
    p.add(group(items, transform=f"translate({num(ox)} {num(oy)}) scale({k:.6f})"))
    return p


def title_bleed():
    """Around title_bg, in its own units."""
    p = Pic(BLEED_W, BLEED_H)
    ox, oy = _offset()
    L, R, T, B = -ox - 2, p.w - ox + 2, -oy - 2, p.h - oy + 2
    W = PLAY_W * SCALE
    p.defs.append(linear_gradient("sky_up", [(0, "#ffd29a"), (100, "#ffe2b8")]))
    p.defs.append(linear_gradient("sky", [(0, "#ffe2b8"), (55, "#fff3dc"), (100, "#dff2d4")]))
    p.defs.append(linear_gradient("meadow", [(0, "#a9d97f"), (100, "#6cae57")]))
    p.defs.append(linear_gradient("meadow_low", [(0, "#6cae57"), (100, "#5d9a4f")]))
    items = [rect(L, T, R - L, -T, "url(#sky_up)", stroke=None),
             rect(L, 0, R - L, 1000, "url(#sky)", stroke=None)]
    for x, y, s in ((-380, 90, 1.1), (-150, -150, 0.9), (260, -120, 1.2), (700, 120, 1.0),
                    (900, -160, 0.8), (-560, -60, 0.9), (540, -230, 0.8)):
        items += cloud(x, y, s)
    for i, x in enumerate(list(range(-640, -100, 180)) + list(range(700, 1300, 180))):
        items.append(ellipse(x, 520 + 10 * (i % 2), 200, 120, "#6fae5f" if i % 2 else "#86c06a",
                             stroke=None))
    items += [ellipse(60, 520, 190, 120, "#6fae5f", stroke=None),
              ellipse(500, 530, 200, 125, "#6fae5f", stroke=None)]
    for x, base, r in ((-180, 565, 66), (-430, 555, 72), (-660, 570, 60), (760, 560, 70),
                       (1010, 572, 62), (1240, 560, 68)):
        items += tree(x, base, r)
    items += tree(40, 560, 70) + tree(525, 570, 64)
    items += [rect(L, 540, R - L, 460, "url(#meadow)", stroke=None),
              rect(L, 1000, R - L, B - 1000, "url(#meadow_low)", stroke=None)]
    for x, y in ((-90, 650), (-330, 760), (-560, 880), (660, 700), (880, 820), (1120, 930),
                 (80, 1060), (300, 1120), (480, 1050), (-200, 1100), (760, 1140)):
        items.append(tuft(x, y))
    for i, (x, y) in enumerate(((-150, 720), (-420, 840), (700, 760), (960, 880), (200, 1090),
                                (420, 1180), (-60, 1200), (W + 120, 1060))):
        items += little_flower(x, y, ("#ffb3c6", "#fff0a0", "#c8b6ff")[i % 3])
    p.add(group(items, transform=f"translate({num(ox)} {num(oy)})"))
    return p
