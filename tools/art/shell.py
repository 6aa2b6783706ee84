"""Pictures of the shell around the clearing: the letter icon, the letter prompt and information
windows, and the help pages' illustrations (one picture per topic, no words in them)."""

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks
from .foods import fish
from .otters import otter
from .scenery import kinomi, takibi
from .title import placed


def envelope(x, y, w, h, flap="#fff6e4"):
    return [rect(x, y + 4, w, h, "#3f2a1a", rx=8, stroke=None, fill_opacity=0.25),
            rect(x, y, w, h, "#fffaf2", rx=8, stroke=OUT, sw=2.4),
            path(f"M{num(x + 2)},{num(y + 4)} L{num(x + w / 2)},{num(y + h * 0.56)} "
                 f"L{num(x + w - 2)},{num(y + 4)} Z", flap, stroke=OUT, sw=2.2),
            heart(x + w / 2, y + h * 0.6, min(w, h) * 0.14, sw=1.6)]


def letter_icon():
    """The letter that invites to a video: an envelope with a play badge, in its own colours."""
    p = Pic(0.9, 0.9)
    p.add(circle(45, 47, 40, "#fff1d6", stroke="#e0b27a", sw=2.4))
    p.add(envelope(17, 27, 56, 38))
    p.add(circle(68, 24, 12, "#ff7a6b", sw=2), polygon([(65, 18), (65, 30), (75, 24)], WHITE,
                                                        stroke=None))
    p.add(sparkle(18, 18, 6), sparkle(78, 70, 4.5, "#fff3a0"))
    return p


def paper_window(w, h, badge):
    p = Pic(w, h)
    W, H = p.w, p.h
    p.add(rect(6, 12, W - 12, H - 14, "#8a5a32", rx=30, stroke=None, fill_opacity=0.45))
    p.add(rect(6, 6, W - 12, H - 14, "#fffaf2", rx=30, stroke="#c8935a", sw=4))
    p.add(rect(22, 22, W - 44, H - 46, "none", rx=20, stroke="#f0dcc0", sw=2.4,
               stroke_dasharray="10 8"))
    # A small mark at the bottom, under the window's buttons, where no words go.
    cx, by = W / 2, H - 30
    if badge == "letter":
        p.add(envelope(cx - 30, by - 40, 60, 38))
    else:
        p.add(circle(cx, by - 20, 18, "#8fd0f0", stroke=OUT, sw=2.4),
              circle(cx, by - 29, 3.2, WHITE, stroke=None),
              rect(cx - 3, by - 23, 6, 14, WHITE, rx=3, stroke=None))
    for x, y, r in ((44, 44, 10), (W - 44, 48, 9), (W - 50, H - 44, 8), (50, H - 48, 7)):
        p.add(sparkle(x, y, r, GOLD, sw=1.2))
    return p


def help_picture(topic):
    p = Pic(1.5, 1.5)
    p.add(circle(75, 75, 70, "#fff4dd", stroke="#ead3ad", sw=2.4))
    if topic == "feed":
        # Fish go in, the bar fills, otters come.
        p.add(rect(18, 30, 114, 22, "#dfe9f0", rx=11, stroke=OUT, sw=2.4),
              rect(21, 33, 76, 16, "#58b4ea", rx=8, stroke=None),
              rect(26, 35, 40, 4, WHITE, rx=2, stroke=None, fill_opacity=0.6))
        p.add(placed(fish("fishA"), 18, 62, 0.55), placed(otter("ken", False), 62, 72, 0.75))
    elif topic == "tap":
        p.add(placed(otter("maegami", True), 8, 52, 0.95))
        p.add(circle(110, 32, 17, GOLD_DARK), circle(110, 30, 16, GOLD),
              polygon(star_points(110, 30, 9, 4), "#fff2a8", stroke="#e8a61e", sw=1.4))
        # A fingertip with its ripple.
        p.add(ellipse(96, 84, 16, 6, "none", stroke="#ff9a7a", sw=2.4),
              path("M92,118 C90,100 92,88 97,80 C101,76 106,78 106,84 L106,118 Z", "#ffe0c8",
                   stroke=OUT, sw=2.4),
              ellipse(99, 84, 4.5, 3, WHITE, stroke=None, fill_opacity=0.8))
    elif topic == "forest":
        p.add(placed(takibi(3), 10, 34, 0.7), placed(kinomi("A3"), 92, 24, 1.0),
              placed(kinomi("B2"), 96, 70, 1.0))
        p.add(sparkle(22, 30, 7), sparkle(40, 122, 5, "#fff3a0"))
    elif topic == "books":
        p.add(path("M20,44 Q47,34 75,46 L75,122 Q47,110 20,120 Z", "#fffaf0", stroke=OUT, sw=2.4),
              path("M130,44 Q103,34 75,46 L75,122 Q103,110 130,120 Z", "#fffaf0", stroke=OUT,
                   sw=2.4))
        p.add(placed(otter("fuziko", False), 24, 60, 0.5), heart(104, 64, 7), heart(118, 78, 5.5),
              heart(92, 84, 5.5, fill="#e8d8cc"))
        p.add(rect(92, 28, 34, 16, "#ff6f91", rx=8, sw=2), sparkle(132, 26, 6))
    elif topic == "swipe":
        # A finger drawing a line across the water, with the fish it passes jumping up.
        p.add(ellipse(75, 92, 62, 30, "#9fd6f2", stroke="#6fb3d8", sw=2.4))
        p.add(placed(fish("fishA"), 22, 74, 0.5), placed(fish("fishC"), 70, 84, 0.5))
        p.add(path("M22,112 C50,96 86,120 118,92", "none", stroke="#ff9a7a", sw=3.4),
              sparkle(40, 60, 6, "#fff3a0"), sparkle(92, 66, 7))
        p.add(path("M112,128 C110,110 112,98 117,90 C121,86 126,88 126,94 L126,128 Z", "#ffe0c8",
                   stroke=OUT, sw=2.4))
    else:  # letters
        p.add(envelope(30, 44, 90, 62))
        p.add(sparkle(24, 34, 9), sparkle(126, 30, 11, "#fff3a0"), sparkle(124, 112, 8),
              sparkle(30, 116, 7, "#fff3a0"))
        p.add(placed(otter("ken", False, fever=True), 60, 100, 0.45))
    return p


HELP_TOPICS = ("feed", "tap", "forest", "books", "letters", "swipe")
