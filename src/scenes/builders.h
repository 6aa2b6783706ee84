// The builders of user-interface content: labels, images, buttons and modal windows placed by
// boxes from layout tables, so every screen's positions and sizes are data next to its build.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/widgets.h"

namespace platform {
class scene_object;
}

namespace scenes {

// A widget's place: its centre relative to the parent object and its size, in world units.
struct box {
  double x = 0, y = 0, w = 1, h = 1;
};

struct text_style {
  double size = 0.3;  // letter height
  platform::color tint{0.2, 0.15, 0.1, 1};
  platform::text_align align = platform::text_align::center;
};

// The play area of a portrait phone, in world units.
constexpr double screen_width = 5.625, screen_height = 10;

// Touch targets smaller than this are hard to hit with a finger.
constexpr double min_touch = 0.5;

platform::scene_object& add_label(platform::scene_object& parent, std::string name,
                                  std::string text, box at, text_style style = {});

// An image widget; an empty picture draws a plain rectangle of the tint.
platform::scene_object& add_image(platform::scene_object& parent, std::string name,
                                  std::string picture, platform::color tint, box at);

// A button whose picture is its face; the box is both the picture and the touch area.
platform::scene_object& add_button(platform::scene_object& parent, std::string name,
                                   std::string picture, platform::color tint, box at,
                                   std::vector<platform::binding> on_click);

// A button with its caption in a child label "Text".
platform::scene_object& add_text_button(platform::scene_object& parent, std::string name,
                                        std::string picture, platform::color tint, box at,
                                        std::vector<platform::binding> on_click, std::string text,
                                        text_style style = {});

struct window_style {
  std::string picture;  // the panel's art
  platform::color tint{1, 1, 1, 1};
  box panel;
  platform::color backdrop{0.12, 0.09, 0.06, 0.45};
};

// A window: a hidden child of `canvas` holding a full-screen "backdrop" that dims the clearing and
// takes every tap behind the window, then the "panel" it is drawn on. Content added to the window
// afterwards comes later in tree order, so it draws over the panel and takes taps first; a window
// built later stacks over one built earlier.
platform::scene_object& add_window(platform::scene_object& canvas, std::string name,
                                   const window_style& style);

}  // namespace scenes
