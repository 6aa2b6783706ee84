// Main scene content for the clock of the clearing: the spawner, the four choosers, and the feed
// bar at the top of the screen with its option icons and empty mark.
#include "platform/scene.h"
#include "scenes/main_parts.h"
#include "sim/bar_manager.h"
#include "sim/choosers.h"
#include "sim/realtime_manager.h"

namespace scenes {

namespace {

constexpr double bar_y = 4.35;
constexpr double bar_width = 3.0;
constexpr double bar_height = 0.32;
constexpr double icon_x = -2.15;
constexpr double icon_size = 0.62;

platform::scene_object& picture(platform::scene_object& parent, const char* name,
                                const char* image_name, platform::color tint, double x, double w,
                                double h) {
  auto& o = parent.add_child(name);
  o.local.position = {x, bar_y, 0};
  o.image = platform::image{image_name, tint, w, h};
  return o;
}

}  // namespace

void build_main_clock(platform::scene& s) {
  // The creation order (feed bar before spawner) is set by the classes themselves.
  s.add_root("realtime_manager").add<game::realtime_manager>();
  s.add_root("RandomWithWeight").add<game::RandomWithWeight>();
  s.add_root("RandomWithWeight_item").add<game::RandomWithWeight_item>();
  s.add_root("RandomWithWeight_Fish").add<game::RandomWithWeight_Fish>();
  s.add_root("RandomWithWeight_animal").add<game::RandomWithWeight_animal>();

  platform::scene_object& canvas = *s.find("Canvas");
  picture(canvas, "bar_fish_frame", "bar_fish_frame", {0.35, 0.25, 0.18, 1}, 0.25, bar_width + 0.12,
          bar_height + 0.12);
  auto& bar =
      picture(canvas, "bar_fish", "bar_fish", {0.3, 0.7, 0.95, 1}, 0.25, bar_width, bar_height);
  bar.add<game::bar_manager>().UIobj = &bar;

  // One icon per feed option; the bar shows the one last bought.
  static constexpr const char* icons[] = {"bar_fish_f0", "bar_fish_f1", "bar_fish_f2",
                                          "bar_fish_f3", "bar_fish_f4"};
  static constexpr platform::color icon_tints[] = {{0.75, 0.9, 1, 1},
                                                   {0.55, 0.8, 1, 1},
                                                   {0.4, 0.7, 0.95, 1},
                                                   {1, 0.75, 0.45, 1},
                                                   {1, 0.55, 0.5, 1}};
  for (int i = 0; i < 5; ++i)
    picture(canvas, icons[i], icons[i], icon_tints[i], icon_x, icon_size, icon_size)
        .set_active(false);
  picture(canvas, "bar_fish_batu", "bar_fish_batu", {0.9, 0.2, 0.2, 1}, icon_x, icon_size,
          icon_size)
      .set_active(false);

  // The feed window's buy buttons call its operations.
  canvas.add_child("timebar").add<game::timebar>();
}

}  // namespace scenes
