"""The palette and SVG building blocks every picture of the game is drawn with."""

import math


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
