// Main scene content for the welcome-back card: a template that the card's behaviour copies under
// "Canvas" when a player comes back, over everything else, and removes on a tap.
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/welcome_back.h"

namespace scenes {

namespace {

using platform::scene_object;

// Below the top banner's band and above the menu, in the middle of the clearing.
constexpr box panel{0, 0.35, 4.9, 4.9};
constexpr text_style title_text{.size = 0.36};
constexpr text_style line_text{.size = 0.24};
constexpr text_style small_text{.size = 0.19, .tint = {0.45, 0.32, 0.22, 1}};
constexpr text_style badge_text{.size = 0.13, .tint = {1, 1, 1, 1}};
constexpr double friend_side = 0.52;

}  // namespace

void build_main_welcome(platform::scene& s, scene_object& canvas) {
  canvas.add<game::welcome_back>();
  // A root template, so that "Canvas/welcome_card" only ever names the card on show; its copy is
  // moved under "Canvas".
  scene_object& card = s.add_root("welcome_card");
  add_image(card, "backdrop", "", {0.12, 0.09, 0.06, 0.45}, {0, 0, screen_width, screen_height})
      .image->blocks_pointer = true;
  add_image(card, "panel", "letter_inf", {1, 1, 1, 1}, panel).image->blocks_pointer = true;
  // One tap anywhere on the card closes it; the feed button, built after, lies over it.
  add_button(card, "close", "", {1, 1, 1, 0}, {0, 0, screen_width, screen_height},
             {{"Canvas", "welcome_back_close"}});
  const double top = panel.y + panel.h / 2;
  add_label(card, "title", "", {0, top - 0.55, 4.2, 0.5}, title_text);
  add_label(card, "away", "", {0, top - 1.0, 4.2, 0.4}, line_text).label->min_size = 0.16;
  add_label(card, "here", "", {0, top - 1.42, 4.2, 0.34}, small_text);
  scene_object& row = card.add_child("friends");
  row.local.position = {0, top - 1.95, 0};
  for (int i = 1; i <= 8; ++i) {
    scene_object& slot = add_image(row, "friend" + std::to_string(i), "", {1, 1, 1, 1},
                                   {0, 0, friend_side, friend_side});
    scene_object& mark = add_image(slot, "new", "badge_new", {1, 1, 1, 1}, {0.2, 0.26, 0.42, 0.22});
    add_label(mark, "Text", "", {0, 0, 0.4, 0.2}, badge_text).label->min_size = 0.09;
    slot.set_active(false);
  }
  add_label(card, "nobody", "", {0, top - 1.95, 4.2, 0.4}, line_text).label->min_size = 0.16;
  add_label(card, "feed", "", {0, top - 2.55, 4.3, 0.44}, line_text).label->min_size = 0.15;
  add_text_button(card, "feed_button", "button_buy", {1, 1, 1, 1}, {0, top - 3.2, 1.9, 0.66},
                  {{"Canvas", "welcome_back_feed"}}, "", {.size = 0.24});
  add_label(card, "hint", "", {0, top - 3.78, 4.2, 0.3}, small_text);
  s.make_template(card);
}

}  // namespace scenes
