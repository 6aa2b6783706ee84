// The main scene: the forest clearing, its managers, the canvas and every template.
#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "scenes/main_book_logic.h"
#include "scenes/main_parts.h"
#include "scenes/scenes.h"
#include "scenes/screen_layout.h"
#include "shell/text_manager.h"

namespace scenes {

// The order of the pieces matters in three places, and only there:
// - Under "Canvas" the tree order is the drawing and stacking order: the fever tint, the feed bar,
//   the points and the fever banners first, then the menu buttons, the letter icon and the share,
//   post and other-apps buttons, then the windows (built by build_main_windows, build_main_books,
//   build_main_help and build_main_letter_windows, in the order they stack), then a moment's
//   sparkles and a closing window's fade (build_main_feel, after the main otter it answers for),
//   and last the developer panel (build_main_ads). A shown window's backdrop covers everything built before
//   it, so the menu must come before every window.
// - Behaviours are created in scene order unless their class says otherwise (the feed bar's
//   creation runs before the spawner's because bar_manager asks for it, not because of this order).
// - The foods and animals leave the otters' point pop-up behind them: build_main_otters hands its
//   template over.
// Everything else finds its partners by name at the moment of each call.
void build_main(platform::scene& s) {
  auto& bg = s.add_root("BG");
  bg.local.position = {0, 0, 10};
  auto& ground = bg.add_child("ground");
  ground.sprite = platform::sprite{"bg_clearing", screen_width, screen_height};
  ground.sprite->touchable = false;
  s.bleed_picture = "bg_clearing_bleed";

  auto& canvas = s.add_root("Canvas");
  canvas.ui_root = true;

  build_main_fever_glow(canvas);
  build_main_clock(s, canvas);
  build_main_progress(s, bg, canvas);
  build_main_menu(canvas);
  build_main_letter_icon(canvas);
  build_main_ways_out(canvas);
  build_main_windows(canvas);
  build_main_books(canvas);
  build_main_help(canvas);
  build_main_letter_windows(canvas);
  build_main_transfer(canvas);
  build_main_save_notice(canvas);
  build_main_welcome(s, canvas);

  // The menu and window operations and the texts of every label.
  s.add_root("UImanager");
  s.add_root("TEXT_manager").add<game::TEXT_manager>();
  attach_book_behaviours(s);

  const platform::scene_object& point_icon = build_main_otters(s);
  build_main_foods(s, point_icon);
  build_main_letters(s);
  build_main_feel(s, canvas);
  build_main_ads(s, canvas);
  s.set_layout(lay_out_main);
}

}  // namespace scenes
