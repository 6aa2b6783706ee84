// The SDL side of the engine: the letterbox mapping, language names, off-screen drawing of a scene
// (depth order, canvas over world, fill, bars, placeholders) and mixer channel bookkeeping.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_sdl.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/locale.h"
#include "platform/display/system_language.h"
#include "platform/core/log.h"
#include "platform/display/picture_raster.h"
#include "platform/display/render.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"

namespace {

namespace fs = std::filesystem;
using platform::scene;
using platform::scene_object;
using platform::vec3;

// Sets an environment variable for one scope and puts the old value back.
class scoped_env {
 public:
  scoped_env(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~scoped_env() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A throwaway asset folder that OTTERGLADE_ASSETS points at while it lives.
class temp_assets {
 public:
  temp_assets()
      : dir_(fs::temp_directory_path() / ("og_platform_render_" + std::to_string(getpid()))),
        env_("OTTERGLADE_ASSETS", dir_.c_str()) {
    fs::create_directories(dir_ / "art");
    fs::create_directories(dir_ / "sound");
  }
  ~temp_assets() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

  void square_svg(const std::string& name, const std::string& hex) const {
    std::ofstream(dir_ / "art" / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
        << "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" fill=\"" << hex << "\"/></svg>";
  }

  // Two seconds of a quiet square wave, long enough to still play while a test looks.
  void wav(const std::string& name) const {
    const std::uint32_t rate = 22050, samples = rate * 2;
    std::ofstream f(dir_ / "sound" / (name + ".wav"), std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
      u16((i / 50) % 2 ? 1000 : static_cast<std::uint16_t>(-1000));
  }

 private:
  fs::path dir_;
  scoped_env env_;
};

// ================================================================================================
// Letterbox
// ================================================================================================

TEST(letterbox, maps_the_play_area_into_any_output_size) {
  struct row {
    int w, h;
    double px, py;  // a pixel
    double wx, wy;  // the world point it shows
  };
  const row rows[] = {
      {540, 960, 270, 480, 0, 0},                 // native portrait: centre
      {540, 960, 0, 0, -2.8125, 5},               // top-left corner of the play area
      {540, 960, 540, 960, 2.8125, -5},           // bottom-right corner
      {1080, 1920, 1080, 0, 2.8125, 5},           // twice the size, same world
      {800, 450, 400, 225, 0, 0},                 // landscape: bars left and right
      {800, 450, 273.4375, 0, -2.8125, 5},        // ppu 45, play area 253.125 wide from x 273.4375
      {800, 450, 0, 225, -8.888888888888889, 0},  // a bar pixel lies outside the play area
      {540, 1200, 270, 120, 0, 5},                // taller phone: bars above and below, ppu 96
      {540, 1200, 270, 1080, 0, -5},
      {1000, 1000, 218.75, 500, -2.8125, 0},  // square: ppu 100
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.px) +
                 "," + std::to_string(r.py));
    const vec3 p = platform::screen_to_world(r.px, r.py, r.w, r.h);
    EXPECT_NEAR(p.x, r.wx, 1e-9);
    EXPECT_NEAR(p.y, r.wy, 1e-9);
    // And back again.
    const auto box = platform::letterbox::fit(r.w, r.h);
    EXPECT_NEAR(box.to_pixel_x(p.x), r.px, 1e-9);
    EXPECT_NEAR(box.to_pixel_y(p.y), r.py, 1e-9);
  }
}

// A part of an SVG rasterises alone: red left half, blue right half, with and without a view box.
TEST(picture_part, only_the_part_asked_for_is_rasterised_at_the_size_asked_for) {
  const std::string halves =
      "<rect x='0' y='0' width='50' height='100' fill='#ff0000' stroke-width='9'/>"
      "<rect x='50' y='0' width='50' height='100' fill='#0000ff'/></svg>";
  const std::string with_box =
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200' viewBox='0 0 100 100'>" +
      halves;
  const std::string without_box =
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" + halves;
  for (const std::string& svg : {with_box, without_box}) {
    platform::raster_job job;
    job.key = job.name = "halves";
    job.svg = std::make_shared<const std::vector<char>>(svg.begin(), svg.end());
    job.w = 30;
    job.h = 60;
    const double right[4] = {0.5, 0, 1, 1};
    std::copy(right, right + 4, job.view);
    platform::raster_result r = platform::rasterise(job);
    ASSERT_NE(r.surface, nullptr) << r.error;
    EXPECT_EQ(r.surface->w, 30);
    EXPECT_EQ(r.surface->h, 60);
    EXPECT_TRUE(r.opaque);
    const auto* px = static_cast<const std::uint32_t*>(r.surface->pixels);
    const std::uint32_t corners[] = {px[0], px[29], px[59 * (r.surface->pitch / 4)]};
    for (std::uint32_t c : corners) EXPECT_EQ(c & 0xffffffu, 0x0000ffu) << std::hex << c;
    SDL_FreeSurface(r.surface);
  }
  const double part[4] = {0, 0, 0.5, 1};
  EXPECT_TRUE(
      platform::svg_part("<svg xmlns='http://www.w3.org/2000/svg'></svg>", part, 9, 9).empty());
  EXPECT_TRUE(platform::svg_part("not a picture", part, 9, 9).empty());
  EXPECT_NE(platform::svg_part(with_box, part, 9, 9).find("stroke-width='9'"), std::string::npos);
}

TEST(picture_packing, pixels_come_back_exactly_and_a_damaged_pack_is_refused) {
  std::vector<std::uint32_t> noise(1000);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint32_t>(i * 2654435761u);
  std::vector<std::uint32_t> art(5000, 0xff336699u);  // a fill, an edge of odd pixels, a fill
  for (std::size_t i = 2400; i < 2410; ++i) art[i] = static_cast<std::uint32_t>(i);
  const std::vector<std::vector<std::uint32_t>> cases = {
      {}, {7}, {7, 7}, {7, 7, 7}, {1, 2, 2, 2, 3}, {1, 2, 3, 3}, noise, art};
  for (const auto& pixels : cases) {
    const auto packed = platform::pack_pixels(pixels.data(), pixels.size());
    std::vector<std::uint32_t> back(pixels.size(), 0xdeadbeefu);
    ASSERT_TRUE(platform::unpack_pixels(packed, back.data(), back.size())) << pixels.size();
    EXPECT_EQ(back, pixels);
  }
  const auto packed_art = platform::pack_pixels(art.data(), art.size());
  EXPECT_LT(packed_art.size(), art.size() / 50) << "flat art packs small";
  std::vector<std::uint32_t> out(art.size());
  EXPECT_FALSE(platform::unpack_pixels(packed_art, out.data(), art.size() - 1)) << "too many";
  EXPECT_FALSE(platform::unpack_pixels(packed_art, out.data(), art.size() + 1)) << "too few";
  auto cut = packed_art;
  cut.pop_back();
  EXPECT_FALSE(platform::unpack_pixels(cut, out.data(), art.size())) << "cut short";
}

TEST(letterbox, an_empty_output_maps_nothing_and_does_not_divide_by_zero) {
  const vec3 p = platform::screen_to_world(10, 10, 0, 0);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(platform::letterbox::fit(0, 500).pixels_per_unit, 0);
}

// ================================================================================================
// Language names
// ================================================================================================

TEST(language, locale_codes_name_their_language) {
  const std::pair<const char*, const char*> rows[] = {
      {"ja_JP.UTF-8", "Japanese"},
      {"ja", "Japanese"},
      {"ja-JP", "Japanese"},
      {"JA_jp", "Japanese"},
      {"en_US.UTF-8", "English"},
      {"en-GB", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"fr", "French"},
      {"fr_CA.ISO-8859-1", "French"},
      {"de_DE@euro", "German"},
      {"es_MX", "Spanish"},
      {"it_IT", "Italian"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"ko_KR", "Korean"},
      {"zh_TW", "Chinese"},
      {"ru_RU", "Russian"},
      {"xx_YY", "Unknown"},
  };
  for (auto [code, name] : rows) EXPECT_EQ(platform::language_name_for_locale(code), name) << code;
}

TEST(language, system_language_falls_back_to_the_posix_variables_then_english) {
  struct row {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* expected;
  };
  const row rows[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", "French"},      // SDL reads LANG itself
      {"ja_JP.UTF-8", nullptr, "C.UTF-8", "Japanese"},  // SDL says nothing for C: LC_ALL decides
      {nullptr, "de_DE.UTF-8", "C.UTF-8", "German"},   {nullptr, nullptr, "C.UTF-8", "English"},
      {nullptr, nullptr, nullptr, "English"},
  };
  const scoped_env language("LANGUAGE", nullptr);
  for (const row& r : rows) {
    const scoped_env all("LC_ALL", r.lc_all), messages("LC_MESSAGES", r.lc_messages),
        lang("LANG", r.lang);
    EXPECT_EQ(platform::system_language_name(), r.expected) << (r.lang ? r.lang : "(no LANG)");
  }
}

// ================================================================================================
// Drawing a scene
// ================================================================================================

struct rgb {
  int r, g, b;
  friend bool operator==(rgb, rgb) = default;
};

std::ostream& operator<<(std::ostream& os, rgb c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A PNG read back as plain pixels.
class picture {
 public:
  explicit picture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  rgb at(int x, int y) const {
    const auto* p =
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

constexpr rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0},
    magenta{255, 0, 255}, white{255, 255, 255};

class screenshot_test : public ::testing::Test {
 protected:
  screenshot_test() {
    log.set_echo_to_stderr(false);
    for (auto [name, hex] : {std::pair{"red", "#ff0000"},
                             {"green", "#00ff00"},
                             {"blue", "#0000ff"},
                             {"yellow", "#ffff00"},
                             {"magenta", "#ff00ff"}})
      assets.square_svg(name, hex);
  }

  scene& load(platform::engine::scene_builder build) {
    eng.register_scene("probe", std::move(build));
    eng.load_scene("probe");
    return *eng.current_scene();
  }

  static scene_object& sprite(scene_object& o, const char* picture, vec3 at, double size = 1) {
    o.sprite.emplace();
    o.sprite->picture = picture;
    o.sprite->width = o.sprite->height = size;
    o.local.position = at;
    return o;
  }
  static scene_object& sprite(scene& s, const char* picture, vec3 at, double size = 1) {
    return sprite(s.add_root(picture), picture, at, size);
  }

  fs::path shot(const std::string& name) const { return assets.dir() / (name + ".png"); }

  temp_assets assets;
  platform::log_sink log;
  platform::manual_utc_clock clock;
  std::unique_ptr<platform::key_value_store> store = platform::key_value_store::in_memory(log);
  platform::recording_audio audio;
  platform::engine eng{{clock, *store, log, audio, assets.dir()}};
};

// At 540x960 a world unit is 96 pixels and the world origin is pixel (270, 480).
int px(double x) {
  return static_cast<int>(270 + x * 96);
}
int py(double y) {
  return static_cast<int>(480 - y * 96);
}

TEST_F(screenshot_test, sprites_by_depth_then_the_canvas_over_them) {
  scene& s = load([](scene& s) {
    sprite(s, "red", {0, 0, 0}, 2);
    // Nearer (smaller z) covers farther even when the farther one was created later.
    sprite(s, "blue", {-1.5, -3, -1});
    sprite(s, "green", {-1.5, -3, 1});
    // Same depth: the later created goes on top.
    sprite(s, "yellow", {1.5, -3, 0});
    sprite(s, "magenta", {1.5, -3, 0});
    // Hidden and template sprites are not drawn.
    sprite(s, "red", {-1.8, 2, 0}).set_active(false);
    s.make_template(sprite(s, "red", {1.8, 2, 0}));
    // A canvas image a quarter filled from the left, over the nearest world sprites.
    sprite(s, "red", {-1.5, 3.5, -5});
    sprite(s, "red", {1, 3.5, -5});
    scene_object& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    scene_object& bar = canvas.add_child("bar");
    bar.local.position = {0, 3.5, 0};
    bar.image.emplace();
    bar.image->width = 4;
    bar.image->height = 0.5;
    bar.image->set_fill(0.25);
    // A picture half filled from the bottom.
    scene_object& gauge = canvas.add_child("gauge");
    gauge.local.position = {1.8, -1.2, 0};
    gauge.image.emplace();
    gauge.image->picture = "blue";
    gauge.image->fill_from = platform::fill_direction::vertical;
    gauge.image->set_fill(0.5);
  });
  ASSERT_TRUE(platform::save_screenshot(s, shot("order"), log));
  const picture p(shot("order"));
  ASSERT_TRUE(p.loaded()) << IMG_GetError();
  EXPECT_EQ(p.width(), 540);
  EXPECT_EQ(p.height(), 960);

  EXPECT_EQ(p.at(270, 480), red);
  EXPECT_EQ(p.at(px(-0.9), py(0.9)), red);
  EXPECT_EQ(p.at(px(-1.5), py(-3)), blue);
  EXPECT_EQ(p.at(px(1.5), py(-3)), magenta);
  EXPECT_NE(p.at(px(-1.8), py(2)), red);
  EXPECT_NE(p.at(px(1.8), py(2)), red);
  EXPECT_EQ(p.at(px(-1.5), py(3.5)), white);  // the filled quarter runs from x -2 to -1
  EXPECT_EQ(p.at(px(1), py(3.5)), red);       // beyond the fill the world shows through
  EXPECT_EQ(p.at(px(1.8), py(-1.45)), blue);
  EXPECT_NE(p.at(px(1.8), py(-0.95)), blue);
}

TEST_F(screenshot_test, at_one_depth_the_lower_on_screen_is_in_front_and_takes_the_touch) {
  scene& s = load([](scene& s) {
    // Created first but standing lower (nearer): in front of the later, higher one.
    sprite(s, "blue", {0, -0.5, 0}, 2);
    sprite(s, "green", {0, 0.5, 0}, 2);
    // What a sprite carries stands where its holder stands: drawn over it though it sits higher.
    scene_object& holder = sprite(s, "yellow", {-1.8, -3, 0});
    sprite(holder.add_child("carried"), "magenta", {0, 0.5, 0});
    // Exactly level: creation order decides, the later on top.
    sprite(s, "red", {1.8, -3, 0});
    sprite(s, "yellow", {1.8, -3, 0});
  });
  ASSERT_TRUE(platform::save_screenshot(s, shot("height"), log));
  const picture p(shot("height"));
  ASSERT_TRUE(p.loaded()) << IMG_GetError();
  EXPECT_EQ(p.at(px(0), py(0)), blue);
  EXPECT_EQ(p.at(px(0), py(1.2)), green);
  EXPECT_EQ(p.at(px(-1.8), py(-2.7)), magenta);
  EXPECT_EQ(p.at(px(1.8), py(-3)), yellow);

  const scene_object* touched = eng.hit_test(0, 0);
  ASSERT_NE(touched, nullptr);
  EXPECT_EQ(touched->sprite->picture, "blue");
  touched = eng.hit_test(-1.8, -2.7);
  ASSERT_NE(touched, nullptr);
  EXPECT_EQ(touched->name(), "carried");
}

TEST_F(screenshot_test, labels_sit_in_their_box_by_alignment) {
  const std::pair<platform::text_align, double> rows[] = {{platform::text_align::left, 2},
                                                          {platform::text_align::center, 0},
                                                          {platform::text_align::right, -2}};
  scene& s = load([&](scene& s) {
    scene_object& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    for (auto [align, y] : rows) {
      scene_object& o = canvas.add_child("label");
      o.local.position = {0, y, 0};
      o.label.emplace();
      o.label->text = "Otter";
      o.label->size = 0.5;
      o.label->width = 4;
      o.label->tint = {1, 1, 1, 1};
      o.label->align = align;
    }
  });
  ASSERT_TRUE(platform::save_screenshot(s, shot("labels"), log));
  const picture p(shot("labels"));
  ASSERT_TRUE(p.loaded());
  // The box runs from x -2 to 2 (pixels 78 to 462); the play area behind is dark.
  auto ink = [&](double y) {
    int lo = 540, hi = -1;
    for (int row = py(y + 0.3); row <= py(y - 0.3); ++row)
      for (int x = 0; x < 540; ++x)
        if (rgb c = p.at(x, row); c.r > 200 && c.g > 200 && c.b > 200)
          lo = std::min(lo, x), hi = std::max(hi, x);
    return std::pair{lo, hi};
  };
  const auto [left_lo, left_hi] = ink(2);
  const auto [mid_lo, mid_hi] = ink(0);
  const auto [right_lo, right_hi] = ink(-2);
  ASSERT_GE(left_hi, 0) << "no text drawn";
  EXPECT_LT(left_lo, px(-1.7));
  EXPECT_LT(left_hi, 270);
  EXPECT_GT(right_lo, 270);
  EXPECT_GT(right_hi, px(1.7));
  EXPECT_LE(right_hi, px(2) + 1);
  EXPECT_NEAR((mid_lo + mid_hi) / 2.0, 270, 6);
  EXPECT_NEAR(mid_hi - mid_lo, left_hi - left_lo, 2);  // the same word, only moved
}

TEST_F(screenshot_test, letterbox_bars_hide_what_lies_beyond_the_play_area) {
  scene& s = load([](scene& s) {
    sprite(s, "red", {0, 0, 0}, 2);
    sprite(s, "red", {4, 0, 0}, 2);  // where otters wait before hopping in
  });
  ASSERT_TRUE(platform::save_screenshot(s, shot("wide"), log, 960, 540));
  const picture p(shot("wide"));
  ASSERT_TRUE(p.loaded()) << IMG_GetError();
  ASSERT_EQ(p.width(), 960);
  ASSERT_EQ(p.height(), 540);
  // ppu 54: the play area spans x 328.1 to 631.9.
  const rgb bar = p.at(5, 270);
  EXPECT_NE(bar, red);
  EXPECT_EQ(p.at(955, 10), bar);
  EXPECT_EQ(p.at(480, 270), red);
  EXPECT_EQ(p.at(480 + 4 * 54, 270), bar);
  EXPECT_NE(p.at(330, 10), bar);  // just inside the play area
}

TEST_F(screenshot_test, a_bleed_picture_fills_the_screen_past_the_play_area_and_the_world_shows) {
  scene& s = load([](scene& s) {
    s.bleed_picture = "blue";
    sprite(s, "red", {0, 0, 0}, 2);
    sprite(s, "red", {4, 0, 0}, 2);
  });
  for (auto [w, h] : {std::pair{960, 540}, {390, 844}}) {
    const std::string name = "bleed" + std::to_string(w);
    ASSERT_TRUE(platform::save_screenshot(s, shot(name), log, w, h));
    const picture p(shot(name));
    ASSERT_TRUE(p.loaded()) << IMG_GetError();
    EXPECT_EQ(p.at(2, 2), blue) << w << "x" << h << ": no bar in the corner";
    EXPECT_EQ(p.at(w - 3, h - 3), blue) << w << "x" << h;
    EXPECT_EQ(p.at(w / 2, h / 2), red);
  }
  // On the wide screen the world beyond the play area's edge is drawn over the bleed.
  const picture wide(shot("bleed960"));
  EXPECT_EQ(wide.at(480 + 4 * 54, 270), red);
}

TEST_F(screenshot_test, a_missing_picture_is_logged_once_and_drawn_as_its_own_placeholder) {
  scene& s = load([](scene& s) {
    sprite(s, "kawauso_ken", {-1.2, 0, 0}, 2);
    sprite(s, "kawauso_ken", {-1.2, -3, 0}, 2);
    sprite(s, "fishA", {1.2, 0, 0}, 2);
  });
  log.take_recent();
  ASSERT_TRUE(platform::save_screenshot(s, shot("missing"), log));
  const auto lines = log.take_recent();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "missing picture: kawauso_ken"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "missing picture: fishA"), 1);

  const picture p(shot("missing"));
  ASSERT_TRUE(p.loaded());
  const rgb empty = p.at(270, 900);  // nothing there
  // Near the corner of each box: inside the placeholder's face, clear of its name.
  const rgb ken = p.at(px(-1.2 - 0.8), py(0.8)), fish = p.at(px(1.2 - 0.8), py(0.8));
  EXPECT_NE(ken, empty);
  EXPECT_NE(fish, empty);
  EXPECT_NE(ken, fish);  // different kinds are told apart
  EXPECT_EQ(p.at(px(-1.2 - 0.8), py(-3 + 0.8)), ken);
}

TEST_F(screenshot_test, an_unwritable_file_fails_with_its_name_in_the_log) {
  scene& s = load([](scene& s) { sprite(s, "red", {0, 0, 0}); });
  const fs::path bad = assets.dir() / "no_such_folder" / "x.png";
  log.take_recent();
  EXPECT_FALSE(platform::save_screenshot(s, bad, log));
  const auto lines = log.take_recent();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(bad.string()), std::string::npos) << lines.back();
}

// A scene_renderer drawing into a software surface, read back between frames.
class surface_drawer {
 public:
  explicit surface_drawer(platform::log_sink& log, int w = 540, int h = 960)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        drawer_(std::make_unique<platform::scene_renderer>(renderer_, log)) {}
  ~surface_drawer() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  platform::scene_renderer& drawer() { return *drawer_; }
  void draw(const scene& s) {
    drawer_->draw(s, surface_->w, surface_->h);
    SDL_RenderFlush(renderer_);
  }
  void draw(const scene& s, int w, int h) {
    drawer_->draw(s, w, h);
    SDL_RenderFlush(renderer_);
  }
  void card(std::string_view text) {
    drawer_->draw_card(text, surface_->w, surface_->h);
    SDL_RenderFlush(renderer_);
  }
  rgb at(int x, int y) const {
    const auto* p =
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<platform::scene_renderer> drawer_;
};

TEST_F(screenshot_test, the_bleed_is_drawn_only_where_the_screen_shows_it_and_at_that_size) {
  scene& s = load([](scene& s) {
    s.bleed_picture = "blue";
    sprite(s, "red", {0, 0, 0}, 2);
  });
  // The copies of a settled frame that are not the fitted screen's, and the pixels they cover.
  auto bleed_at = [&](int w, int h, std::size_t fitted) {
    surface_drawer out(log, w, h);
    out.draw(s);  // rasterises every picture first
    std::vector<platform::recorded_copy> copies;
    out.drawer().record_copies(&copies);
    out.draw(s);
    out.drawer().record_copies(nullptr);
    double pixels = 0;
    for (std::size_t i = 0; i + fitted < copies.size(); ++i) pixels += copies[i].w * copies[i].h;
    return std::pair{copies.size() - fitted, pixels};
  };
  const std::size_t fitted = bleed_at(540, 960, 0).first;
  EXPECT_EQ(bleed_at(540, 960, fitted).first, 0u);
  // Two bands, above and below the play area or beside it, each its own size plus a pixel or
  // two, never the whole art at the screen's scale.
  for (auto [w, h, play] : {std::tuple{390, 844, 390.0 * 693}, {768, 1024, 576.0 * 1024}}) {
    const auto [copies, pixels] = bleed_at(w, h, fitted);
    EXPECT_EQ(copies, 2u) << w << "x" << h;
    EXPECT_GT(pixels, w * h - play) << w << "x" << h;
    EXPECT_LT(pixels, w * h - play + 8.0 * (w + h)) << w << "x" << h;
  }
}

TEST_F(screenshot_test, the_card_for_a_phone_held_sideways_covers_the_screen_with_its_words) {
  surface_drawer out(log, 844, 390);
  out.card("Turn your phone upright to play");
  const rgb corner = out.at(3, 3), card = out.at(844 / 2, 390 / 2 - 60);
  EXPECT_NE(corner, card) << "a card on a plain ground";
  EXPECT_EQ(out.at(840, 386), corner) << "nothing of the game shows around it";
  // The words: dark pixels in the card's middle.
  int ink = 0;
  for (int y = 130; y < 260; y += 2)
    for (int x = 200; x < 644; x += 2) {
      const rgb c = out.at(x, y);
      if (c.r + c.g + c.b < card.r + card.g + card.b - 150) ++ink;
    }
  EXPECT_GT(ink, 100);
}

TEST_F(screenshot_test, a_picture_covering_the_play_area_is_all_that_shows_behind_the_nearer_ones) {
  std::ofstream(assets.dir() / "art" / "glass.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
      << "<rect width=\"64\" height=\"64\" fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>";
  scene& s = load([](scene& s) {
    sprite(s, "red", {0, 0, 5}, 1);  // behind the background: never drawn
    sprite(s, "green", {0, 0, 4}).sprite->width = 5.625;
    s.find("green")->sprite->height = 10;
    sprite(s, "yellow", {1, 1, 0});
  });
  surface_drawer out(log);
  out.draw(s);
  EXPECT_EQ(out.at(270, 480), (rgb{0, 255, 0}));  // the red square lies under the background
  EXPECT_EQ(out.at(px(1), py(1)), (rgb{255, 255, 0}));
  EXPECT_EQ(out.at(2, 2), (rgb{0, 255, 0}));

  // A see-through "background" is no cover: the play area's own colour shows through it.
  scene& glass = load([](scene& s) {
    sprite(s, "glass", {0, 0, 4}).sprite->width = 5.625;
    s.find("glass")->sprite->height = 10;
  });
  out.draw(glass);
  const rgb c = out.at(270, 480);
  EXPECT_GT(c.b, 100);
  EXPECT_GT(c.g, 20) << "the fill under the half-transparent picture";
}

TEST_F(screenshot_test, in_the_background_a_picture_not_ready_is_drawn_late_not_as_a_placeholder) {
  scene& s = load([](scene& s) { sprite(s, "red", {0, 0, 0}, 2); });
  surface_drawer out(log);
  out.drawer().set_background_rasterising(true);
  out.draw(s);
  const rgb first = out.at(270, 480);
  EXPECT_NE(first, red);
  // Whatever the first frame showed, it was the empty play area, not a stand-in.
  EXPECT_EQ(first, out.at(270, 900));
  for (int i = 0; i < 200 && out.drawer().pictures_pending() > 0; ++i) {
    SDL_Delay(5);
    out.draw(s);
  }
  out.draw(s);
  EXPECT_EQ(out.at(270, 480), red);

  // At a new output size (a resize) its old raster, scaled, stands in rather than a hole; a size
  // that lasts is rasterised again, one that passes (a tween of scale) is not.
  out.draw(s, 270, 480);
  EXPECT_EQ(out.at(135, 240), red);
  for (int i = 0; i < 4; ++i) out.draw(s, 270 + i, 480);
  EXPECT_EQ(out.drawer().pictures_pending(), 0u);
  EXPECT_EQ(out.drawer().cached_pictures(), 1u);
  bool rasterised_again = false;
  for (int i = 0; i < 40 && !rasterised_again; ++i) {
    out.draw(s, 270, 480);
    rasterised_again = out.drawer().pictures_pending() > 0 || out.drawer().cached_pictures() > 1;
  }
  EXPECT_TRUE(rasterised_again);
  EXPECT_EQ(out.at(135, 240), red);

  // Asked for ahead, a picture is there on the very frame it first appears.
  scene& later = load([](scene& s) { s.make_template(sprite(s, "blue", {0, 0, 0}, 2)); });
  out.drawer().prepare(later, 540, 960);
  for (int i = 0; i < 200 && out.drawer().pictures_pending() > 0; ++i) {
    SDL_Delay(5);
    out.draw(later);
  }
  // Hidden until then, it was held packed, with no texture, and becomes one as it shows.
  EXPECT_EQ(out.drawer().packed_pictures(), 1u);
  later.instantiate(*later.find_template("blue"));
  out.draw(later);
  EXPECT_EQ(out.at(270, 480), blue);
  EXPECT_EQ(out.drawer().packed_pictures(), 0u);
}

TEST_F(screenshot_test, a_label_whose_text_keeps_changing_holds_one_texture) {
  scene& s = load([](scene& s) {
    scene_object& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    canvas.add_child("points").label.emplace("0", 0.5);
    canvas.add_child("title").label.emplace("Otter Glade", 0.5);
    s.find_path("Canvas/title")->local.position = {0, 2, 0};
  });
  surface_drawer out(log);
  scene_object& points = *s.find_path("Canvas/points");
  for (int n = 0; n < 300; ++n) {
    points.label->text = std::to_string(n * 37);
    out.draw(s);
  }
  EXPECT_EQ(out.drawer().cached_texts(), 2u);
}

TEST_F(screenshot_test, a_turn_about_the_vertical_axis_narrows_the_picture_and_shows_its_back) {
  // Red on the left half, blue on the right: the back of the picture is its mirror image.
  std::ofstream(assets.dir() / "art" / "coin.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
      << "<rect x=\"0\" y=\"0\" width=\"32\" height=\"64\" fill=\"#ff0000\"/>"
      << "<rect x=\"32\" y=\"0\" width=\"32\" height=\"64\" fill=\"#0000ff\"/></svg>";
  struct row {
    double parent_y, own_y;
    double half_width;  // of the drawn picture, world units
    bool back;
  };
  const row rows[] = {
      {0, 0, 1, false},   {0, 60, 0.5, false},  {30, 30, 0.5, false}, {0, 90, 0, false},
      {0, 180, 1, true},  {0, 240, 0.5, true},  {0, 720, 1, false},   {0, -60, 0.5, false},
      {0, 270, 0, false}, {0, 300, 0.5, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("turned " + std::to_string(r.parent_y) + " + " + std::to_string(r.own_y));
    scene& s = load([&](scene& s) {
      scene_object& pivot = s.add_root("pivot");
      pivot.local.rotation.y = r.parent_y;
      sprite(pivot.add_child("coin"), "coin", {0, 0, 0}, 2).local.rotation.y = r.own_y;
    });
    ASSERT_TRUE(platform::save_screenshot(s, shot("spin"), log));
    const picture p(shot("spin"));
    ASSERT_TRUE(p.loaded());
    const rgb red_side = r.back ? blue : red, blue_side = r.back ? red : blue;
    if (r.half_width == 0) {
      for (double x : {-0.6, -0.1, 0.1, 0.6}) {
        EXPECT_NE(p.at(px(x), py(0)), red) << x;
        EXPECT_NE(p.at(px(x), py(0)), blue) << x;
      }
      continue;
    }
    EXPECT_EQ(p.at(px(-0.8 * r.half_width), py(0)), red_side);
    EXPECT_EQ(p.at(px(0.8 * r.half_width), py(0)), blue_side);
    EXPECT_EQ(p.at(px(-0.8 * r.half_width), py(0.9)), red_side) << "the full height remains";
    // Just beyond the narrowed edges, the play area shows.
    for (double x : {-r.half_width - 0.1, r.half_width + 0.1}) {
      EXPECT_NE(p.at(px(x), py(0)), red) << x;
      EXPECT_NE(p.at(px(x), py(0)), blue) << x;
    }
  }
}

// ================================================================================================
// Labels in their boxes
// ================================================================================================

platform::label box_label(std::string text, double size, double min_size, double w, double h) {
  platform::label l{std::move(text), size};
  l.min_size = min_size;
  l.width = w;
  l.height = h;
  return l;
}

TEST(label_layout, wraps_to_its_box_and_shrinks_only_down_to_its_minimum) {
  struct row {
    const char* what;
    platform::label l;
    bool fits;
    std::size_t lines;  // at least
    bool shrunk;
  };
  const row rows[] = {
      {"a short word in a wide box", box_label("Otter", 0.4, 0, 4, 0.6), true, 1, false},
      {"English wraps at spaces", box_label("Tap an otter to make it hop", 0.3, 0, 2.4, 2), true, 2,
       false},
      {"Japanese wraps between characters",
       box_label("カワウソがあそびにきたよ。えさをあげてね", 0.3, 0, 2.4, 2), true, 3, false},
      {"line breaks are kept", box_label("一行目\n二行目", 0.3, 0, 4, 1), true, 2, false},
      {"too tall without shrinking", box_label("Tap an otter to make it hop", 0.3, 0, 2.4, 0.5),
       false, 2, false},
      {"shrinks to one line", box_label("Tap an otter to make it hop", 0.3, 0.1, 2.4, 0.5), true, 1,
       true},
      {"not even at its minimum", box_label("Tap an otter to make it hop", 0.3, 0.25, 1, 0.4),
       false, 4, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const platform::label_layout out = platform::layout_label(r.l);
    ASSERT_GT(out.size, 0) << "no font";
    EXPECT_EQ(out.fits, r.fits);
    EXPECT_GE(out.lines.size(), r.lines);
    if (r.fits) {
      EXPECT_LE(out.width, r.l.width + 0.01);
      EXPECT_LE(out.height, r.l.height + 0.01);
    }
    EXPECT_EQ(out.size < r.l.size - 0.005, r.shrunk) << out.size;
    EXPECT_GE(out.size, (r.l.min_size > 0 ? r.l.min_size : r.l.size) - 0.011);
    EXPECT_EQ(platform::label_fits(r.l), r.fits);
  }
}

TEST_F(screenshot_test, a_label_too_wide_for_its_box_wraps_or_shrinks_inside_it) {
  scene& s = load([](scene& s) {
    scene_object& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    scene_object& wrapped = canvas.add_child("wrapped");
    wrapped.local.position = {0, 2, 0};
    wrapped.label = box_label("Tap an otter to make it hop", 0.4, 0, 2, 2);
    wrapped.label->tint = {1, 1, 1, 1};
    scene_object& shrunk = canvas.add_child("shrunk");
    shrunk.local.position = {0, -2, 0};
    shrunk.label = box_label("Tap an otter to make it hop", 0.4, 0.1, 2, 0.5);
    shrunk.label->tint = {1, 1, 1, 1};
  });
  ASSERT_TRUE(platform::save_screenshot(s, shot("boxes"), log));
  const picture p(shot("boxes"));
  ASSERT_TRUE(p.loaded());
  // The ink of each label, as a box in pixels.
  auto ink = [&](double y_top, double y_bottom) {
    int x0 = 540, x1 = -1, y0 = 960, y1 = -1;
    for (int y = py(y_top); y <= py(y_bottom); ++y)
      for (int x = 0; x < 540; ++x)
        if (rgb c = p.at(x, y); c.r > 200 && c.g > 200 && c.b > 200)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    return std::array<int, 4>{x0, x1, y0, y1};
  };
  const auto w = ink(3.5, 0.5);
  ASSERT_GE(w[1], 0) << "nothing drawn";
  EXPECT_GE(w[0], px(-1) - 1);
  EXPECT_LE(w[1], px(1) + 1);
  EXPECT_GT(w[3] - w[2], 96) << "several lines";
  const auto k = ink(-1, -3);
  ASSERT_GE(k[1], 0);
  EXPECT_GE(k[0], px(-1) - 1);
  EXPECT_LE(k[1], px(1) + 1);
  EXPECT_GE(k[2], py(-1.75) - 1);
  EXPECT_LE(k[3], py(-2.25) + 1);
}

TEST_F(screenshot_test, a_label_texture_is_made_again_only_when_what_it_shows_changes) {
  scene& s = load([](scene& s) {
    scene_object& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    canvas.add_child("points").label.emplace("120", 0.5);
  });
  surface_drawer out(log);
  scene_object& points = *s.find_path("Canvas/points");
  auto texture_now = [&] {
    std::vector<platform::recorded_copy> copies;
    out.drawer().record_copies(&copies);
    out.draw(s);
    out.drawer().record_copies(nullptr);
    return copies.empty() ? nullptr : copies.back().texture;
  };
  SDL_Texture* first = texture_now();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(texture_now(), first);
  points.local.position = {0, 1, 0};  // moving it is no change to what it shows
  EXPECT_EQ(texture_now(), first);
  points.label->text = "121";
  SDL_Texture* second = texture_now();
  EXPECT_NE(second, first);
  points.label->size = 0.6;
  EXPECT_NE(texture_now(), second);
}

// A button under the finger draws a little smaller about its centre and darker, caption and all;
// one drawn disabled but still pressable is dimmed like one that cannot be pressed.
TEST_F(screenshot_test, a_pressed_button_draws_smaller_and_darker_and_a_refusing_one_dimmed) {
  scene& s = load([](scene& s) {
    scene_object& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    for (auto [name, x] : {std::pair{"up", -1.5}, {"down", 1.5}, {"refusing", 0.0}}) {
      scene_object& b = canvas.add_child(name);
      b.local.position = {x, name[0] == 'r' ? -3 : 0, 0};
      b.image.emplace();
      b.image->picture = "green";
      b.image->width = 2;
      b.image->height = 2;
      b.button.emplace();
      b.button->width = b.button->height = 2;
      // A child that is part of the control's face shrinks with it.
      scene_object& mark = b.add_child("mark");
      mark.local.position = {0.9, 0.9, 0};
      mark.image.emplace();
      mark.image->picture = "blue";
      mark.image->width = mark.image->height = 0.1;
    }
  });
  s.find_path("Canvas/down")->button->pressed = true;
  s.find_path("Canvas/refusing")->button->looks_disabled = true;
  ASSERT_TRUE(platform::save_screenshot(s, shot("pressed"), log));
  const picture p(shot("pressed"));
  ASSERT_TRUE(p.loaded()) << IMG_GetError();
  EXPECT_EQ(p.at(px(-1.5), py(0)), green);
  const rgb pressed = p.at(px(1.5), py(0));
  EXPECT_EQ(pressed.r, 0);
  EXPECT_LT(pressed.g, 230);
  EXPECT_GT(pressed.g, 150);
  // Its rim and its corner mark move in towards the centre: 6 % of 1 unit is about 6 pixels.
  EXPECT_EQ(p.at(px(-1.5 + 0.97), py(0)), green);
  EXPECT_NE(p.at(px(1.5 + 0.97), py(0)), pressed);
  EXPECT_EQ(p.at(px(-1.5 + 0.9), py(0.9)), blue);
  EXPECT_NE(p.at(px(1.5 + 0.9), py(0.9)), (rgb{0, 0, 204}));
  EXPECT_EQ(p.at(px(1.5 + 0.9 * 0.94), py(0.9 * 0.94)), (rgb{0, 0, 204}));
  const rgb refusing = p.at(px(0), py(-3));
  EXPECT_LT(refusing.g, pressed.g);  // dimmed to 0.6 and part-transparent
}

// ================================================================================================
// Mixer channels
// ================================================================================================

class mixer_test : public ::testing::Test {
 protected:
  mixer_test() {
    log.set_echo_to_stderr(false);
    assets.wav("bgm");
    assets.wav("se_tap");
  }
  temp_assets assets;
  scoped_env driver{"SDL_AUDIODRIVER", "dummy"};
  platform::log_sink log;
};

TEST_F(mixer_test, opens_no_device_until_a_sound_is_asked_for) {
  const int opened = Mix_QuerySpec(nullptr, nullptr, nullptr);
  const Uint32 sdl_audio = SDL_WasInit(SDL_INIT_AUDIO);
  platform::sdl_mixer_audio audio(log);
  platform::audio_source music{"bgm", true, 1};
  // Nothing plays yet, so asking, pausing and stopping have nothing to open a device for.
  EXPECT_FALSE(audio.is_playing(music));
  audio.pause_all();
  audio.resume_all();
  audio.stop(music);
  audio.stop_all();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), opened);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), sdl_audio);

  audio.play(music);
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), opened + 1);
  EXPECT_TRUE(audio.is_playing(music));
  EXPECT_EQ(audio.driver(), "dummy");
}

TEST_F(mixer_test, sources_keep_their_own_channels) {
  platform::sdl_mixer_audio audio(log);
  ASSERT_TRUE(audio.is_open()) << (log.take_recent().empty() ? "" : "see log");
  platform::audio_source music{"bgm", true, 0.5}, voice{"se_tap", false, 1};

  audio.play(music);
  audio.play(voice);
  ASSERT_TRUE(audio.is_playing(music));
  ASSERT_TRUE(audio.is_playing(voice));

  // The voice's sound ends by itself and another source gets its channel: the voice no longer
  // plays, and a late stop of the voice must not silence the newcomer.
  const int voice_channel = voice.channel;
  Mix_HaltChannel(voice_channel);
  platform::audio_source cry{"se_tap", false, 1};
  audio.play(cry);
  ASSERT_EQ(cry.channel, voice_channel);
  EXPECT_FALSE(audio.is_playing(voice));
  audio.stop(voice);
  EXPECT_TRUE(audio.is_playing(cry));
  EXPECT_TRUE(audio.is_playing(music));

  // A clip played once goes over the music, not instead of it, and belongs to no source. The
  // looping music streams apart from the channels.
  audio.play_once(music, "se_tap");
  EXPECT_TRUE(audio.is_playing(music));
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

  audio.stop(music);
  EXPECT_FALSE(audio.is_playing(music));
  EXPECT_EQ(music.channel, -1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(mixer_test, a_second_looping_source_takes_the_music_over) {
  assets.wav("bgm_night");
  platform::sdl_mixer_audio audio(log);
  ASSERT_TRUE(audio.is_open());
  platform::audio_source day{"bgm", true, 1}, night{"bgm_night", true, 0.25};

  audio.play(day);
  audio.play(night);
  EXPECT_TRUE(audio.is_playing(night));
  EXPECT_FALSE(audio.is_playing(day));
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  // The source that lost the music stops late; the winner plays on.
  audio.stop(day);
  EXPECT_TRUE(audio.is_playing(night));
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  // And the music comes back to the first one when it plays again.
  audio.play(day);
  EXPECT_TRUE(audio.is_playing(day));
  EXPECT_FALSE(audio.is_playing(night));
  audio.stop(night);
  EXPECT_TRUE(audio.is_playing(day));
  audio.stop(day);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(mixer_test, a_missing_clip_is_logged_once_and_plays_nothing) {
  platform::sdl_mixer_audio audio(log);
  ASSERT_TRUE(audio.is_open());
  log.take_recent();
  platform::audio_source src{"no_such_clip", false, 1}, loop{"no_such_clip", true, 1};
  audio.play(src);
  audio.play(src);
  audio.play(loop);
  audio.preload("no_such_clip");
  audio.play_once(src, "no_such_clip");
  EXPECT_FALSE(audio.is_playing(src));
  EXPECT_FALSE(audio.is_playing(loop));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  const auto lines = log.take_recent();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "missing sound: no_such_clip"), 1);
}

TEST_F(mixer_test, pause_holds_the_music_and_every_channel_and_resume_lets_them_go_on) {
  platform::sdl_mixer_audio audio(log);
  ASSERT_TRUE(audio.is_open());
  platform::audio_source music{"bgm", true, 1}, voice{"se_tap", false, 1};
  audio.play(music);
  audio.play(voice);
  audio.pause_all();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_EQ(Mix_Paused(voice.channel), 1);
  EXPECT_TRUE(audio.is_playing(music));  // paused, not stopped
  EXPECT_TRUE(audio.is_playing(voice));
  audio.resume_all();
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_Paused(voice.channel), 0);
}

TEST_F(mixer_test, stop_all_silences_the_music_and_the_channels) {
  platform::sdl_mixer_audio audio(log);
  ASSERT_TRUE(audio.is_open());
  platform::audio_source music{"bgm", true, 1}, voice{"se_tap", false, 1};
  audio.play(music);
  audio.play(voice);
  audio.stop_all();
  EXPECT_FALSE(audio.is_playing(music));
  EXPECT_FALSE(audio.is_playing(voice));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
