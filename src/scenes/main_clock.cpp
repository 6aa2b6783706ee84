// Main scene content for the clock of the clearing: the spawner, the four choosers, and the feed
// bar at the top of the screen with its option icons and empty mark.
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/timebar.h"
#include "sim/bar_manager.h"
#include "sim/choosers.h"
#include "sim/realtime_manager.h"

namespace scenes {

namespace {

using platform::scene_object;

// Below the advertising banner the top of the screen holds.
constexpr double bar_y = 3.75;
constexpr box bar_frame{0.25, bar_y, 2.9, 0.44};
constexpr box bar{0.25, bar_y, 2.78, 0.32};
constexpr box icon{-2.15, bar_y, 0.62, 0.62};
constexpr box time_tag{0.25, bar_y - 0.42, 2.3, 0.36};

}  // namespace

void build_main_clock(platform::scene& s, platform::scene_object& canvas) {
  // The creation order (feed bar before spawner) is set by the classes themselves.
  s.add_root("realtime_manager").add<game::realtime_manager>();
  s.add_root("RandomWithWeight").add<game::RandomWithWeight>();
  s.add_root("RandomWithWeight_item").add<game::RandomWithWeight_item>();
  s.add_root("RandomWithWeight_Fish").add<game::RandomWithWeight_Fish>();
  s.add_root("RandomWithWeight_animal").add<game::RandomWithWeight_animal>();

  add_image(canvas, "bar_fish_frame", "bar_fish_frame", {0.35, 0.25, 0.18, 1}, bar_frame);
  auto& fill = add_image(canvas, "bar_fish", "bar_fish", {0.3, 0.7, 0.95, 1}, bar);
  fill.add<game::bar_manager>().UIobj = &fill;

  // One icon per feed option; the bar shows the one last bought.
  static constexpr const char* icons[] = {"bar_fish_f0", "bar_fish_f1", "bar_fish_f2",
                                          "bar_fish_f3", "bar_fish_f4"};
  for (int i = 0; i < 5; ++i)
    add_image(canvas, icons[i], icons[i], feed_icon_tints[i], icon).set_active(false);
  scene_object& tag = add_image(canvas, "bar_fish_time", "time_tag", {1, 1, 1, 1}, time_tag);
  add_label(tag, "Text", "", {0, 0.01, time_tag.w - 0.1, time_tag.h}, {.size = 0.21})
      .add<game::bar_time_left>();
  add_image(canvas, "bar_fish_batu", "bar_fish_batu", {0.9, 0.2, 0.2, 1}, icon).set_active(false);
}

}  // namespace scenes
