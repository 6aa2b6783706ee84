// Main scene content for points, play counters, facilities, unlocks and fever time: their
// managers, the points label, the facility scenery and the fever banners. The facility window
// is with the other windows (main_windows.cpp).
#include <string>
#include <string_view>
#include <utility>

#include "actors/point_icon.h"
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/fever_glow.h"
#include "shell/label_outline.h"
#include "sim/count_manager.h"
#include "sim/fever_manager.h"
#include "sim/level_manager.h"
#include "sim/point_counter.h"
#include "sim/unlock_animal.h"

namespace scenes {

namespace {

using platform::scene_object;

// A scenery piece: a picture under "BG", hidden until its facility level shows it.
struct piece {
  std::string_view name;
  double x, y, w, h;
};

// Campfire in the middle of the far side of the clearing, tree nuts on the trees at both sides,
// flowers along the edges; the playground logs stand in the pond between the points pill (near
// left, where the coins fly) and the main otter (near right).
constexpr piece scenery_pieces[] = {
    {"BG_takibi1", 0, 2.3, 0.8, 0.7},       {"BG_takibi2", 0, 2.35, 1.0, 0.9},
    {"BG_takibi3", 0, 2.4, 1.2, 1.1},       {"BG_takibi4", 0, 2.5, 1.5, 1.4},
    {"BG_maruta1", -1.0, 2.0, 0.9, 0.35},   {"BG_maruta2", 1.0, 2.0, 0.9, 0.35},
    {"BG_sakana1", 0, 3.1, 0.9, 0.4},       {"BG_marutaA1", -0.05, -3.35, 0.6, 0.5},
    {"BG_marutaA2", 0.45, -3.05, 0.6, 0.5}, {"BG_marutaA3", 0.95, -3.3, 0.6, 0.5},
    {"BG_marutaA4", 1.45, -2.95, 0.6, 0.5}, {"BG_marutaB", 0.75, -3.15, 2.2, 0.7},
    {"BG_marutaC1", 0.05, -3.3, 0.8, 0.8},  {"BG_marutaC2", 0.85, -3.05, 0.8, 0.8},
    {"BG_marutaC3", 1.6, -2.95, 0.8, 0.8},  {"BG_marutaD1", 0.0, -3.25, 0.7, 1.0},
    {"BG_marutaD2", 0.55, -2.95, 0.7, 1.0}, {"BG_marutaD3", 1.1, -3.2, 0.7, 1.0},
    {"BG_marutaD4", 1.65, -2.9, 0.7, 1.0},  {"BG_kinomiA1", -2.6, 3.7, 0.4, 0.4},
    {"BG_kinomiA2", -2.1, 3.6, 0.4, 0.4},   {"BG_kinomiA3", -2.5, 3.0, 0.4, 0.4},
    {"BG_kinomiA4", -2.2, 2.4, 0.4, 0.4},   {"BG_kinomiB1", 2.4, 4.2, 0.4, 0.4},
    {"BG_kinomiB2", 2.1, 3.6, 0.4, 0.4},    {"BG_kinomiB3", 2.5, 3.0, 0.4, 0.4},
    {"BG_kinomiB4", 2.2, 2.4, 0.4, 0.4},    {"BG_marutaBG1", -2.2, 1.7, 1.0, 0.4},
    {"BG_marutaBG2", 2.2, 1.7, 1.0, 0.4},   {"BG_flour1A", 2.5, -1.6, 0.4, 0.4},
    {"BG_flour1B", -2.5, -1.6, 0.4, 0.4},   {"BG_flour2A", 2.3, -2.3, 0.4, 0.4},
    {"BG_flour2B", -2.3, -2.3, 0.4, 0.4},   {"BG_flour3A", 2.55, -0.9, 0.4, 0.4},
    {"BG_flour3B", -2.55, -0.9, 0.4, 0.4},  {"BG_flour4A", -1.25, -4.6, 0.4, 0.4},
    {"BG_flour4B", -0.4, -4.7, 0.4, 0.4},   {"BG_flour4C", 2.5, -4.6, 0.4, 0.4},
};

void build_scenery(scene_object& bg) {
  for (const piece& p : scenery_pieces) {
    scene_object& o = bg.add_child(std::string(p.name));
    // Just in front of the ground, behind everything that moves.
    o.local.position = {p.x, p.y, -0.1};
    o.sprite = platform::sprite{"bg_" + std::string(p.name.substr(3)), p.w, p.h};
    o.sprite->touchable = false;
    o.set_active(false);
  }
}

void build_banner(scene_object& canvas, std::string name, std::string picture, std::string text) {
  scene_object& banner = add_image(canvas, std::move(name), std::move(picture),
                                   {1, 0.85, 0.2, 0.95}, {0, 0.8, 5.2, 1.6});
  add_label(banner, "Text", std::move(text), {0, 0, 5, 1.2}, {.size = 0.6});
  banner.set_active(false);
}

// The points: white digits with a dark outline on a pill centred where every point pop-up ends its
// flight, so each coin lands in the score.
void build_points(scene_object& canvas) {
  const box pill = points_pill_box();
  scene_object& points = add_image(canvas, "points", "points_pill", {1, 1, 1, 1}, pill);
  const double coin = pill.h - 0.1;
  add_image(points, "coin", "point_icon", {1, 1, 1, 1},
            {-pill.w / 2 + coin / 2 + 0.06, 0, coin, coin});
  // The label stays a child of "Canvas" at the path the points manager and its tests know.
  const box digits{pill.x + 0.2, pill.y + 0.01, pill.w - coin - 0.35, pill.h};
  constexpr text_style style{
      .size = 0.4, .tint = {1, 1, 1, 1}, .align = platform::text_align::right};
  scene_object& outline = canvas.add_child("points_outline");
  auto& copies = outline.add<game::label_outline>();
  constexpr double d = 0.028;
  for (auto [dx, dy] : {std::pair{-d, 0.0},
                        {d, 0.0},
                        {0.0, -d},
                        {0.0, d},
                        {-d, -d},
                        {d, d},
                        {-d, d},
                        {d, -d},
                        {0.0, -2 * d}}) {
    box at = digits;
    at.x += dx;
    at.y += dy;
    add_label(outline, "copy", "0", at,
              {.size = style.size, .tint = {0.36, 0.21, 0.1, 1}, .align = style.align});
  }
  copies.source = &add_label(canvas, "point_counter", "0", digits, style);
  // Six digits fit at full size; more (a million points and up) shrink to stay on one line.
  copies.fit_chars = 6;
  copies.full_size = style.size;
}

}  // namespace

std::vector<scenery_piece> scenery_boxes() {
  std::vector<scenery_piece> out;
  for (const piece& p : scenery_pieces) out.push_back({p.name.data(), {p.x, p.y, p.w, p.h}});
  return out;
}

box points_pill_box() {
  const platform::vec3 end = game::point_icon::drop_end;
  return {end.x, end.y, 2.2, 0.64};
}

void build_main_fever_glow(scene_object& canvas) {
  scene_object& glow = canvas.add_child("fever_glow");
  glow.add<game::fever_glow>();
  add_image(glow, "tint", "", {1, 0.72, 0.25, 0.16}, {0, 0, screen_width, screen_height});
  // Along the edges, clear of the feed bar, the menu and the points.
  constexpr box sparkles[] = {{-2.35, 1.2, 0.5, 0.5},    {2.4, 0.6, 0.42, 0.42},
                              {-2.45, -1.2, 0.36, 0.36}, {2.35, -1.9, 0.5, 0.5},
                              {-0.9, 3.3, 0.38, 0.38},   {1.15, 3.05, 0.44, 0.44},
                              {0.1, -2.5, 0.34, 0.34}};
  int n = 0;
  for (const box& at : sparkles)
    add_image(glow, "sparkle" + std::to_string(++n), "fever_sparkle", {1, 1, 1, 0.9}, at);
  scene_object& count =
      add_image(glow, "countdown", "fever_count", {1, 1, 1, 1}, {0.25, 3.22, 0.9, 0.9});
  // Cream digits outlined in dark brown on the badge's own dark face: readable over any sky.
  add_label(count, "Text", "12", {0, 0.02, 0.8, 0.6}, {.size = 0.44, .tint = {1, 0.96, 0.82, 1}})
      .label->outline = {0.3, 0.13, 0.05, 1};
  glow.set_active(true);
}

void build_main_progress(platform::scene& s, scene_object& bg, scene_object& canvas) {
  s.add_root("count_manager").add<game::count_manager>();
  s.add_root("UnlockAnimal").add<game::UnlockAnimal>();
  scene_object& fever = s.add_root("fever_manager");
  fever.add<game::fever_manager>();
  fever.add<game::fever_letter>();

  build_scenery(bg);

  canvas.add<game::point_counter>();
  canvas.add<game::Level_manager>();
  build_points(canvas);
  build_banner(canvas, "FEVER", "banner_fever", "FEVER TIME!");
  build_banner(canvas, "FEVEREND", "banner_feverend", "FEVER END");
}

}  // namespace scenes
