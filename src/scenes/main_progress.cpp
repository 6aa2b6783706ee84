// Main scene content for points, play counters, facilities, unlocks and fever time: their
// managers, the points label, the facility scenery and the fever banners. The facility window
// is with the other windows (main_windows.cpp).
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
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

// Campfire in the middle of the far side of the clearing, the playground logs at the near left
// (the main otter sits at the near right), tree nuts on the trees at both sides, flowers along
// the edges.
constexpr piece scenery_pieces[] = {
    {"BG_takibi1", 0, 2.3, 0.8, 0.7},      {"BG_takibi2", 0, 2.35, 1.0, 0.9},
    {"BG_takibi3", 0, 2.4, 1.2, 1.1},      {"BG_takibi4", 0, 2.5, 1.5, 1.4},
    {"BG_maruta1", -1.0, 2.0, 0.9, 0.35},  {"BG_maruta2", 1.0, 2.0, 0.9, 0.35},
    {"BG_sakana1", 0, 3.1, 0.9, 0.4},      {"BG_marutaA1", -2.1, -3.3, 0.6, 0.5},
    {"BG_marutaA2", -1.4, -3.5, 0.6, 0.5}, {"BG_marutaA3", -0.7, -3.3, 0.6, 0.5},
    {"BG_marutaA4", 0.0, -3.5, 0.6, 0.5},  {"BG_marutaB", -1.1, -3.4, 2.2, 0.7},
    {"BG_marutaC1", -2.0, -3.3, 0.8, 0.8}, {"BG_marutaC2", -1.1, -3.5, 0.8, 0.8},
    {"BG_marutaC3", -0.2, -3.3, 0.8, 0.8}, {"BG_marutaD1", -2.2, -3.2, 0.7, 1.0},
    {"BG_marutaD2", -1.5, -3.5, 0.7, 1.0}, {"BG_marutaD3", -0.8, -3.2, 0.7, 1.0},
    {"BG_marutaD4", -0.1, -3.5, 0.7, 1.0}, {"BG_kinomiA1", -2.6, 3.7, 0.4, 0.4},
    {"BG_kinomiA2", -2.1, 3.6, 0.4, 0.4},  {"BG_kinomiA3", -2.5, 3.0, 0.4, 0.4},
    {"BG_kinomiA4", -2.2, 2.4, 0.4, 0.4},  {"BG_kinomiB1", 2.4, 4.2, 0.4, 0.4},
    {"BG_kinomiB2", 2.1, 3.6, 0.4, 0.4},   {"BG_kinomiB3", 2.5, 3.0, 0.4, 0.4},
    {"BG_kinomiB4", 2.2, 2.4, 0.4, 0.4},   {"BG_marutaBG1", -2.2, 1.7, 1.0, 0.4},
    {"BG_marutaBG2", 2.2, 1.7, 1.0, 0.4},  {"BG_flour1A", 2.5, -1.6, 0.4, 0.4},
    {"BG_flour1B", -2.5, -1.6, 0.4, 0.4},  {"BG_flour2A", 2.3, -2.3, 0.4, 0.4},
    {"BG_flour2B", -2.3, -2.3, 0.4, 0.4},  {"BG_flour3A", 2.55, -0.9, 0.4, 0.4},
    {"BG_flour3B", -2.55, -0.9, 0.4, 0.4}, {"BG_flour4A", 0.6, -4.6, 0.4, 0.4},
    {"BG_flour4B", -0.4, -4.7, 0.4, 0.4},  {"BG_flour4C", 2.5, -4.6, 0.4, 0.4},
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

}  // namespace

void build_main_progress(platform::scene& s, scene_object& bg, scene_object& canvas) {
  s.add_root("count_manager").add<game::count_manager>();
  s.add_root("UnlockAnimal").add<game::UnlockAnimal>();
  scene_object& fever = s.add_root("fever_manager");
  fever.add<game::fever_manager>();
  fever.add<game::fever_letter>();

  build_scenery(bg);

  canvas.add<game::point_counter>();
  canvas.add<game::Level_manager>();
  // Under the feed bar, growing to the left.
  add_label(canvas, "point_counter", "0", {1.35, 3.85, 2.4, 0.8},
            {.size = 0.4, .align = platform::text_align::right});
  build_banner(canvas, "FEVER", "banner_fever", "FEVER TIME!");
  build_banner(canvas, "FEVEREND", "banner_feverend", "FEVER END");
}

}  // namespace scenes
