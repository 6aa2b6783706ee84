// Main scene content for the encyclopedia: the four book pages with sixteen entry tiles each, and
// the four entry windows with sixteen entry panels each. One table row per book and one layout
// per kind of panel; the book logic ("UImanager" and the page and content components) lights
// tiles, fills panels and shows badges.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "state/kinds.h"

namespace scenes {

namespace {

using platform::color;
using platform::scene_object;
using platform::text_align;

enum class family { otters, foods, animals, letters };

// Names as the scene first shows them; the text manager rewrites them by language.
constexpr std::array<const char*, game::kinds_per_family> otter_titles{
    "ふつうカワウソ",     "まえがみカワウソ",
    "セクシーカワウソ",   "はらぺこカワウソ",
    "べんきょうカワウソ", "たらこカワウソ",
    "やさぐれカワウソ",   "こどもカワウソ",
    "きんにくカワウソ",   "メガネプロデューサーカワウソ",
    "わんぱくカワウソ",   "りぼんカワウソ",
    "アイドルカワウソ",   "アフロカワウソ",
    "としよりカワウソ",   "ようかいカワウソ"};
constexpr std::array<const char*, game::kinds_per_family> food_titles{
    "フナ",     "アユ",       "イワナ",     "ナマズ",     "カイ",       "シジミ",
    "タニシ",   "マキガイ",   "ウシガエル", "アマガエル", "ヒキガエル", "めずらしいカエル",
    "サワガニ", "アカテガニ", "ザリガニ",   "ヤドカリ"};
constexpr std::array<const char*, game::kinds_per_family> animal_titles{
    "カピバラ", "ウサギ",       "ノウサギ", "リス",       "ビーバー", "オコジョ",
    "クロネコ", "ヤマネコ",     "きつね",   "はりねずみ", "モモンガ", "バンビ",
    "たぬき",   "シロフクロウ", "ツチノコ", "ツチノコ2"};

using kind_names = std::array<std::string_view, game::kinds_per_family>;
using kind_titles = std::array<const char*, game::kinds_per_family>;

struct book {
  family kind;
  const char* page;
  const char* window;
  const char* title;
  const char* opener;        // the book opener, for the neighbouring pages' controls
  const char* entry_prefix;  // the entry openers, numbered 001 to 016
  const char* closer;        // the entry window's closer
  color page_tint;
  // An entry's object name is the prefix and its kind ("kawauso_ken"); the letters are numbered
  // ("Tips1") and share one picture.
  const char* name_prefix;
  const kind_names* kinds;
  const kind_titles* titles;
  const char* picture_prefix;
};
constexpr std::array<book, 4> books{{
    {.kind = family::otters,
     .page = "wind",
     .window = "zukan1",
     .title = "ともだちのきろく",
     .opener = "Zukan_OP",
     .entry_prefix = "Zukan_OBJ_",
     .closer = "zukan1_clause",
     .page_tint = {1, 0.93, 0.86, 1},
     .name_prefix = "kawauso_",
     .kinds = &game::otter_names,
     .titles = &otter_titles,
     .picture_prefix = "otter_"},
    {.kind = family::foods,
     .page = "wind2",
     .window = "zukan2",
     .title = "おいしそうなきろく",
     .opener = "Zukan2_OP",
     .entry_prefix = "Zukan_Item_",
     .closer = "zukan2_clause",
     .page_tint = {0.9, 0.96, 1, 1},
     .name_prefix = "Item_",
     .kinds = &game::food_names,
     .titles = &food_titles,
     .picture_prefix = "food_"},
    {.kind = family::animals,
     .page = "wind3",
     .window = "zukan3",
     .title = "もりのなかまたち",
     .opener = "Zukan3_OP",
     .entry_prefix = "Zukan_Animal_",
     .closer = "zukan3_clause",
     .page_tint = {0.92, 1, 0.88, 1},
     .name_prefix = "animal_",
     .kinds = &game::animal_names,
     .titles = &animal_titles,
     .picture_prefix = "animal_"},
    {.kind = family::letters,
     .page = "wind4",
     .window = "zukan4",
     .title = "おてがみ",
     .opener = "Zukan4_OP",
     .entry_prefix = "Zukan_Tips_",
     .closer = "zukan4_clause",
     .page_tint = {1, 0.92, 0.95, 1},
     .name_prefix = "Tips",
     .kinds = nullptr,
     .titles = nullptr,
     .picture_prefix = nullptr},
}};

std::string kind_text(const book& b, int i) {
  return b.kinds ? std::string((*b.kinds)[i]) : std::to_string(i + 1);
}

// The entry's object name on its page and in its entry window. Only the fish differ: "fishA" on
// the page, "FishA" in the window.
std::string tile_name(const book& b, int i) {
  return b.name_prefix + kind_text(b, i);
}

std::string panel_name(const book& b, int i) {
  std::string name = tile_name(b, i);
  if (b.kind == family::foods && name.rfind("Item_fish", 0) == 0) name[5] = 'F';
  return name;
}

std::string entry_title(const book& b, int i) {
  return b.titles ? std::string((*b.titles)[i]) : "おてがみ" + kind_text(b, i);
}

std::string entry_picture(const book& b, int i) {
  return b.picture_prefix ? b.picture_prefix + kind_text(b, i) : "letter_tile";
}

// The picture's box at the clearing's proportions, as large as fits in `room`.
box fitted_picture(family f, int i, box room) {
  box size = f == family::otters    ? otter_picture_size()
             : f == family::foods   ? food_picture_size(i)
             : f == family::animals ? animal_picture_size(i)
                                    : box{0, 0, 1.0, 0.8};
  const double k = std::min(room.w / size.w, room.h / size.h);
  return {room.x, room.y, size.w * k, size.h * k};
}

std::string entry_number(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", i + 1);
  return buf;
}

constexpr color lit{1, 1, 1, 1};
// Unmet entries show as a soft shadow of their picture.
constexpr color unmet{0.32, 0.27, 0.24, 0.7};
// Hearts not yet earned: faint. The book logic tints earned ones opaque white.
constexpr color heart_unlit{0.55, 0.5, 0.5, 0.35};
constexpr color close_tint{0.86, 0.74, 0.6, 1};
constexpr color soft_text{0.55, 0.42, 0.32, 1};

// ================================================================================================
// Book pages
// ================================================================================================

struct page_layout {
  box panel, title, caption, rate;
  double grid_x0, grid_y0, pitch;
  box tile, picture, badge;
  box previous, next, dot;
  double dot_step;
  box back;
};
constexpr page_layout page{
    .panel = {0, 0, 5.4, 9.0},
    .title = {0, 3.9, 3.1, 0.56},
    .caption = {-0.6, 3.2, 2.6, 0.5},
    .rate = {1.45, 3.2, 1.3, 0.5},
    .grid_x0 = -1.83,
    .grid_y0 = 2.25,
    .pitch = 1.22,
    .tile = {0, 0, 1.12, 1.12},
    .picture = {0, -0.02, 0.96, 0.9},
    .badge = {0.3, 0.42, 0.56, 0.28},
    .previous = {-1.85, -2.72, 0.9, 0.72},
    .next = {1.85, -2.72, 0.9, 0.72},
    .dot = {-0.45, -2.72, 0.2, 0.2},
    .dot_step = 0.3,
    .back = {0, -3.65, 1.9, 0.64},
};

// A "new" badge: hidden until the book logic shows it.
void add_badge(scene_object& parent, box at, double text_size) {
  scene_object& badge = add_image(parent, "new", "badge_new", {1, 1, 1, 1}, at);
  add_label(badge, "Text", "NEW", {0, 0, at.w * 0.8, at.h * 0.8},
            {.size = text_size, .tint = {1, 1, 1, 1}});
  badge.set_active(false);
}

void build_page(scene_object& canvas, int number) {
  const book& b = books[number];
  scene_object& wind = add_window(
      canvas, b.page, {.picture = "window_book", .tint = b.page_tint, .panel = page.panel});
  add_label(wind, "title", b.title, page.title, {.size = 0.34});
  add_label(wind, "comp_Text", "たっせいりつ", page.caption,
            {.size = 0.26, .tint = soft_text, .align = text_align::right});
  add_label(wind, "comp_count", "0%", page.rate, {.size = 0.36, .align = text_align::left});

  // The slots first, so the tiles draw over them.
  scene_object& slots = wind.add_child("slots");
  for (int i = 0; i < game::kinds_per_family; ++i) {
    box at = page.tile;
    at.x = page.grid_x0 + (i % 4) * page.pitch;
    at.y = page.grid_y0 - (i / 4) * page.pitch;
    add_image(slots, std::to_string(i + 1), "book_slot", {1, 1, 1, 1}, at);
  }
  for (int i = 0; i < game::kinds_per_family; ++i) {
    box at = page.tile;
    at.x = page.grid_x0 + (i % 4) * page.pitch;
    at.y = page.grid_y0 - (i / 4) * page.pitch;
    // Dim and not tappable until the book logic lights the entry.
    scene_object& tile = add_button(wind, tile_name(b, i), entry_picture(b, i), unmet, at,
                                    {{"UImanager", b.entry_prefix + entry_number(i)}});
    const box picture = fitted_picture(b.kind, i, page.picture);
    tile.image->width = picture.w;
    tile.image->height = picture.h;
    tile.button->interactable = false;
    add_badge(tile, page.badge, 0.15);
  }

  // The neighbouring books; with this navigation exactly one page is shown at a time.
  if (number > 0)
    add_button(wind, "previous", "arrow_left", {1, 0.82, 0.6, 1}, page.previous,
               {{"UImanager", books[number - 1].opener}});
  if (number + 1 < static_cast<int>(books.size()))
    add_button(wind, "next", "arrow_right", {1, 0.82, 0.6, 1}, page.next,
               {{"UImanager", books[number + 1].opener}});
  for (int n = 0; n < static_cast<int>(books.size()); ++n) {
    box at = page.dot;
    at.x += n * page.dot_step;
    add_image(wind, "page" + std::to_string(n + 1), "page_dot",
              n == number ? color{0.95, 0.6, 0.4, 1} : color{0.8, 0.74, 0.66, 1}, at);
  }
  add_text_button(wind, "return", "button_close", close_tint, page.back,
                  {{"UImanager", "menu_clause"}}, "とじる", {.size = 0.26});
}

// ================================================================================================
// Entry windows
// ================================================================================================

struct panel_layout {
  box window, title;
  box stage, picture, badge, name;
  box count, count_p, lave_count;
  std::array<box, 3> hearts;
  box note, report1, report2, report3;
  std::array<box, 2> stamps;  // the animals' friendship stamps, in place of report lines
  box paper, letter_title, letter_text;
  box back, clause;
};
constexpr panel_layout panel{
    .window = {0, 0, 5.4, 9.0},
    .title = {0, 3.9, 3.1, 0.56},
    .stage = {0, 2.45, 2.8, 1.7},
    .picture = {0, 2.45, 2.3, 1.45},
    .badge = {1.55, 3.05, 0.9, 0.45},
    .name = {0, 1.25, 4.7, 0.6},
    .count = {-0.85, 0.6, 2.6, 0.6},
    .count_p = {1.35, 0.6, 1.4, 0.5},
    .lave_count = {-0.85, 0.0, 2.6, 0.5},
    .hearts = {{{0.75, 0.0, 0.46, 0.46}, {1.3, 0.0, 0.46, 0.46}, {1.85, 0.0, 0.46, 0.46}}},
    .note = {0, -1.55, 4.8, 2.7},
    .report1 = {0, -0.65, 4.4, 0.72},
    .report2 = {0, -1.52, 4.4, 0.72},
    .report3 = {0, -2.39, 4.4, 0.72},
    .stamps = {{{-0.8, -1.95, 1.15, 1.15}, {0.8, -1.95, 1.15, 1.15}}},
    .paper = {0, 0.3, 4.8, 6.2},
    .letter_title = {0, 2.75, 4.0, 0.56},
    // From the first of the paper's eight rules (the first baseline) to below the last.
    .letter_text = {0, 0.19, 4.1, 4.06},
    .back = {0, -3.65, 1.9, 0.64},
    .clause = {1.7, -3.65, 1.2, 0.64},
};

// The letter paper's ruled lines, as its picture draws them (a 6.2-high paper, rules from 150 of
// 620 down, 52 apart): the letter's lines sit on them.
constexpr double paper_rule_spacing = 0.52;
constexpr double paper_first_rule = 0.3 + 6.2 / 2 - 6.2 * 150 / 620;  // world y in the panel

constexpr text_style line_text{.size = 0.22};
constexpr text_style hidden_line_text{.size = 0.22, .tint = {0.7, 0.62, 0.55, 1}};

void add_counts(scene_object& p, family f) {
  const char* count = f == family::foods ? "いただいた\nかいすう" : "あそんだかいすう";
  add_label(
      p, "count", count, panel.count,
      {.size = f == family::foods ? 0.2 : 0.24, .tint = soft_text, .align = text_align::right});
  add_label(p, "count_p", "0", panel.count_p, {.size = 0.34, .align = text_align::left});
  if (f == family::foods) return;
  add_label(p, "lave_count", "なかのよさ", panel.lave_count,
            {.size = 0.24, .tint = soft_text, .align = text_align::right});
  // The first heart is the friendship of meeting; the book logic lights the other two.
  add_image(p, "heart1", "heart", lit, panel.hearts[0]);
  add_image(p, "heart2", "heart", heart_unlit, panel.hearts[1]);
  add_image(p, "heart3", "heart", heart_unlit, panel.hearts[2]);
}

void build_entry_panel(scene_object& wind, const book& b, int i) {
  scene_object& p = wind.add_child(panel_name(b, i));
  if (b.kind == family::letters) {
    add_image(p, "paper", "letter_paper", {1, 1, 1, 1}, panel.paper);
    add_label(p, "name", entry_title(b, i), panel.letter_title, {.size = 0.34});
    platform::label& text =
        *add_label(p, "report1", "", panel.letter_text, {.size = 0.28, .align = text_align::left})
             .label;
    text.line_spacing = paper_rule_spacing;
    text.first_baseline = panel.letter_text.y + panel.letter_text.h / 2 - paper_first_rule;
  } else {
    add_image(p, "stage", "entry_stage", b.page_tint, panel.stage);
    add_image(p, "picture", entry_picture(b, i), lit, fitted_picture(b.kind, i, panel.picture));
    add_label(p, "name", entry_title(b, i), panel.name, {.size = 0.32});
    add_counts(p, b.kind);
    add_image(p, "note", "entry_note", {1, 1, 1, 1}, panel.note);
    add_label(p, "report1", "", panel.report1, line_text);
    if (b.kind == family::otters) {
      // The second and third lines wait behind placeholders until their hearts are lit.
      add_label(p, "report2", "", panel.report2, line_text).set_active(false);
      add_label(p, "report2b", "? ? ?", panel.report2, hidden_line_text);
      add_label(p, "report3", "", panel.report3, line_text).set_active(false);
      add_label(p, "report3b", "? ? ?", panel.report3, hidden_line_text);
    } else if (b.kind == family::animals) {
      add_image(p, "report2", "stamp_friend", lit, panel.stamps[0]).set_active(false);
      add_image(p, "report3", "stamp_best", lit, panel.stamps[1]).set_active(false);
    }
  }
  add_badge(p, panel.badge, 0.22);
  add_text_button(p, "return", "button_close", close_tint, panel.back, {{"UImanager", b.closer}},
                  "もどる", {.size = 0.26});
  p.set_active(false);
}

void build_entry_window(scene_object& canvas, int number) {
  const book& b = books[number];
  scene_object& wind = add_window(
      canvas, b.window, {.picture = "window_book", .tint = b.page_tint, .panel = panel.window});
  add_label(wind, "title", b.title, panel.title, {.size = 0.34});
  for (int i = 0; i < game::kinds_per_family; ++i) build_entry_panel(wind, b, i);
  if (b.kind == family::letters) {
    // Shown with a letter read in the forest: closing it starts fever time.
    add_text_button(wind, "clause", "button_buy", {1, 0.74, 0.46, 1}, panel.clause,
                    {{"UImanager", "zukan4_clause2"}}, "OK", {.size = 0.28})
        .set_active(false);
  }
}

}  // namespace

// Pages before entry windows: an entry window opens over its page.
void build_main_books(scene_object& canvas) {
  for (int n = 0; n < static_cast<int>(books.size()); ++n) build_page(canvas, n);
  for (int n = 0; n < static_cast<int>(books.size()); ++n) build_entry_window(canvas, n);
}

}  // namespace scenes
