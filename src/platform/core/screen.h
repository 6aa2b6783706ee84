// The screen the game is shown on: its size and safe insets, and where the play area and the safe
// edges fall in world units, so the interface can move to the edges without moving the world.
#pragma once

namespace platform {

// The portrait play area in world units (y up, origin at its centre): the world the rules and the
// scripts use. Every screen shows all of it, as large as fits, centred.
constexpr double play_area_width = 5.625;
constexpr double play_area_height = 10;
// The art beyond the play area (scene::bleed_picture) is this big, centred on the play area: it
// fills 9:21 portrait and 2:1 landscape without scaling.
constexpr double bleed_width = 20, bleed_height = 16;

// A screen in its own pixels (or points: only the proportions matter), with the insets a phone's
// notch, rounded corners and home bar take from its edges.
struct screen_shape {
  int width = 540, height = 960;
  double inset_top = 0, inset_right = 0, inset_bottom = 0, inset_left = 0;
};

struct world_rect {
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
  bool meets(const world_rect& o, double slack = 1e-6) const {
    return left < o.right - slack && o.left < right - slack && bottom < o.top - slack &&
           o.bottom < top - slack;
  }
  bool inside(const world_rect& o, double slack = 1e-6) const {
    return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
           top <= o.top + slack;
  }
};

// A screen seen from the world: the play area fills it in one direction; the rest is bleed.
struct screen_frame {
  double pixels_per_unit = 96;
  world_rect screen{-play_area_width / 2, -play_area_height / 2, play_area_width / 2,
                    play_area_height / 2};
  world_rect safe = screen;  // the screen less its insets
  // Portrait and not wider than 9:16: a phone held upright (the landscape card asks for this).
  bool portrait = true;

  static screen_frame of(const screen_shape& s);
};

}  // namespace platform
