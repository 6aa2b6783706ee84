// The main scene's screen layout, and the rectangles a layout is judged by.
#include "scenes/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "scenes/main_parts.h"
#include "state/kinds.h"

namespace scenes {

using platform::scene;
using platform::scene_object;
using platform::screen_frame;
using platform::world_rect;

namespace {

// The top banner is 50 of the 360 units across the play area (the advertising layer's scale).
constexpr double banner_height = 50.0 / 360 * platform::play_area_width;
// Room kept between the interface and the edges it keeps to.
constexpr double margin = 0.08;

void add_box(const scene_object& o, double w, double h, std::optional<world_rect>& into) {
  const platform::vec3 c = o.world_position();
  const double hw = 0.5 * w * std::abs(o.world_scale_x()),
               hh = 0.5 * h * std::abs(o.world_scale_y());
  if (!(hw > 0) || !(hh > 0)) return;
  const world_rect r{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
  if (!into) {
    into = r;
    return;
  }
  into->left = std::min(into->left, r.left);
  into->bottom = std::min(into->bottom, r.bottom);
  into->right = std::max(into->right, r.right);
  into->top = std::max(into->top, r.top);
}

// `all`: hidden objects too, for where a piece goes whether it is shown now or later.
void collect(const scene_object& o, std::optional<world_rect>& into, bool all = false) {
  if ((!all && !o.active_self()) || o.is_template() || o.is_destroying()) return;
  // A window's backdrop dims the whole screen on purpose; it is not a piece of the layout.
  if (o.name() != "backdrop") {
    if (o.image && o.image->tint.a > 0) add_box(o, o.image->width, o.image->height, into);
    if (o.button) add_box(o, o.button->width, o.button->height, into);
    if (o.label && !o.label->text.empty()) add_box(o, o.label->width, o.label->height, into);
    if (o.sprite && !o.sprite->picture.empty()) add_box(o, o.sprite->width, o.sprite->height, into);
  }
  for (auto& c : o.children()) collect(*c, into, all);
}

}  // namespace

world_rect banner_band(const screen_frame& f) {
  return {f.screen.left, f.safe.top - banner_height, f.screen.right, f.safe.top};
}

std::optional<world_rect> drawn_rect(const scene_object& o) {
  std::optional<world_rect> r;
  collect(o, r);
  return r;
}

namespace {

world_rect around(double x0, double x1, double y0, double y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace

std::vector<named_rect> walk_areas() {
  std::vector<named_rect> out;
  // Visitors wander to points in x -2.5..2.5, y -1..1.35, and hop in onto the same ground; the
  // largest of them reaches 0.65 beyond its point.
  double half_w = otter_picture_size().w / 2, half_h = otter_picture_size().h / 2;
  for (int k = 0; k < game::kinds_per_family; ++k) {
    half_w = std::max(half_w, animal_picture_size(k).w / 2);
    half_h = std::max(half_h, animal_picture_size(k).h / 2);
  }
  out.push_back({"visitors", {-2.5 - half_w, -1 - half_h, 2.5 + half_w, 1.35 + half_h}});
  // Fish, shellfish, frogs and crabs surface at their template's place and move along their row
  // (x 0 to 1; frogs -2 to -0.9), hopping up to 0.3.
  const char* families[] = {"fish", "shellfish", "frogs", "crabs"};
  for (int f = 0; f < 4; ++f) {
    std::optional<world_rect> r;
    for (int k = 4 * f; k < 4 * f + 4; ++k) {
      const box p = food_place(k);
      const double row0 = f == 2 ? -2 : 0, row1 = f == 2 ? -0.9 : 1;
      const world_rect at = around(std::min(p.x, row0) - p.w / 2, std::max(p.x, row1) + p.w / 2,
                                   p.y - p.h / 2, p.y + p.h / 2 + 0.3);
      if (!r) r = at;
      r->left = std::min(r->left, at.left);
      r->bottom = std::min(r->bottom, at.bottom);
      r->right = std::max(r->right, at.right);
      r->top = std::max(r->top, at.top);
    }
    out.push_back({families[f], *r});
  }
  // The playground's pieces in the pond, at every level.
  for (const scenery_piece& p : scenery_boxes())
    if (std::string_view(p.name).rfind("BG_maruta", 0) == 0 &&
        std::string_view(p.name).rfind("BG_marutaBG", 0) != 0 &&
        std::string_view(p.name) != "BG_maruta1" && std::string_view(p.name) != "BG_maruta2")
      out.push_back(
          {p.name,
           {p.at.x - p.at.w / 2, p.at.y - p.at.h / 2, p.at.x + p.at.w / 2, p.at.y + p.at.h / 2}});
  return out;
}

// ================================================================================================
// The main scene
// ================================================================================================

namespace {

using edge = interface_piece::edge;

// Where each piece goes in the 540 x 960 frame (its centre, and how much it shrinks there), on
// top of which the screen's edges move it. Between the tree nuts at both sides, above the ground
// the visitors walk on and below the banner: the feed bar, its time and the fever countdown in
// two rows, the menu either side of the campfire. Along the bottom edge, under the shallows: the
// three buttons out and the points. The letter icon stands beside the main otter.
struct placement {
  const char* piece;
  double x, y, scale;
};
constexpr placement places[] = {
    {"feed icon", -1.55, 3.89, 1},
    {"feed bar", 0.35, 3.89, 1},
    {"feed time", 0.35, 3.4, 1},
    {"menu1", -1.252, 2.81, 0.81},
    {"menu2", -1.252, 2.27, 0.81},
    {"menu3", 1.252, 2.81, 0.81},
    {"menu_setting", 1.6, 2.27, 0.76},
    // Over the campfire, for the twelve seconds it counts.
    {"fever countdown", 0, 2.55, 0.9},
    {"share_button", -2.45, -4.7, 0.85},
    {"post_button", -1.82, -4.7, 0.85},
    {"other_games_button", -1.19, -4.7, 0.85},
    {"points", 0.05, -4.68, 0.85},
    {"letter icon", 2.42, -3.13, 0.75},
};

const placement* place_of(std::string_view piece) {
  for (const placement& p : places)
    if (piece == p.piece) return &p;
  return nullptr;
}

std::vector<scene_object*> parts_of(scene& s, const interface_piece& piece) {
  std::vector<scene_object*> out;
  scene_object* canvas = s.find("Canvas");
  if (!canvas) return out;
  for (const std::string& path : piece.parts)
    if (scene_object* o = canvas->find_child(path)) out.push_back(o);
  return out;
}

// A group's rectangle as the scene builds it, shown or not.
std::optional<world_rect> built_rect(const std::vector<scene_object*>& parts) {
  std::optional<world_rect> r;
  for (scene_object* o : parts) {
    o->fit = {};
    collect(*o, r, true);
  }
  return r;
}

// Makes a full-screen picture under a moved parent cover the whole screen again, centred on it.
void cover_screen(scene_object& o, const screen_frame& f) {
  o.fit = {};
  const platform::vec3 p = o.world_position();
  const double parent = o.parent() ? std::abs(o.parent()->world_scale_y()) : 1;
  const double k = std::max(f.screen.width() / platform::play_area_width,
                            f.screen.height() / platform::play_area_height);
  o.fit = {(f.screen.left + f.screen.right) / 2 - p.x, (f.screen.bottom + f.screen.top) / 2 - p.y,
           k / parent};
}

// Moves the group so its rectangle's centre lands on (x, y), shrunk by `scale` about that centre.
void place(const std::vector<scene_object*>& parts, double x, double y, double scale) {
  const std::optional<world_rect> r = built_rect(parts);
  if (!r) return;
  const double cx = (r->left + r->right) / 2, cy = (r->bottom + r->top) / 2;
  for (scene_object* o : parts) {
    const platform::vec3 p = o->world_position();
    o->fit = {x + (p.x - cx) * scale - p.x, y + (p.y - cy) * scale - p.y, scale};
  }
}

}  // namespace

const std::vector<interface_piece>& main_interface() {
  static const std::vector<interface_piece> pieces{
      {"feed icon",
       {"bar_fish_f0", "bar_fish_f1", "bar_fish_f2", "bar_fish_f3", "bar_fish_f4", "bar_fish_batu"},
       edge::top},
      {"feed bar", {"bar_fish_frame", "bar_fish"}, edge::top},
      {"feed time", {"bar_fish_time"}, edge::top},
      {"fever countdown", {"fever_glow/countdown"}, edge::top},
      {"menu1", {"menu1"}, edge::top},
      {"menu2", {"menu2"}, edge::top},
      {"menu3", {"menu3"}, edge::top},
      {"menu_setting", {"menu_setting"}, edge::top},
      {"share_button", {"share_button"}, edge::bottom},
      {"post_button", {"post_button"}, edge::bottom},
      {"other_games_button", {"other_games_button"}, edge::bottom},
      {"points", {"points", "points_outline", "point_counter"}, edge::bottom},
      // Beside the main otter, who stays where the world has it.
      {"letter icon", {"letter_wind"}, edge::world},
      {"feed window", {"esa_wind"}, edge::window},
      {"facility window", {"kan_wind"}, edge::window},
      {"settings window", {"setting_wind"}, edge::window},
      {"otter book", {"wind"}, edge::window},
      {"food book", {"wind2"}, edge::window},
      {"animal book", {"wind3"}, edge::window},
      {"letter book", {"wind4"}, edge::window},
      {"otter entry", {"zukan1"}, edge::window},
      {"food entry", {"zukan2"}, edge::window},
      {"animal entry", {"zukan3"}, edge::window},
      {"letter entry", {"zukan4"}, edge::window},
      {"help", {"Help"}, edge::window},
      {"letter prompt", {"letter_pop"}, edge::window},
      {"letter information", {"letter_pop_inf"}, edge::window},
  };
  return pieces;
}

void lay_out_main(scene& s, const screen_frame& f) {
  const world_rect band = banner_band(f);
  // How far the safe edges lie beyond the play area's: the interface follows them into the bleed.
  const double up = std::max(0.0, f.safe.top - platform::play_area_height / 2);
  const double down = std::min(0.0, f.safe.bottom + platform::play_area_height / 2);
  for (const interface_piece& piece : main_interface()) {
    const std::vector<scene_object*> parts = parts_of(s, piece);
    if (piece.anchor == edge::window) {
      // Centred in the room between the banner and the bottom safe edge, shrunk to fit it.
      const std::optional<world_rect> r = built_rect(parts);
      if (!r) continue;
      const double room_top = band.bottom - margin, room_bottom = f.safe.bottom + margin;
      const double room_w = f.safe.width() - 2 * margin;
      const double k = std::min({1.0, (room_top - room_bottom) / r->height(), room_w / r->width()});
      place(parts, (f.safe.left + f.safe.right) / 2, (room_top + room_bottom) / 2, k);
      // Its backdrop still dims, and takes every tap on, the whole screen.
      for (scene_object* o : parts)
        if (scene_object* backdrop = o->find_child("backdrop")) cover_screen(*backdrop, f);
      continue;
    }
    const placement* p = place_of(piece.name);
    if (!p) continue;
    const double dy = piece.anchor == edge::top ? up : piece.anchor == edge::bottom ? down : 0;
    place(parts, p->x, p->y + dy, p->scale);
  }
  if (scene_object* canvas = s.find("Canvas"))
    if (scene_object* tint = canvas->find_child("fever_glow/tint")) cover_screen(*tint, f);
  // A tree nut the banner would hide comes down below it.
  if (scene_object* bg = s.find("BG"))
    for (auto& c : bg->children()) {
      if (c->name().rfind("BG_kinomi", 0) != 0 || !c->sprite) continue;
      c->fit = {};
      const double top = c->world_position().y + c->sprite->height / 2;
      if (top > band.bottom - 0.01) c->fit.dy = band.bottom - 0.01 - top;
    }
}

std::string turn_upright_text(int language) {
  return language == 0 ? "スマホをたてにしてあそんでね" : "Turn your phone upright to play";
}

}  // namespace scenes
