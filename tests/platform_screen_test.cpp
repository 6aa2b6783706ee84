// The screen as the world sees it: the play area fills the screen one way and the rest is bleed,
// the insets come off the safe edges, and a new screen lays the scene out again.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "support/harness.h"

namespace {

using platform::screen_frame;
using platform::screen_shape;

// Screen sizes and insets in pixels are turned into rectangles in world units, and the results are
// followed into a live scene. The first test works on plain values; the other two load a scene
// called "probe" through the harness and look at its layout callback and at an object's world
// transform. The engine keeps the current screen, so a later scene load uses the last screen set,
// not the first one.
TEST(screen_frame, the_play_area_fills_one_way_and_the_insets_come_off_the_safe_edges) {
  const struct row {
    screen_shape shape;
    double half_w, half_h, safe_top, safe_bottom;
  } rows[] = {
      {{540, 960}, 2.8125, 5, 5, -5},
      {{1080, 1920}, 2.8125, 5, 5, -5},
      // 390 / 5.625 = 69.33 pixels a unit: 844 pixels are 12.17 units, 47 of them 0.68.
      {{390, 844, 47, 0, 34, 0},
       2.8125,
       6.0865,
       6.0865 - 47 / (390 / 5.625),
       -6.0865 + 34 / (390 / 5.625)},
      {{768, 1024}, 3.75, 5, 5, -5},
      {{1600, 900}, 8.8889, 5, 5, -5},
  };
  // The tighter side sets the scale. For 768 x 1024 the height does: 1024 / 10 = 102.4 pixels a
  // unit, so the width is 768 / 102.4 = 7.5 units, 3.75 each side of the centre.
  for (const row& r : rows) {
    const screen_frame f = screen_frame::of(r.shape);
    SCOPED_TRACE(std::to_string(r.shape.width) + "x" + std::to_string(r.shape.height));
    EXPECT_NEAR(f.screen.right, r.half_w, 1e-3);
    EXPECT_NEAR(f.screen.left, -r.half_w, 1e-3);
    EXPECT_NEAR(f.screen.top, r.half_h, 1e-3);
    EXPECT_NEAR(f.safe.top, r.safe_top, 1e-3);
    EXPECT_NEAR(f.safe.bottom, r.safe_bottom, 1e-3);
    EXPECT_GE(f.screen.width(), platform::play_area_width - 1e-9) << "the play area shows whole";
    EXPECT_GE(f.screen.height(), platform::play_area_height - 1e-9);
  }
  EXPECT_FALSE(screen_frame::of({844, 390}).portrait);
}

TEST(screen_frame, a_new_screen_lays_the_scene_out_again_and_so_does_every_scene_loaded_after) {
  testing_support::engine_harness h;
  int laid_out = 0;
  double last_top = 0;
  auto build = [&](platform::scene& s) {
    s.add_root("thing");
    s.set_layout([&](platform::scene&, const screen_frame& f) {
      ++laid_out;
      last_top = f.safe.top;
    });
  };
  h.load("probe", build);
  EXPECT_EQ(laid_out, 1) << "built for the screen there is";
  EXPECT_EQ(last_top, 5);
  // The top edge is now 6.0865 - 0.678 = 5.41 units up, which is why the checks ask for more than
  // the 5 of the first screen.
  h.e.set_screen({390, 844, 47, 0, 34, 0});
  EXPECT_EQ(laid_out, 2);
  EXPECT_GT(last_top, 5);
  h.e.load_scene("probe");
  EXPECT_EQ(laid_out, 3);
  EXPECT_GT(last_top, 5) << "a scene loaded later is laid out for the screen of now";
}

TEST(screen_fit, moves_and_shrinks_an_object_and_its_children_on_screen_only) {
  testing_support::engine_harness h;
  h.load("probe", [](platform::scene& s) {
    auto& parent = s.add_root("parent");
    parent.local.position = {1, 2, 0};
    parent.add_child("child").local.position = {1, 0, 0};
  });
  platform::scene_object& parent = *h.s().find("parent");
  const platform::scene_object& child = *parent.find_child("child");
  // The first two numbers shift the object and the third scales it: x is 1 + 0.5 = 1.5 and y is 2
  // - 1 = 1. The child's offset of 1 is halved, so it lands at 1.5 + 0.5 = 2.
  parent.fit = {0.5, -1, 0.5};
  EXPECT_DOUBLE_EQ(parent.world_position().x, 1.5);
  EXPECT_DOUBLE_EQ(parent.world_position().y, 1);
  EXPECT_DOUBLE_EQ(child.world_position().x, 2);  // half as far from its parent
  EXPECT_DOUBLE_EQ(child.world_scale_x(), 0.5);
  EXPECT_DOUBLE_EQ(parent.local.position.x, 1) << "the scene's own place is kept";
}

}  // namespace
