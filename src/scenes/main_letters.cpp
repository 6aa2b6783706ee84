// Main scene content for the letters: the letter icon beside the main otter, the prompt it opens,
// the "video not ready" window, the letter the main otter can hold up, and the letter managers.
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/letters.h"

namespace scenes {

namespace {

using platform::color;
using platform::scene_object;

struct letter_layout {
  box icon;  // under "Canvas", beside the main otter
  box held;  // under "main_kawauso", in the otter's paws
  box prompt_panel, question, notice, yes, no;
  box info_panel, info_text, info_back;
};
constexpr letter_layout letters{
    .icon = {0.55, -3.75, 0.9, 0.9},
    .held = {-0.55, 0.2, 0.55, 0.55},
    .prompt_panel = {0, 0.2, 5.0, 5.2},
    .question = {0, 1.95, 4.5, 0.6},
    .notice = {0, 0.55, 4.5, 1.9},
    .yes = {-1.05, -1.2, 1.7, 0.7},
    .no = {1.05, -1.2, 1.7, 0.7},
    .info_panel = {0, 0.2, 4.8, 4.2},
    .info_text = {0, 0.75, 4.3, 2.2},
    .info_back = {0, -0.85, 1.9, 0.64},
};
constexpr color paper_tint{1, 1, 1, 1};
constexpr color yes_tint{1, 0.74, 0.46, 1};
constexpr color no_tint{0.86, 0.74, 0.6, 1};

}  // namespace

// Built with the menu, so every window covers it: a letter or the prompt already open hides it.
void build_main_letter_icon(scene_object& canvas) {
  add_button(canvas, "letter_wind", "letter_icon", paper_tint, letters.icon,
             {{"fever_manager", "letter_pop_ON"}})
      .set_active(false);
}

// After the book windows: the prompt opens over a letter left open, the information over the
// prompt.
void build_main_letter_windows(scene_object& canvas) {
  scene_object& prompt =
      add_window(canvas, "letter_pop", {.picture = "letter_prompt", .panel = letters.prompt_panel});
  add_label(prompt, "text", "お手紙を読みますか？", letters.question, {.size = 0.34});
  add_label(prompt, "inf", "", letters.notice, {.size = 0.2});
  add_text_button(prompt, "yes", "button_buy", yes_tint, letters.yes,
                  {{"letter_manager", "letter_pop_yes"}}, "はい", {.size = 0.3});
  add_text_button(prompt, "no", "button_close", no_tint, letters.no,
                  {{"letter_manager", "letter_pop_no"}}, "いいえ", {.size = 0.3});

  scene_object& info =
      add_window(canvas, "letter_pop_inf", {.picture = "letter_inf", .panel = letters.info_panel});
  add_label(info, "text", "", letters.info_text, {.size = 0.26});
  add_text_button(info, "return", "button_close", no_tint, letters.info_back,
                  {{"letter_manager", "inf_off"}}, "とじる", {.size = 0.26});
}

// After the main otter: its letter, and the managers of the letter road.
void build_main_letters(platform::scene& s) {
  if (scene_object* main = s.find("main_kawauso")) {
    scene_object& held = main->add_child("letter_wind");
    held.local.position = {letters.held.x, letters.held.y, -0.1};
    held.sprite = platform::sprite{"letter_icon", letters.held.w, letters.held.h};
    held.sprite->touchable = false;
    held.set_active(false);
  }
  scene_object& managers = s.add_root("letter_manager");
  managers.add<game::letter_manager>();
  managers.add<game::letter_pop>();
  managers.add<game::letter_pop_inf>();
  managers.add<game::letter_wind>();
}

}  // namespace scenes
