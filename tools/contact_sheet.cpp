// Draws every kind's pictures on one sheet through the game's own renderer: the sixteen otters
// (plain, touched, fever, fever touched), the main otter's four poses, the sixteen foods and the
// sixteen animals, each named under its picture.
//   og_contact_sheet OUT.png [SCALE]   (SCALE: pixels per 540x960 step, default 3)
//   og_contact_sheet --pictures OUT.png NAME...   any pictures, four to a row, for a look
//   og_contact_sheet --icon OUT.png   the app icon across the width of a 576x1024 frame, its
//                                     square at rows 224..799 (tools/screenshots.sh crops it)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/audio/audio.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/display/render.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "scenes/builders.h"
#include "state/kinds.h"

namespace {

using platform::scene_object;

// Lays pictures out on one canvas, loads that as a scene and saves it as a PNG without running a
// frame. main() picks the layout: build() draws the full sheet in a fixed grid through cell(),
// build_pictures() fits any named pictures into a grid sized by their number, and the icon mode
// places a single picture. Positions are in world units on a canvas 5.625 wide and 10 high with
// its origin in the middle. The exit status is 0 for a saved picture, 1 for a failed save and 2
// for bad arguments.
struct box_size {
  double w, h;
};

// Eight columns fit the width: with the first centre at -2.45, column 7 is centred at 2.45 and
// ends at 2.8, just inside the edge at 2.8125.
constexpr double cell_w = 0.7, cell_h = 0.74, top = 4.55;
constexpr platform::color ink{0.36, 0.23, 0.15, 1};

void cell(scene_object& canvas, const std::string& picture, const std::string& caption, int col,
          int row, double w, double h) {
  const double x = -2.45 + col * cell_w, y = top - row * cell_h;
  // Scales the longer side to 0.58 and keeps the proportions: 0.95 by 0.8 becomes 0.58 by about
  // 0.49.
  const double fit = 0.58 / std::max(w, h);
  // Raised by 0.06, the tallest picture ends 0.23 below the cell's centre, which is where the
  // caption's box begins.
  scenes::add_image(canvas, picture, picture, {1, 1, 1, 1}, {x, y + 0.06, w * fit, h * fit});
  scenes::add_label(canvas, picture + "_caption", caption, {x, y - 0.29, cell_w, 0.12},
                    {.size = 0.1, .tint = ink});
}

void build(platform::scene& s) {
  scene_object& canvas = s.add_root("Canvas");
  canvas.ui_root = true;
  scenes::add_image(canvas, "paper", "", {0.99, 0.97, 0.92, 1}, {0, 0, 5.625, 10});
  int row = 0;
  // Two otters per row: plain, touched, fever, fever touched.
  for (int i = 0; i < game::kinds_per_family; ++i) {
    const std::string kind(game::otter_names[i]);
    // Even kinds start at column 0 and odd ones at column 4, and the row moves on only after an
    // odd one. Kind 5 takes columns 4 to 7 of row 2.
    const int col = (i % 2) * 4;
    const char* suffixes[] = {"", "_touch", "_fever", "_fever_touch"};
    // The plain picture is captioned with the kind; for the others, suffixes[k] + 1 skips the
    // underscore, so "_touch" reads "touch".
    for (int k = 0; k < 4; ++k)
      cell(canvas, "otter_" + kind + suffixes[k], k == 0 ? kind : suffixes[k] + 1, col + k, row,
           0.95, 0.8);
    if (i % 2 == 1) ++row;
  }
  const char* poses[] = {"normal", "hungry", "fever", "happy"};
  for (int k = 0; k < 4; ++k)
    cell(canvas, std::string("main_kawauso_") + poses[k], std::string("main ") + poses[k], k, row,
         1.3, 1.2);
  cell(canvas, "point_icon", "point_icon", 4, row, 1, 1);
  cell(canvas, "badge_new", "badge_new", 5, row, 1, 1);
  cell(canvas, "new_pop_ja", "new_pop_ja", 6, row, 1.2, 0.6);
  cell(canvas, "new_pop_en", "new_pop_en", 7, row, 1.2, 0.6);
  ++row;
  for (int i = 0; i < game::kinds_per_family; ++i) {
    const std::string kind(game::food_names[i]);
    // Eight to a row: kind 9 goes to column 1 of the second row.
    cell(canvas, "food_" + kind, kind, i % 8, row + i / 8, 1, 0.7);
  }
  row += 2;
  for (int i = 0; i < game::kinds_per_family; ++i) {
    const std::string kind(game::animal_names[i]);
    cell(canvas, "animal_" + kind, kind, i % 8, row + i / 8, 1, 0.9);
  }
}

// A picture's size in world units from its SVG's width and height (a hundredth of a unit each).
box_size svg_size(const std::string& name) {
  std::ifstream in(platform::asset_dir() / "art" / (name + ".svg"));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::smatch m;
  // The pattern needs height to follow width directly. width="120" height="90" gives 1.2 by 0.9; a
  // file that is missing or written otherwise falls through to 1 by 1.
  if (std::regex_search(text, m, std::regex(R"re(width="([0-9.]+)" height="([0-9.]+)")re")))
    return {std::stod(m[1]) / 100, std::stod(m[2]) / 100};
  return {1, 1};
}

void build_pictures(platform::scene& s, const std::vector<std::string>& names) {
  scene_object& canvas = s.add_root("Canvas");
  canvas.ui_root = true;
  scenes::add_image(canvas, "paper", "", {0.99, 0.97, 0.92, 1}, {0, 0, 5.625, 10});
  const int columns = names.size() > 12 ? 4 : 2;
  // The row count is rounded up: 13 names in 4 columns make 4 rows. Cells are at most as high as
  // they are wide, here min(1.35, 2.4) = 1.35, and get lower when many rows must share the height
  // of 9.6.
  const double cw = 5.4 / columns,
               ch = std::min(cw, 9.6 / ((names.size() + columns - 1) / columns));
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto [w, h] = svg_size(names[i]);
    // Leaves 0.1 of the width as a gap and 0.3 of the height for the caption. The smaller ratio
    // wins, so the picture fits both ways undistorted.
    const double fit = std::min((cw - 0.1) / w, (ch - 0.3) / h);
    const double x = -2.7 + cw * (i % columns + 0.5), y = 4.8 - ch * (i / columns + 0.5);
    scenes::add_image(canvas, names[i], names[i], {1, 1, 1, 1}, {x, y + 0.1, w * fit, h * fit});
    scenes::add_label(canvas, "caption", names[i], {x, y - ch / 2 + 0.12, cw, 0.14},
                      {.size = 0.12, .tint = ink});
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The mode is read only when an output name follows it, so argv[2] exists throughout the branch
  // below, and the list of names may be empty.
  const std::string mode = argc >= 3 ? argv[1] : "";
  if (mode == "--pictures" || mode == "--icon") {
    const std::vector<std::string> names(argv + 3, argv + argc);
    platform::log_sink log;
    platform::manual_utc_clock clock;
    auto store = platform::key_value_store::in_memory(log);
    platform::recording_audio audio;
    platform::engine eng{{clock, *store, log, audio, "."}};
    eng.register_scene("sheet", [&](platform::scene& s) {
      if (mode == "--pictures") return build_pictures(s, names);
      scene_object& canvas = s.add_root("Canvas");
      canvas.ui_root = true;
      scenes::add_image(canvas, "icon", "app_icon", {1, 1, 1, 1}, {0, 0, 5.625, 5.625});
    });
    eng.load_scene("sheet");
    // Both frame sizes keep the canvas's shape of 5.625 to 10. At 576 by 1024 a unit is 102.4
    // pixels, so the icon's 5.625 units fill the width exactly.
    const bool icon = mode == "--icon";
    return platform::save_screenshot(*eng.current_scene(), argv[2], log, icon ? 576 : 1080,
                                     icon ? 1024 : 1920)
               ? 0
               : 1;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: og_contact_sheet OUT.png [SCALE]\n");
    return 2;
  }
  // atoi gives 0 for text that is not a number, so the range check below rejects that too. The
  // default of 3 passes the check, so argv[2] is there whenever the message prints it.
  const int scale = argc > 2 ? std::atoi(argv[2]) : 3;
  if (scale < 1 || scale > 8) {
    std::fprintf(stderr, "og_contact_sheet: SCALE must be 1 to 8, not \"%s\"\n", argv[2]);
    return 2;
  }
  platform::log_sink log;
  platform::manual_utc_clock clock;
  auto store = platform::key_value_store::in_memory(log);
  platform::recording_audio audio;
  platform::engine eng{{clock, *store, log, audio, "."}};
  eng.register_scene("sheet", build);
  eng.load_scene("sheet");
  // The default scale of 3 gives a picture of 1620 by 2880 pixels.
  return platform::save_screenshot(*eng.current_scene(), argv[1], log, 540 * scale, 960 * scale)
             ? 0
             : 1;
}
