// A letter as drawn, in both languages: cropped from a screenshot, its ruled lines and its lines of
// text found in the pixels, each line of text sitting on a rule from the first rule down.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/display/render.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

struct pixels {
  explicit pixels(const fs::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~pixels() {
    if (s) SDL_FreeSurface(s);
  }
  const std::uint8_t* at(int x, int y) const {
    return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  }
  SDL_Surface* s = nullptr;
};

// Runs of rows where at least `at_least` pixels count, gaps of up to `gap` rows joined, with each
// row's count.
struct run_of_rows {
  int first;
  std::vector<int> counts;  // per row, from first
  int last() const { return first + static_cast<int>(counts.size()) - 1; }
};
template <class F>
std::vector<run_of_rows> row_runs(int top, int bottom, int gap, F&& count_of_row, int at_least) {
  std::vector<run_of_rows> out;
  for (int y = top; y < bottom; ++y) {
    const int n = count_of_row(y);
    if (n < at_least) continue;
    if (out.empty() || y - out.back().last() > gap + 1) out.push_back({y, {}});
    while (out.back().last() < y - 1) out.back().counts.push_back(0);
    out.back().counts.push_back(n);
  }
  return out;
}

struct letter_found {
  std::vector<double> rules;      // rows of the ruled lines, top down
  std::vector<double> baselines;  // rows where each line of text sits, top down
  double pixels_per_unit = 0;
};

// The letter's paper, cropped out of a screenshot of letter 6 in the given language.
letter_found letter_in(int language) {
  testing_support::scenario game;
  game.run("clock 2026-12-22T09:00:00Z\nseed 7\nstart main\nset HELP 1\nset KEY_LANGUAGE " +
           std::to_string(language) +
           "\nquit\nstart main\nframes 2\ncall UImanager Zukan4_OP\ncall UImanager "
           "Zukan_Tips_006\nframes 2");
  constexpr int w = 1080, h = 1920;
  const fs::path file = game.data_dir() / "letter.png";
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  letter_found found;
  if (!platform::save_screenshot(game.scene(), file, log, w, h)) return found;
  const pixels shot(file);
  if (!shot.s) return found;

  const platform::scene_object* paper = game.scene().find_path("Canvas/zukan4/Tips6/paper");
  if (!paper || !paper->image) return found;
  const platform::letterbox box = platform::letterbox::fit(w, h);
  found.pixels_per_unit = box.pixels_per_unit;
  const platform::vec3 at = paper->world_position();
  const double half_w = paper->image->width / 2 * box.pixels_per_unit;
  const double half_h = paper->image->height / 2 * box.pixels_per_unit;
  const int left = static_cast<int>(box.to_pixel_x(at.x) - half_w * 0.8);
  const int right = static_cast<int>(box.to_pixel_x(at.x) + half_w * 0.8);
  const int top = static_cast<int>(box.to_pixel_y(at.y) - half_h);
  const int bottom = static_cast<int>(box.to_pixel_y(at.y) + half_h);

  // A rule is a row mostly of the rule's colour, which text crosses only here and there.
  auto rule_pixels = [&](int y) {
    int n = 0;
    for (int x = left; x < right; ++x) {
      const std::uint8_t* p = shot.at(x, y);
      if (std::abs(p[0] - 0xf0) < 10 && std::abs(p[1] - 0xe2) < 10 && std::abs(p[2] - 0xca) < 12)
        ++n;
    }
    return n;
  };
  for (const run_of_rows& r : row_runs(top, bottom, 0, rule_pixels, (right - left) / 4)) {
    const double centre = (r.first + r.last()) / 2.0;
    // The rules are evenly spaced; anything else of their colour (the frame) is not one.
    const std::size_t n = found.rules.size();
    if (n >= 2 && std::abs(centre - found.rules[n - 1] - (found.rules[1] - found.rules[0])) > 3)
      break;
    found.rules.push_back(centre);
  }
  if (found.rules.size() < 2) return found;

  // Text is dark ink; a line's baseline is the lowest row still carrying a good share of its
  // ink (descenders carry little). The title above the first rule is left out.
  const double spacing = found.rules[1] - found.rules[0];
  auto ink = [&](int y) {
    int n = 0;
    for (int x = left; x < right; ++x) {
      const std::uint8_t* p = shot.at(x, y);
      if (p[0] * 3 + p[1] * 6 + p[2] < 1200) ++n;
    }
    return n;
  };
  const int text_top = static_cast<int>(found.rules.front() - 0.8 * spacing);
  const int text_bottom = static_cast<int>(found.rules.back() + 0.4 * spacing);
  for (const run_of_rows& r : row_runs(text_top, text_bottom, 2, ink, 1)) {
    int most = 0;
    for (int c : r.counts) most = std::max(most, c);
    int base = r.first;
    for (std::size_t i = 0; i < r.counts.size(); ++i)
      if (r.counts[i] * 10 >= most * 3) base = r.first + static_cast<int>(i);
    if (most >= 6) found.baselines.push_back(base + 0.5);
  }
  return found;
}

TEST(letter_paper, each_line_of_a_letter_sits_on_a_ruled_line_from_the_first_one_down) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language == 0 ? "Japanese" : "English");
    const letter_found f = letter_in(language);
    ASSERT_GE(f.rules.size(), 6u) << "the paper's ruled lines are not in the picture";
    ASSERT_GE(f.baselines.size(), 3u) << "the letter's text is not on the paper";
    ASSERT_LE(f.baselines.size(), f.rules.size());
    const double spacing = f.rules[1] - f.rules[0];
    // Within a tenth of the rules' spacing: on the line, not between two.
    const double near = spacing * 0.1;
    for (std::size_t i = 0; i < f.baselines.size(); ++i)
      EXPECT_NEAR(f.baselines[i], f.rules[i], near)
          << "line " << i + 1 << " of the letter, rules " << spacing / f.pixels_per_unit
          << " units apart";
  }
}

}  // namespace
