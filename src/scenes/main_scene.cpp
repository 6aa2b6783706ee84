// The main scene: the forest clearing, its managers, the canvas and every template.
#include "platform/scene.h"
#include "scenes/main_parts.h"
#include "scenes/scenes.h"

namespace scenes {

void build_main(platform::scene& s) {
  auto& bg = s.add_root("BG");
  bg.local.position = {0, 0, 10};
  auto& ground = bg.add_child("ground");
  ground.sprite = platform::sprite{"bg_clearing", 5.625, 10};
  ground.sprite->touchable = false;

  auto& canvas = s.add_root("Canvas");
  canvas.ui_root = true;

  build_main_clock(s);
  build_main_progress(s);
  build_main_otters(s);
  build_main_foods(s);
}

}  // namespace scenes
