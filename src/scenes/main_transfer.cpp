// Main scene content for the "Move progress" window, over the settings window that opens it: four
// actions, the undo of the last load, the answer line, and the preview a load waits behind.
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/progress_mover.h"

namespace scenes {

namespace {

// Boxes are centre x, centre y, width and height, relative to the parent object, with y growing
// upwards. The question, summary, settings toggle, confirm and cancel boxes are therefore measured
// from the preview's centre, and the tick from the toggle's.
constexpr box panel{0, 0, 5.2, 8.4}, title{0, 3.6, 3.6, 0.56};
// The step is negative so the rows run downwards: the four actions land at y 2.5, 1.6, 0.7 and
// -0.2, which leaves room for the undo button at -1.2.
constexpr double action_first_y = 2.5, action_step = -0.9;
constexpr box action{0, 0, 3.8, 0.72};
constexpr box undo{0, -1.2, 3.8, 0.62}, message{0, -2.3, 4.5, 1.2}, back{0, -3.55, 1.9, 0.64};
constexpr box preview{0, 0.35, 4.8, 6.9}, question{0, 2.7, 4.3, 0.9}, summary{0, 0.95, 4.4, 2.5};
constexpr box with_settings{0, -0.45, 4.4, 0.66}, tick{-1.9, 0, 0.36, 0.36};
constexpr box confirm{-1.1, -1.9, 1.9, 0.72}, cancel{1.1, -1.9, 1.9, 0.72};
constexpr platform::color action_tint{0.98, 0.9, 0.7, 1}, undo_tint{0.9, 0.86, 1, 1},
    confirm_tint{0.62, 0.88, 0.6, 1}, cancel_tint{1, 0.8, 0.76, 1};
constexpr text_style caption{.size = 0.26}, small{.size = 0.2}, figures{.size = 0.24};

}  // namespace

void build_main_transfer(platform::scene_object& canvas) {
  // The buttons below name "Canvas" as the target of their operations, as does the settings row
  // that opens this window, so the behaviour has to sit on that object.
  canvas.add<game::progress_mover>();
  platform::scene_object& wind = add_window(
      canvas, std::string(game::progress_mover::window), {.picture = "window_setting", .panel = panel});
  add_label(wind, "title", "データのひきつぎ", title, {.size = 0.38});
  const std::pair<const char*, const char*> actions[] = {
      {"save_file", "transfer_save_file"},
      {"copy_code", "transfer_copy_code"},
      {"load_file", "transfer_load_file"},
      {"paste_code", "transfer_paste_code"},
  };
  int n = 0;
  // Each operation name must match one that the target on "Canvas" answers to; the pairing is by
  // string, so the compiler won't catch a misspelling.
  for (const auto& [name, operation] : actions) {
    box at = action;
    at.y = action_first_y + action_step * n++;
    add_text_button(wind, name, "button_toggle", action_tint, at, {{"Canvas", operation}}, "",
                    caption);
  }
  // Starts hidden, unlike the four actions, so it has to be activated before an undo can be
  // offered.
  add_text_button(wind, "undo", "button_toggle", undo_tint, undo, {{"Canvas", "transfer_undo"}},
                  "", caption)
      .set_active(false);
  add_label(wind, "message", "", message, small).label->min_size = 0.14;
  add_text_button(wind, "return", "button_close", {1, 1, 1, 1}, back,
                  {{"Canvas", "transfer_close"}}, "", caption);

  // Added after the actions, undo and message so that it is drawn over them: it spans y -3.1 to
  // 3.8, while the return button's top edge, at -3.23, stays clear below it.
  platform::scene_object& p = add_image(wind, "preview", "", {1, 0.97, 0.9, 1}, preview);
  add_label(p, "question", "", question, caption).label->min_size = 0.16;
  add_label(p, "summary", "", summary, figures).label->min_size = 0.14;
  platform::scene_object& toggle = add_text_button(
      p, "with_settings", "button_toggle", {0.95, 0.95, 0.95, 1}, with_settings,
      {{"Canvas", "transfer_settings"}}, "", small);
  // A single button serves both states and only this mark changes, unlike the paired ON and OFF
  // controls of the settings window. It starts unticked.
  add_image(toggle, "tick", "level_pip", {0.3, 0.7, 0.3, 1}, tick).set_active(false);
  add_text_button(p, "confirm", "button_toggle", confirm_tint, confirm,
                  {{"Canvas", "transfer_confirm"}}, "", caption);
  add_text_button(p, "cancel", "button_toggle", cancel_tint, cancel,
                  {{"Canvas", "transfer_cancel"}}, "", caption);
  p.set_active(false);
}

}  // namespace scenes
