// The world-unit view of a screen shape.
#include "platform/core/screen.h"

#include <algorithm>

namespace platform {

// Fits the play area to the tighter screen direction, so the other shows bleed; a shape without
// positive width and height keeps the default frame.
screen_frame screen_frame::of(const screen_shape& s) {
  screen_frame f;
  if (s.width <= 0 || s.height <= 0) return f;
  // At 540 by 1200 this is min(96, 120) = 96, making hh 6.25.
  f.pixels_per_unit = std::min(s.width / play_area_width, s.height / play_area_height);
  const double hw = s.width / 2.0 / f.pixels_per_unit, hh = s.height / 2.0 / f.pixels_per_unit;
  f.screen = {-hw, -hh, hw, hh};
  const double k = 1 / f.pixels_per_unit;
  f.safe = {-hw + std::max(0.0, s.inset_left) * k, -hh + std::max(0.0, s.inset_bottom) * k,
            hw - std::max(0.0, s.inset_right) * k, hh - std::max(0.0, s.inset_top) * k};
  f.portrait = s.height >= s.width;
  return f;
}

}  // namespace platform
