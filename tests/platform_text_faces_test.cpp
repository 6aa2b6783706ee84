// Two faces in one label: Latin letters from the rounded Latin face, Japanese from its own face,
// so a mixed line measures as its runs do in their own faces.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/display/render.h"

namespace {

struct face {
  face(const std::filesystem::path& file, int px) {
    TTF_Init();
    f = TTF_OpenFont(file.c_str(), px);
  }
  ~face() {
    if (f) TTF_CloseFont(f);
    TTF_Quit();
  }
  int width(const std::string& s) const {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  }
  TTF_Font* f = nullptr;
};

TEST(text_faces, latin_letters_come_from_the_latin_face_and_japanese_from_its_own) {
  const std::filesystem::path latin = platform::find_latin_font();
  if (latin.empty()) GTEST_SKIP() << "no Latin face installed (tools/setup.sh installs one)";
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  const std::filesystem::path japanese = platform::find_font(log);
  ASSERT_FALSE(japanese.empty());

  constexpr double pixels_per_unit = 100;
  constexpr int px = 30;  // a 0.3 label at 100 pixels a unit
  const face l(latin, px), j(japanese, px);
  ASSERT_TRUE(l.f && j.f);
  const struct {
    std::string latin_part, japanese_part;
  } cases[] = {{"Otter Glade", ""}, {"", "カワウソの森"}, {"Lv", "カワウソ"}, {"15", "分"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latin_part + c.japanese_part);
    platform::label label(c.latin_part + c.japanese_part, 0.3);
    label.width = 50;
    const platform::label_layout out = platform::layout_label(label, pixels_per_unit);
    ASSERT_EQ(out.lines.size(), 1u);
    const int expected = (c.latin_part.empty() ? 0 : l.width(c.latin_part)) +
                         (c.japanese_part.empty() ? 0 : j.width(c.japanese_part));
    EXPECT_NEAR(out.width * pixels_per_unit, expected, 1.0);
  }
  // The faces really differ, or the check above proves nothing.
  EXPECT_NE(l.width("Otter Glade"), j.width("Otter Glade"));
}

}  // namespace
