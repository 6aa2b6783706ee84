"""The house banners' backgrounds: cream paper with the wood edge and dashed seam of the windows,
leaves and sparkles in the corners, and room for a picture and words (drawn by the game)."""

from .common import GOLD, LEAF, LEAF_DARK, Pic, ellipse, rect, sparkle


def leaf(cx, cy, rot):
    return ellipse(cx, cy, 11, 5, LEAF, stroke=LEAF_DARK, sw=1.6, rot=rot)


def house_banner():
    p = Pic(6.4, 1.0)
    W, H = p.w, p.h
    p.add(rect(3, 6, W - 6, H - 8, "#8a5a32", rx=18, stroke=None, fill_opacity=0.4))
    p.add(rect(3, 3, W - 6, H - 8, "#fffaf2", rx=18, stroke="#c8935a", sw=3))
    p.add(rect(11, 10, W - 22, H - 22, "none", rx=12, stroke="#f0dcc0", sw=2,
               stroke_dasharray="8 6"))
    # A soft round spot behind the picture on the left.
    p.add(ellipse(H * 0.58, H / 2 - 1, H * 0.42, H * 0.4, "#fff0d6", stroke=None))
    p.add(leaf(W - 26, 18, -30), leaf(W - 40, 14, 20), sparkle(W - 22, H - 24, 6, GOLD, sw=1))
    return p


def house_rect():
    p = Pic(2.0, 2.0)
    W, H = p.w, p.h
    p.add(rect(4, 8, W - 8, H - 10, "#8a5a32", rx=22, stroke=None, fill_opacity=0.4))
    p.add(rect(4, 4, W - 8, H - 10, "#fffaf2", rx=22, stroke="#c8935a", sw=3))
    p.add(rect(13, 13, W - 26, H - 28, "none", rx=14, stroke="#f0dcc0", sw=2,
               stroke_dasharray="8 6"))
    p.add(ellipse(W / 2, H * 0.31, W * 0.26, H * 0.24, "#fff0d6", stroke=None))
    p.add(leaf(26, 24, -35), leaf(40, 18, 15), sparkle(W - 26, 26, 7, GOLD, sw=1),
          sparkle(W - 30, H - 30, 5, GOLD, sw=1))
    return p
