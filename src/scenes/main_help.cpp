// Main scene content for the help window: two illustrated pages per language, each topic a picture
// with a heading and a line or two from that language's file, and the buttons between the pages.
#include <array>
#include <string>

#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/help.h"
#include "shell/text_manager.h"

namespace scenes {

namespace {

using platform::color;
using platform::scene_object;

// One topic: its illustration ("help_" and its name), its heading and its line.
struct topic {
  const char* name;
  int heading;  // its entry in the help page table; the line is the next one
};
// Feed, tap and forest on page 1; books and letters on page 2.
constexpr std::array<topic, 3> first_page{{{"feed", 0}, {"tap", 2}, {"forest", 4}}};
constexpr std::array<topic, 2> second_page{{{"books", 6}, {"letters", 8}}};

struct help_layout {
  box panel, title;
  double first_topic_y, topic_step;
  box card, pictures, heading, line;
  box button;
  box dot;
  double dot_step;
};
constexpr help_layout help{
    .panel = {0, 0, 5.2, 8.6},
    .title = {0, 3.75, 3.1, 0.56},
    .first_topic_y = 2.35,
    .topic_step = -2.05,
    .card = {0, 0, 4.8, 1.85},
    .pictures = {-1.55, 0, 1.5, 1.5},
    .heading = {0.75, 0.45, 3.0, 0.5},
    .line = {0.75, -0.3, 3.1, 0.95},
    .button = {0, -3.7, 1.9, 0.64},
    .dot = {-0.2, -3.05, 0.2, 0.2},
    .dot_step = 0.4,
};
constexpr text_style heading_text{.size = 0.3, .tint = {0.45, 0.27, 0.15, 1}};
constexpr text_style line_text{.size = 0.2};
constexpr color card_tint{1, 0.98, 0.94, 1};
constexpr color button_tint{1, 0.74, 0.46, 1};

// The topics stand in the middle of the page's room above its dots.
template <std::size_t N>
void add_topics(scene_object& page, const std::array<topic, N>& topics,
                const std::vector<std::string>& texts, std::size_t places = N) {
  const double first_y =
      help.first_topic_y + 0.5 * (3 - static_cast<double>(places)) * help.topic_step;
  for (std::size_t n = 0; n < N; ++n) {
    const topic& t = topics[n];
    box at = help.card;
    at.y = first_y + static_cast<double>(n) * help.topic_step;
    scene_object& card = add_image(page, t.name, "esa_row", card_tint, at);
    add_image(card, "picture", std::string("help_") + t.name, {1, 1, 1, 1}, help.pictures);
    add_label(card, "heading", texts[t.heading], help.heading, heading_text);
    add_label(card, "line", texts[t.heading + 1], help.line, line_text);
  }
}

// Page 2's third card: a swipe across the pond plays with everything the finger touches.
void add_swipe_topic(scene_object& page, const game::text_file& texts) {
  const auto& feel = texts.tables[static_cast<int>(game::text_table::FEEL_menu_text)];
  box at = help.card;
  at.y = help.first_topic_y + 2 * help.topic_step;
  scene_object& card = add_image(page, "swipe", "esa_row", card_tint, at);
  add_image(card, "picture", "help_swipe", {1, 1, 1, 1}, help.pictures);
  add_label(card, "heading", feel[static_cast<int>(game::feel_text_entry::help_swipe_title)],
            help.heading, heading_text);
  add_label(card, "line", feel[static_cast<int>(game::feel_text_entry::help_swipe)], help.line,
            line_text);
}

void add_page_dots(scene_object& page, int number) {
  for (int n = 0; n < 2; ++n) {
    box at = help.dot;
    at.x += n * help.dot_step;
    add_image(page, "page" + std::to_string(n + 1), "page_dot",
              n == number ? color{0.95, 0.6, 0.4, 1} : color{0.8, 0.74, 0.66, 1}, at);
  }
}

// Pages that carry text are pictures of their own language: the Japanese pages always read in
// Japanese, and the help operations choose the pages by the stored language.
// The buttons' captions start in Japanese like every label the text manager writes.
void build_pages(scene_object& wind, int language, const char* suffix,
                 const std::vector<std::string>& buttons) {
  const game::text_file texts = game::load_text_file(language);
  const auto& page_texts = texts.tables[static_cast<int>(game::text_table::HELP_page_text)];

  scene_object& first = wind.add_child(std::string("Image1") + suffix);
  add_topics(first, first_page, page_texts);
  add_page_dots(first, 0);
  add_text_button(first, "next", "button_buy", button_tint, help.button, {{"Canvas", "HELP_OP2"}},
                  buttons[1], {.size = 0.26});
  first.set_active(false);

  scene_object& second = wind.add_child(std::string("Image2") + suffix);
  add_topics(second, second_page, page_texts, 3);
  add_swipe_topic(second, texts);
  add_page_dots(second, 1);
  // Side by side: the way back to page 1 and the close.
  box close = help.button, back = help.button;
  close.x = help.button.w / 2 + 0.15;
  back.x = -close.x;
  add_text_button(second, "return", "button_close", {0.86, 0.74, 0.6, 1}, close,
                  {{"Canvas", "HELP_CLASE"}}, buttons[2], {.size = 0.26});
  const auto& feel = texts.tables[static_cast<int>(game::text_table::FEEL_menu_text)];
  add_text_button(second, "back", "button_buy", button_tint, back, {{"Canvas", "HELP_back"}},
                  feel[static_cast<int>(game::feel_text_entry::help_back)], {.size = 0.26});
  second.set_active(false);
}

}  // namespace

void build_main_help(scene_object& canvas) {
  canvas.add<game::Help>();
  scene_object& wind = add_window(canvas, std::string(game::Help::window),
                                  {.picture = "window_setting", .panel = help.panel});
  add_label(wind, "title", "せつめい", help.title, {.size = 0.4});
  const game::text_file japanese = game::load_text_file(0);
  const auto& buttons = japanese.tables[static_cast<int>(game::text_table::HLEP_menu_text)];
  build_pages(wind, 0, "", buttons);
  build_pages(wind, 1, "_eng", buttons);

  // The settings window's help row opens these pages.
  if (scene_object* open = canvas.find_child("setting_wind/HELP/HELP"); open && open->button)
    open->button->on_click = {{"Canvas", "HELP_OP"}};
}

}  // namespace scenes
