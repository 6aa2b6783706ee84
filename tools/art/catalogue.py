"""Every picture name the scenes ask for and how to draw it."""

from .animals import ANIMALS
from .bleed import clearing_bleed, title_bleed
from .common import *  # noqa: F401,F403
from .house import house_banner, house_rect
from .foods import CRABS, FISH, FROGS, crab, fish, frog, shell
from .interface import *  # noqa: F401,F403
from .otters import OTTERS, main_otter, otter
from .scenery import *  # noqa: F401,F403
from .shell import HELP_TOPICS, help_picture, letter_icon, paper_window
from .title import app_icon, title_bg

# Pictures drawn by hand and kept in assets/art as they are; the generator never writes them.
HAND_MADE = {"bg_clearing", "title_button"}


def catalogue():
    pics = {}
    for kind in OTTERS:
        pics[f"otter_{kind}"] = lambda k=kind: otter(k, False)
        pics[f"otter_{kind}_touch"] = lambda k=kind: otter(k, True)
        pics[f"otter_{kind}_fever"] = lambda k=kind: otter(k, False, fever=True)
        pics[f"otter_{kind}_fever_touch"] = lambda k=kind: otter(k, True, fever=True)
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
    pics["points_pill"] = points_pill
    pics["time_tag"] = time_tag
    pics["fever_sparkle"] = fever_sparkle
    pics["fever_count"] = fever_count
    pics["bg_clearing_bleed"] = clearing_bleed
    pics["title_bg_bleed"] = title_bleed
    pics["title_bg_ja"] = lambda: title_bg("ja")
    pics["title_bg_en"] = lambda: title_bg("en")
    pics["app_icon"] = app_icon
    for which in MENU_FACES:
        pics[f"button_menu_{which}"] = lambda k=which: menu_button(k)
    pics["letter_icon"] = letter_icon
    pics["letter_prompt"] = lambda: paper_window(5.0, 5.2, "letter")
    pics["letter_inf"] = lambda: paper_window(4.8, 4.2, "info")
    for topic in HELP_TOPICS:
        pics[f"help_{topic}"] = lambda k=topic: help_picture(k)
    pics["level_pip"] = level_pip
    pics["toggle_on"] = lambda: toggle(True)
    pics["toggle_off"] = lambda: toggle(False)
    pics["house_banner"] = house_banner
    pics["house_rect"] = house_rect
    assert not HAND_MADE & pics.keys()
    return pics
