// Main scene content for how the game answers: the effects player, the press answer and window
// motion, the moment's sparkles, the shops' added labels, the settings' state words and the main
// otter's touch. Built after the windows, so the moment and the closing fade draw over them.
#include <algorithm>
#include <array>
#include <string>

#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/control_feel.h"
#include "shell/moments.h"

namespace scenes {

namespace {

using platform::color;
using platform::scene_object;

constexpr color short_tint{0.78, 0.26, 0.2, 1};
constexpr text_style short_text{
    .size = 0.2, .tint = short_tint, .align = platform::text_align::center};

// The points in view inside a shop window, at its foot right of the close.
constexpr box shop_points{1.7, 0, 1.6, 0.5};

void add_shop_points(scene_object& wind) {
  box at = shop_points;
  const scene_object* back = wind.find_child("return");
  at.y = back ? back->local.position.y : -3.3;
  scene_object& pill = add_image(wind, "points", "points_pill", {1, 1, 1, 1}, at);
  const double coin = at.h - 0.1;
  add_image(pill, "coin", "point_icon", {1, 1, 1, 1}, {-at.w / 2 + coin / 2 + 0.06, 0, coin, coin});
  scene_object& count =
      add_label(pill, "count", "0", {0.15, 0.01, at.w - coin - 0.3, at.h},
                {.size = 0.3, .tint = {0.36, 0.21, 0.1, 1}, .align = platform::text_align::right});
  count.label->min_size = 0.18;  // a million points and more shrink to stay on one line
}

void build_shop_labels(scene_object& canvas) {
  if (scene_object* feed = canvas.find_child("esa_wind")) {
    add_shop_points(*feed);
    for (int n = 0; n < 5; ++n)
      if (scene_object* row = feed->find_child("tabemono" + std::to_string(n + 1))) {
        // The price keeps its left edge and gives the rest of its line to what is missing.
        scene_object* cost = row->find_child("cost");
        double right = -0.3;
        if (cost && cost->label) {
          const double left = cost->local.position.x - cost->label->width / 2;
          cost->label->width = 0.5;
          cost->local.position.x = left + 0.25;
          right = left + 0.5;
        }
        scene_object& missing =
            add_label(*row, "missing", "", {right + 0.5, -0.22, 0.96, 0.3}, short_text);
        missing.label->min_size = 0.13;
      }
    // Between the title and the first row.
    const scene_object* title = feed->find_child("title");
    const double y = title ? title->local.position.y - 0.42 : 2.9;
    add_label(*feed, "replaces", "", {0, y, 4.4, 0.26},
              {.size = 0.19, .tint = {0.55, 0.4, 0.28, 1}});
  }
  if (scene_object* facility = canvas.find_child("kan_wind")) {
    add_shop_points(*facility);
    for (int n = 0; n < 3; ++n)
      if (scene_object* row = facility->find_child("set" + std::to_string(n + 1)))
        if (const scene_object* b = row->find_child("button"); b && b->button)
          add_label(*row, "missing", "",
                    {b->local.position.x, b->local.position.y - b->button->height / 2 - 0.1,
                     b->button->width, 0.19},
                    {.size = 0.16, .tint = short_tint});
  }
}

// Every control of the music, effects and battery rows shows the state it stands for, not the
// operation it runs: the control shown while the music plays reads "ON" on green.
void build_setting_states(scene_object& canvas) {
  scene_object* wind = canvas.find_child("setting_wind");
  if (!wind) return;
  struct row_states {
    const char* row;
    const char* on_control;  // the control shown while the setting is on
  };
  constexpr color on_face{0.62, 0.88, 0.6, 1}, off_face{0.84, 0.82, 0.8, 1};
  for (row_states r : {row_states{"BGM", "OFF"}, row_states{"SE", "OFF"},
                       row_states{"POP", "OFF"}, row_states{"BATTERY", "OFF"}}) {
    scene_object* row = wind->find_child(r.row);
    if (!row) continue;
    for (const char* name : {"ON", "OFF"}) {
      scene_object* control = row->find_child(name);
      if (!control || !control->button) continue;
      // The pop-up row switches the new-friend pop-up's sound, as the rows above switch theirs.
      if (std::string(r.row) == "POP")
        control->button->on_click = {{"UImanager", std::string("setting_Wind_POP_") + name}};
      const bool stands_for_on = std::string(name) == r.on_control;
      if (control->image) control->image->tint = stands_for_on ? on_face : off_face;
      // The operation's word stays for the text manager to write, out of sight.
      if (scene_object* text = control->find_child("Text")) text->set_active(false);
      add_label(*control, stands_for_on ? "state_on" : "state_off", stands_for_on ? "ON" : "OFF",
                {0, 0, control->button->width * 0.9, control->button->height * 0.8},
                {.size = 0.28,
                 .tint = stands_for_on ? color{0.13, 0.36, 0.12, 1} : color{0.4, 0.38, 0.36, 1}});
    }
  }
}

void build_moment(scene_object& canvas) {
  scene_object& m = canvas.add_child("moment");
  for (int i = 0; i < game::moments::sparks; ++i)
    add_image(m, "spark" + std::to_string(i + 1), "fever_sparkle", {1, 0.95, 0.6, 1},
              {0, 0, 0.26, 0.26});
  add_label(m, "number", "", {0, 0.3, 2.4, 0.5},
            {.size = 0.36, .tint = {0.95, 0.5, 0.2, 1}});
  m.set_active(false);
}

void build_window_fade(scene_object& canvas) {
  scene_object& fade = canvas.add_child("window_fade");
  add_image(fade, "backdrop", "", {0, 0, 0, 0}, {0, 0, screen_width, screen_height});
  add_image(fade, "panel", "", {0, 0, 0, 0}, {0, 0, 1, 1});
  fade.set_active(false);
}

}  // namespace

void build_main_feel(platform::scene& s, scene_object& canvas) {
  scene_object& fx = s.add_root("effects_player");
  fx.audio = platform::audio_source{"", false, 0.8};
  build_shop_labels(canvas);
  build_setting_states(canvas);
  build_moment(canvas);
  build_window_fade(canvas);
  // The poses take no touches; an unseen box over them takes them all for the main otter, and
  // the interface's answers ride on it too.
  scene_object* main = s.find("main_kawauso");
  if (!main) main = &s.add_root("main_kawauso");
  double w = 0, h = 0;
  for (auto& pose : main->children())
    if (pose->sprite) w = std::max(w, pose->sprite->width), h = std::max(h, pose->sprite->height);
  main->sprite = platform::sprite{"", w, h};
  main->sprite->touchable = w > 0 && h > 0;
  main->add<game::control_feel>();
}

}  // namespace scenes
