// Main scene content for the otters: the main otter with its four poses, the sound manager with
// its four sources, the point pop-up template and the templates of every otter and fever otter.
#include <string>

#include "actors/fever_otters.h"
#include "actors/main_kawauso.h"
#include "actors/otters.h"
#include "actors/point_icon.h"
#include "platform/core/scene.h"
#include "scenes/main_parts.h"
#include "shell/sound_manager.h"
#include "state/kinds.h"

namespace scenes {

namespace {

using platform::scene_object;

constexpr double otter_width = 0.95, otter_height = 0.8;

// The main otter sits by the water at the bottom right, below the walking area.
void build_main_otter(platform::scene& s) {
  scene_object& main = s.add_root("main_kawauso");
  main.local.position = {1.85, -4.1, -0.5};
  struct pose {
    const char* name;
    const char* picture;
  };
  // Built hidden: the manager's creation step shows the normal pose unless the feed bar has
  // already asked for the empty-bar one.
  for (pose p :
       {pose{"kawauso_main", "main_kawauso_normal"}, pose{"kawauso_main2", "main_kawauso_hungry"},
        pose{"kawauso_main3", "main_kawauso_fever"}, pose{"kawauso_main5", "main_kawauso_happy"}}) {
    scene_object& o = main.add_child(p.name);
    o.sprite = platform::sprite{p.picture, 1.3, 1.2};
    o.sprite->touchable = false;
    o.set_active(false);
  }
  s.add_root("main_kawauso_manager").add<game::main_kawauso_manager>();
}

void build_sound(platform::scene& s) {
  scene_object& sound = s.add_root("sound_manager");
  struct source {
    const char* name;
    const char* clip;
    bool loop;
    double volume;
  };
  // In the order the manager takes them: music, decision sound, cry 1, cry 2.
  for (source src :
       {source{"BGM", "bgm_glade", true, 0.55}, source{"SE_dec", "se_decide", false, 0.8},
        source{"SE_cry1", "se_cry1", false, 0.9}, source{"SE_cry2", "se_cry2", false, 0.9}}) {
    scene_object& o = sound.add_child(src.name);
    o.audio = platform::audio_source{src.clip, src.loop, src.volume};
  }
  sound.add<game::sound_manager>();
}

scene_object& build_point_icon(platform::scene& s) {
  scene_object& pop = s.add_root("point_icon");
  pop.local.position = {0, 0, -1};
  pop.sprite = platform::sprite{"point_icon", 0.45, 0.45};
  pop.sprite->touchable = false;  // taps go through to the otters behind it
  pop.add<game::point_icon>();
  s.make_template(pop);
  return pop;
}

// `look` is "" for the visitors and "_fever" for the fever otters, which glow with star eyes.
template <class Add>
void otter_template(platform::scene& s, const std::string& name, int kind, const scene_object& pop,
                    const std::string& look, Add add) {
  const std::string picture = "otter_" + std::string(game::otter_names[kind]) + look;
  scene_object& o = s.add_root(name);
  o.local.position = {0, 0, -1};
  o.sprite = platform::sprite{picture, otter_width, otter_height};
  auto& otter = add(o, kind);
  otter.sprite2 = picture + "_touch";
  otter.point_icon = &pop;
  s.make_template(o);
}

}  // namespace

box otter_picture_size() {
  return {0, 0, otter_width, otter_height};
}

const scene_object& build_main_otters(platform::scene& s) {
  build_main_otter(s);
  build_sound(s);
  const scene_object& pop = build_point_icon(s);
  for (int i = 0; i < game::kinds_per_family; ++i) {
    const std::string kind(game::otter_names[i]);
    otter_template(s, "kawauso_" + kind, i, pop, "", game::add_otter_visitor);
    otter_template(s, "F_kawauso_" + kind, i, pop, "_fever", game::add_fever_otter);
  }
  return pop;
}

}  // namespace scenes
