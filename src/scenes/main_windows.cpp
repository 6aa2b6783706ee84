// Main scene content for the menu and its windows: the three menu buttons and the settings
// button, the feed window, the facility window and the settings window. Layouts are tables of
// boxes; the windows start hidden and the menu manager ("UImanager") opens and closes them.
#include <array>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/level_pips.h"
#include "shell/save_notice.h"
#include "shell/timebar.h"

namespace scenes {

namespace {

using platform::color;
using platform::scene_object;

constexpr color close_tint{0.86, 0.74, 0.6, 1};
constexpr text_style caption{.size = 0.26};
constexpr text_style title_text{.size = 0.4};

// The shared "return" of the menu's windows: it closes them all.
void add_return(scene_object& wind, box at) {
  add_text_button(wind, "return", "button_close", close_tint, at, {{"UImanager", "menu_clause"}},
                  "とじる", caption);
}

// ================================================================================================
// Menu
// ================================================================================================

// Down the left edge under the feed icon, clear of where the otters walk.
// Each button wears its own colour and icon, so it needs no tint.
struct menu_entry {
  const char* name;
  const char* text;
  const char* operation;
  const char* picture;
};
constexpr std::array<menu_entry, 3> menu_entries{{
    {"menu1", "たべもの", "Esa_Wind_OP", "button_menu_food"},
    {"menu2", "かんきょう", "Set_Wind_OP", "button_menu_forest"},
    {"menu3", "ずかん", "Zukan_OP", "button_menu_book"},
}};
// The caption beside the icon, in the part of the button right of it.
constexpr double menu_icon_width = 0.46;
constexpr box menu_first{-1.97, 2.85, 1.6, 0.62};
constexpr double menu_step = -0.74;
// The settings button: a gear under the points, at the top right.
constexpr box setting_button{2.3, 3.05, 0.66, 0.66};

// ================================================================================================
// Feed window
// ================================================================================================

struct feed_layout {
  box panel, title;
  double first_row_y, row_step;
  box row, icon, performance, cost_icon, cost, button, back;
};
constexpr feed_layout feed{
    .panel = {0, 0, 5.2, 7.8},
    .title = {0, 3.3, 3.1, 0.56},
    .first_row_y = 2.25,
    .row_step = -1.13,
    .row = {0, 0, 4.7, 1.0},
    .icon = {-1.85, 0, 0.74, 0.74},
    .performance = {-0.55, 0.19, 1.6, 0.44},
    .cost_icon = {-0.95, -0.22, 0.28, 0.28},
    .cost = {-0.3, -0.22, 1.0, 0.34},
    .button = {1.45, 0, 1.5, 0.7},
    .back = {0, -3.3, 1.9, 0.64},
};
// The feed options' durations and prices as the window first shows them; the text manager
// rewrites the durations by language, the prices are the points manager's.
constexpr std::array<const char*, 5> feed_durations{"15分", "30分", "1時間", "3時間", "8時間"};
constexpr std::array<const char*, 5> feed_prices{"0", "30", "60", "180", "420"};

void build_feed_window(scene_object& canvas) {
  // The buy buttons' operations; the purchase itself is the points manager's.
  canvas.add_child("timebar").add<game::timebar>();
  scene_object& wind =
      add_window(canvas, "esa_wind", {.picture = "window_esa", .panel = feed.panel});
  add_label(wind, "title", "えさせんたく", feed.title, title_text);
  for (int n = 0; n < 5; ++n) {
    box at = feed.row;
    at.y = feed.first_row_y + n * feed.row_step;
    scene_object& row =
        add_image(wind, "tabemono" + std::to_string(n + 1), "esa_row", {1, 0.98, 0.94, 1}, at);
    const std::string icon = "bar_fish_f" + std::to_string(n);
    add_image(row, "icon", icon, feed_icon_tints[n], feed.icon);
    add_label(row, "performance", feed_durations[n], feed.performance,
              {.size = 0.34, .align = platform::text_align::left});
    add_image(row, "cost_icon", "point_icon", {1, 1, 1, 1}, feed.cost_icon);
    add_label(row, "cost", feed_prices[n], feed.cost,
              {.size = 0.24, .tint = {0.55, 0.4, 0.28, 1}, .align = platform::text_align::left});
    add_text_button(row, "Button", "button_buy", {1, 0.74, 0.46, 1}, feed.button,
                    {{"Canvas/timebar", "fish_set" + std::to_string(n)}}, "けってい", caption);
  }
  add_return(wind, feed.back);
}

// ================================================================================================
// Facility window
// ================================================================================================

// One row per facility with its price, the level a purchase reaches and a "Level up" button;
// the facility manager writes the price and level labels.
struct facility_layout {
  box panel, title;
  double first_row_y, row_step;
  box row, name, report, cost, level, button, back;
  box first_pip;  // the four level pips along the row's foot, under the name
  double pip_step;
};
constexpr facility_layout facility{
    .panel = {0, 0, 5.2, 8.4},
    .title = {0, 3.6, 3.1, 0.56},
    .first_row_y = 2.2,
    .row_step = -2.08,
    .row = {0, 0, 4.8, 1.9},
    .name = {-1.0, 0.55, 2.6, 0.64},
    .report = {-0.95, -0.25, 2.8, 0.9},
    .cost = {1.45, 0.6, 1.6, 0.5},
    .level = {1.45, 0.15, 1.6, 0.4},
    .button = {1.45, -0.45, 1.8, 0.55},
    .back = {0, -3.55, 1.9, 0.64},
    .first_pip = {-2.0, -0.74, 0.26, 0.26},
    .pip_step = 0.32,
};
constexpr std::array<const char*, 3> facility_names{"キャンプファイア", "あそびば", "きのみ"};

void build_facility_window(scene_object& canvas) {
  scene_object& wind =
      add_window(canvas, "kan_wind", {.picture = "window_kan", .panel = facility.panel});
  add_label(wind, "title", "かんきょう", facility.title, title_text);
  for (int n = 0; n < 3; ++n) {
    box at = facility.row;
    at.y = facility.first_row_y + n * facility.row_step;
    scene_object& row = add_image(wind, "set" + std::to_string(n + 1),
                                  "kan_row" + std::to_string(n), {0.98, 0.95, 0.88, 1}, at);
    add_label(row, "title", facility_names[n], facility.name, {.size = 0.32});
    add_label(row, "report", "", facility.report, {.size = 0.2});
    const std::string key = "set" + std::to_string(n);
    add_label(row, key + "_cost", "3000", facility.cost, {.size = 0.3});
    add_label(row, key + "_level", "Lv1", facility.level,
              {.size = 0.26, .tint = {0.55, 0.4, 0.28, 1}});
    scene_object& pips = row.add_child("pips");
    pips.add<game::level_pips>().facility = n;
    for (int k = 0; k < 4; ++k) {
      box pip = facility.first_pip;
      pip.x += k * facility.pip_step;
      add_image(pips, "pip" + std::to_string(k + 1), "level_pip", {1, 1, 1, 1}, pip);
    }
    add_text_button(row, "button", "button_levelup", {0.95, 0.66, 0.38, 1}, facility.button,
                    {{"Canvas", "kan_set" + std::to_string(n)}}, "レベルをあげる", {.size = 0.2});
  }
  add_return(wind, facility.back);
}

// ================================================================================================
// Settings window
// ================================================================================================

// Each toggle row has two controls in one place, one shown at a time (the settings operations
// choose which when the window opens); each control runs the operation that hides it. The pop-up
// row's controls only show the stored value.
struct toggle {
  const char* name;
  const char* text;
  const char* operation;  // empty: no operation
  color tint;
};
struct setting_row {
  const char* name;
  const char* text;
  std::array<toggle, 2> controls;
};
constexpr color on_tint{0.62, 0.88, 0.6, 1}, off_tint{1, 0.72, 0.74, 1},
    language_tint{0.7, 0.8, 1, 1};
constexpr std::array<setting_row, 5> setting_rows{{
    {"BGM",
     "BGM",
     {{{"OFF", "OFF", "setting_Wind_BGM_OFF", off_tint},
       {"ON", "ON", "setting_Wind_BGM_ON", on_tint}}}},
    {"SE",
     "SE",
     {{{"OFF", "OFF", "setting_Wind_SE_OFF", off_tint},
       {"ON", "ON", "setting_Wind_SE_ON", on_tint}}}},
    {"POP", "POP", {{{"OFF", "OFF", "", off_tint}, {"ON", "ON", "", on_tint}}}},
    {"LANGUAGE",
     "LANGUAGE",
     {{{"ENG", "English", "setting_LANGUAGE_JP", language_tint},
       {"JP", "日本語", "setting_LANGUAGE_ENG", language_tint}}}},
    // Off shows the control that turns it on, as the music and effects rows do.
    {"BATTERY",
     "せつでん",
     {{{"ON", "ON", "setting_Wind_BATTERY_ON", on_tint},
       {"OFF", "OFF", "setting_Wind_BATTERY_OFF", off_tint}}}},
}};

struct settings_layout {
  box panel, title;
  double first_row_y, row_step;
  box strip, name, control, back, storage;
};
// The row's name is on the row object itself, so its controls sit relative to the name.
constexpr settings_layout settings{
    .panel = {0, 0, 5.2, 8.4},
    .title = {0, 3.6, 3.1, 0.56},
    .first_row_y = 2.6,
    .row_step = -0.82,
    .strip = {0, 0, 4.7, 0.74},
    .name = {-1.05, 0, 2.2, 0.6},
    .control = {2.45, 0, 1.7, 0.64},
    .back = {0, -3.55, 1.9, 0.64},
    .storage = {0, -2.96, 4.7, 0.34},
};

scene_object& add_setting_row(scene_object& wind, int n, const char* name, const char* text) {
  const double y = settings.first_row_y + n * settings.row_step;
  box strip = settings.strip;
  strip.y = y;
  add_image(wind, std::string(name) + "_row", "setting_row", {1, 0.98, 0.94, 1}, strip);
  box label = settings.name;
  label.y = y;
  return add_label(wind, name, text, label, {.size = 0.32, .align = platform::text_align::left});
}

void build_settings_window(scene_object& canvas) {
  scene_object& wind =
      add_window(canvas, "setting_wind", {.picture = "window_setting", .panel = settings.panel});
  add_label(wind, "title", "設定", settings.title, title_text);
  int n = 0;
  for (const setting_row& r : setting_rows) {
    scene_object& row = add_setting_row(wind, n++, r.name, r.text);
    for (const toggle& t : r.controls) {
      std::vector<platform::binding> on_click;
      if (*t.operation) on_click.push_back({"UImanager", t.operation});
      add_text_button(row, t.name, "button_toggle", t.tint, settings.control, std::move(on_click),
                      t.text, {.size = 0.26})
          .set_active(false);
    }
  }
  // The help pages belong to the help window; its opener is bound when that window is built.
  scene_object& help = add_setting_row(wind, n, "HELP", "ヘルプ");
  add_text_button(help, "HELP", "button_toggle", {1, 0.86, 0.55, 1}, settings.control, {}, "みる",
                  {.size = 0.26});
  // Moving progress to another device; its window is built over this one (main_transfer.cpp).
  scene_object& move = add_setting_row(wind, n + 1, "TRANSFER", "ひきつぎ");
  move.label->min_size = 0.24;  // "Move progress" is the longest row name
  add_text_button(move, "TRANSFER", "button_toggle", {1, 0.86, 0.55, 1}, settings.control,
                  {{"Canvas", "transfer_open"}}, "みる", {.size = 0.26});
  // In a browser: whether the saved progress is kept for good (shell/save_notice.h).
  wind.add<game::storage_line>();
  add_label(wind, "STORAGE", "", settings.storage, {.size = 0.18, .tint = {0.45, 0.32, 0.22, 1}})
      .set_active(false);
  add_return(wind, settings.back);
}

}  // namespace

void build_main_menu(scene_object& canvas) {
  for (std::size_t i = 0; i < menu_entries.size(); ++i) {
    const menu_entry& m = menu_entries[i];
    box at = menu_first;
    at.y += static_cast<double>(i) * menu_step;
    scene_object& button = add_text_button(canvas, m.name, m.picture, {1, 1, 1, 1}, at,
                                           {{"UImanager", m.operation}}, m.text, {.size = 0.19});
    if (scene_object* text = button.find_child("Text"); text && text->label) {
      text->local.position.x += menu_icon_width / 2;
      text->label->width = at.w - menu_icon_width - 0.08;
    }
  }
  add_button(canvas, "menu_setting", "button_setting", {0.9, 0.86, 0.8, 1}, setting_button,
             {{"UImanager", "setting_Wind_OP"}});
}

// In stacking order: a window opened from another one must come after it.
void build_main_windows(scene_object& canvas) {
  build_feed_window(canvas);
  build_facility_window(canvas);
  build_settings_window(canvas);
}

}  // namespace scenes
