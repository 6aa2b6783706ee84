"""User-interface pictures: pop-ups, feed bar, windows, rows, buttons, banners, book parts."""

import math

from .common import *  # noqa: F401,F403 - the shared palette and SVG building blocks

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
# The clearing's heads-up pieces: the points pill the coins fly into, the feed time tag, and the
# fever overlay's sparkle and countdown badge. Drawn in their own colours (the scene leaves them
# untinted).
# ------------------------------------------------------------------------------------------------


def points_pill():
    p = Pic(2.2, 0.64)
    W, H = p.w, p.h
    r = (H - 10) / 2
    p.add(rect(4, 7, W - 8, H - 10, "#3f2a1a", rx=r, stroke=None, fill_opacity=0.35))
    p.add(rect(4, 4, W - 8, H - 10, "#fff7e6", rx=r, stroke=OUT, sw=3))
    p.add(rect(10, 9, W - 20, H - 20, "none", rx=r - 6, stroke="#f3dcb4", sw=2))
    p.add(rect(28, 10, W - 70, 7, WHITE, rx=3.5, stroke=None, fill_opacity=0.8))
    # The coin's seat at the left end.
    p.add(circle(4 + r, 4 + r, r - 5, "#f6e2b8", stroke=None))
    return p


def time_tag():
    p = Pic(2.3, 0.36)
    W, H = p.w, p.h
    p.add(rect(3, 3, W - 6, H - 6, "#fff7e6", rx=(H - 6) / 2, stroke="#b98c5f", sw=2,
               fill_opacity=0.92))
    return p


def fever_sparkle():
    p = Pic(0.5, 0.5)
    p.add(sparkle(25, 25, 22, "#fff3a0", stroke="#f0a020", sw=2),
          sparkle(25, 25, 10, WHITE, stroke=None))
    return p


def fever_count():
    """The countdown's own badge: a dark face in a gold ring with short rays, so its cream digits
    stand out over the blue sky and the warm tint alike."""
    p = Pic(0.9, 0.9)
    pts = star_points(45, 46, 44, 36, n=12)
    p.add(polygon(pts, GOLD, stroke=OUT, sw=2.2))
    p.add(circle(45, 47, 34, "#3f1f10", stroke=None, fill_opacity=0.35))
    p.add(circle(45, 46, 33, "#6a2e16", stroke="#fff0b0", sw=3))
    p.add(shine(33, 31, 9, 4, -30, 0.35))
    return p


# ------------------------------------------------------------------------------------------------
# The three menu buttons: each its own colour with an icon at the left, the caption beside it.
# ------------------------------------------------------------------------------------------------

MENU_FACES = {
    "food": ("#ffcf8a", "#f0a24e"),
    "forest": ("#bfe6a0", "#7fc06a"),
    "book": ("#b9dcff", "#78b2ea"),
}


def menu_icon(which, cx, cy):
    if which == "food":
        body = (f"M{cx - 17},{cy} Q{cx - 4},{cy - 13} {cx + 9},{cy} Q{cx - 4},{cy + 13} "
                f"{cx - 17},{cy} Z")
        return [path(f"M{cx + 7},{cy} L{cx + 18},{cy - 9} L{cx + 18},{cy + 9} Z", "#5aa9e6", sw=2),
                path(body, "#7cc4f4", sw=2), circle(cx - 9, cy - 2, 2.2, EYE, stroke=None),
                line(f"M{cx - 2},{cy - 6} Q{cx + 1},{cy} {cx - 2},{cy + 6}", "#5aa9e6", 1.6)]
    if which == "forest":
        return [rect(cx - 3, cy + 2, 6, 14, WOOD, rx=2, sw=2),
                polygon([(cx - 16, cy + 6), (cx, cy - 18), (cx + 16, cy + 6)], LEAF, sw=2),
                polygon([(cx - 12, cy - 3), (cx, cy - 20), (cx + 12, cy - 3)], LEAF_DARK, sw=2),
                sparkle(cx + 13, cy - 14, 5)]
    return [rect(cx - 17, cy - 13, 17, 26, "#fff6e4", rx=3, sw=2),
            rect(cx, cy - 13, 17, 26, "#fff6e4", rx=3, sw=2),
            line(f"M{cx - 12},{cy - 5} L{cx - 4},{cy - 5} M{cx - 12},{cy + 1} L{cx - 4},{cy + 1}",
                 "#c9a57a", 1.6),
            heart(cx + 8.5, cy, 5.5, sw=1.4)]


def menu_button(which):
    face, edge = MENU_FACES[which]
    p = Pic(1.6, 0.62)
    W, H = p.w, p.h
    r = H / 2 - 3
    p.add(rect(3, 6, W - 6, H - 8, darker(edge, 0.25), rx=r, stroke=None))
    p.add(rect(3, 3, W - 6, H - 9, face, rx=r, stroke=OUT, sw=2.6))
    p.add(rect(18, 8, W - 36, 7, WHITE, rx=3.5, stroke=None, fill_opacity=0.6))
    cx, cy = 3 + r, 3 + (H - 9) / 2
    p.add(circle(cx + 2, cy, r - 6, WHITE, stroke=edge, sw=2, fill_opacity=0.85))
    p.add(menu_icon(which, cx + 2, cy))
    return p


def level_pip():
    """One level of a facility: a gold star in a small round seat (dimmed by the scene when not
    reached)."""
    p = Pic(0.26, 0.26)
    p.add(circle(13, 13.5, 11.5, "#fff4d6", stroke="#c9a57a", sw=1.6))
    p.add(polygon(star_points(13, 13.8, 8.5, 3.8), GOLD, stroke=GOLD_DARK, sw=1.2),
          shine(10, 9.5, 2.2, 1.2, -30, 0.7))
    return p


def toggle(on):
    """A settings switch, light so the scene's tint colours it: the knob sits right when on, left
    when off; the caption goes in the middle, clear of the knob."""
    p = Pic(1.7, 0.64)
    W, H = p.w, p.h
    r = (H - 10) / 2
    p.defs.append(linear_gradient("track", [(0, WHITE), (100, "#e6e6e6")]))
    p.add(rect(3, 7, W - 6, H - 10, "#a0a0a0", rx=r, stroke=None))
    p.add(rect(3, 3, W - 6, H - 10, "url(#track)", rx=r, stroke=OUT, sw=2.4))
    p.add(rect(22, 8, W - 44, 6, WHITE, rx=3, stroke=None, fill_opacity=0.7))
    kx = W - 3 - r if on else 3 + r
    kx = kx + (-4 if on else 4)
    p.add(circle(kx, 3 + r + 2, r - 9, "#8a8a8a", stroke=None, fill_opacity=0.5),
          circle(kx, 3 + r, r - 9, WHITE, stroke=OUT, sw=2.2),
          shine(kx - 5, 3 + r - 6, 5.5, 2.8, -30, 0.8))
    return p
