// Fever time on screen: its tint warms the clearing while the blue sky stays blue, and its
// countdown reads on a dark badge of its own with outlined digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/core/scene.h"
#include "support/scenario.h"

namespace {

using rgb = std::array<double, 3>;

rgb over(const rgb& under, const platform::color& c) {
  return {under[0] * (1 - c.a) + 255 * c.r * c.a, under[1] * (1 - c.a) + 255 * c.g * c.a,
          under[2] * (1 - c.a) + 255 * c.b * c.a};
}

TEST(fever_look, the_tint_warms_the_clearing_and_the_sky_stays_blue) {
  testing_support::scenario sc;
  sc.run(
      "clock 2026-12-22T09:00:00Z\nstart main\nset HELP 1\nframes 2\n"
      "call fever_manager fever_clear\nrun 1");
  const platform::scene_object* tint = sc.scene().find_path("Canvas/fever_glow/tint");
  ASSERT_TRUE(tint && tint->image);
  // Its strongest moment in one breath of the pulse.
  platform::color strongest = tint->image->tint;
  for (int i = 0; i < 80; ++i) {
    sc.run("frames 1");
    if (tint->image->tint.a > strongest.a) strongest = tint->image->tint;
  }
  ASSERT_TRUE(sc.shown("Canvas/fever_glow/tint"));
  const struct {
    const char* what;
    rgb colour;
  } skies[] = {{"the clearing's sky", {191, 230, 242}}, {"the sky above it", {159, 214, 236}}};
  for (const auto& sky : skies) {
    const rgb seen = over(sky.colour, strongest);
    EXPECT_GT(seen[2], seen[1]) << sky.what << " turns green";
    // Blue keeps most of its lead over red, or the sky reads grey.
    EXPECT_GE(seen[2] - seen[0], 0.55 * (sky.colour[2] - sky.colour[0]))
        << sky.what << " turns grey";
    EXPECT_GT(seen[0], sky.colour[0] + 3) << sky.what << " is not warmed";
  }
  const rgb meadow = over({159, 210, 122}, strongest);
  EXPECT_GT(meadow[0], 159 + 5) << "the meadow is not warmed";
}

TEST(fever_look, the_countdown_has_outlined_light_digits_and_goes_back_to_rest_after) {
  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nstart main\nset HELP 1\nframes 2");
  const platform::scene_object* tint = sc.scene().find_path("Canvas/fever_glow/tint");
  const platform::color resting = tint->image->tint;
  sc.run("call fever_manager fever_clear\nrun 2");
  const platform::scene_object* digits = sc.scene().find_path("Canvas/fever_glow/countdown/Text");
  ASSERT_TRUE(digits && digits->label);
  ASSERT_TRUE(sc.shown("Canvas/fever_glow/countdown"));
  const platform::label& l = *digits->label;
  EXPECT_EQ(l.outline.a, 1);
  const double light = (l.tint.r + l.tint.g + l.tint.b) / 3;
  const double dark = (l.outline.r + l.outline.g + l.outline.b) / 3;
  EXPECT_GT(light - dark, 0.6) << "digits and outline must contrast";
  // Once the fever and its closing banner are over, the overlay is as the scene builds it.
  sc.run("run 20");
  EXPECT_FALSE(sc.shown("Canvas/fever_glow/tint"));
  EXPECT_EQ(tint->image->tint.r, resting.r);
  EXPECT_EQ(tint->image->tint.g, resting.g);
  EXPECT_EQ(tint->image->tint.b, resting.b);
}

}  // namespace
