// The house backend's views: a banner is one texture, composed once per creative and size and
// copied each frame after; the show covers the play area and offers its close control only after
// five seconds; the share sheet speaks the words the game gave it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/service_events.h"
#include "platform/service_views/ad_view.h"
#include "platform/service_views/house_view.h"
#include "platform/service_views/share_sheet_view.h"
#include "platform/service_views/sharing_sdl.h"
#include "platform/services/advertising_house.h"

namespace {

// A software renderer drawing into an ARGB surface in memory, so a test can draw a frame and then
// read its pixels directly. The members are initialised in the order they are declared, and the
// renderer is made from the surface, so surface has to stay above r.
struct canvas {
  static constexpr int w = 540, h = 960;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  // The order matters: the house textures belong to the renderer and are released while it still
  // exists, and the renderer draws into the surface, so the surface goes last.
  ~canvas() {
    platform::release_house_textures(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  void clear() {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  Uint32 at(int x, int y) const {
    // The pitch is the row length in bytes and may include padding. Divided by four it gives the
    // row length in pixels, which is the right step from one row to the next even where it is more
    // than w. Nothing checks the range, so x and y must lie on the canvas.
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
  // Pixels of the row band [y0, y1) that are not the cleared black.
  int drawn(int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < w; ++x) n += (at(x, y) & 0xffffff) != 0;
    return n;
  }
  // Where a picture for the documentation is asked for (OG_SHOTS_DIR), the frame as drawn.
  void keep_as(const char* name) const {
    if (const char* dir = std::getenv("OG_SHOTS_DIR"))
      IMG_SavePNG(surface, (std::string(dir) + "/" + name).c_str());
  }
};

// Two banners, so that rotation has somewhere to go. The headline changes only the first of them,
// so content with a new headline leaves the second creative as it was.
platform::house_content content(const char* headline) {
  platform::house_content c;
  c.banners = {{"otter_ken_touch", headline, "It hops away and pays you points."},
               {"heart", "Your books are 12% full", "Meet more friends to fill every page."}};
  c.show = {{"otter_ken", "otter_maegami"}, "The otter show", "Close", "Close in"};
  return c;
}

// A house backend on a clock the test sets by hand. The lambda reads now through this, so the
// object must stay where it was built; ads takes log, so log is declared before it.
struct shown_house {
  platform::log_sink log;
  double now = 0;
  platform::house_advertising ads{log, [this] { return now; }};
  std::shared_ptr<platform::service_events> events = std::make_shared<platform::service_events>();
  shown_house() {
    log.set_echo_to_stderr(false);
    ads.connect(events);
  }
  // Hands out the queued events, accepting whatever owner they have. Handlers such as closed run
  // in here, so a test has to call it before checking their effect.
  void deliver() {
    events->deliver([](const platform::service_owner&) { return true; });
  }
};

TEST(house_view, a_banner_is_composed_once_and_again_only_when_its_content_changes) {
  shown_house h;
  h.ads.set_house_content(content("Tip: tap an otter"));
  h.ads.show_top_banner("unit");
  canvas c;
  // The count belongs to the whole program and not to this test, so the checks below compare
  // differences from this starting value.
  const long before = platform::house_textures_composed();
  for (int frame = 0; frame < 30; ++frame) {
    c.clear();
    platform::draw_ad_layer(c.r, h.ads, canvas::w, canvas::h);
  }
  EXPECT_EQ(platform::house_textures_composed() - before, 1) << "thirty frames, one texture";
  // The band is 50 units high on a screen 360 units wide: 50 * 540 / 360 = 75 pixels. Multiplying
  // first matters, since 50 / 360 would be zero in whole numbers.
  const int band = 50 * canvas::w / 360;
  EXPECT_GT(c.drawn(0, band), canvas::w * band / 2) << "the banner fills its band";
  EXPECT_EQ(c.drawn(band + 4, canvas::h), 0) << "and nothing else";
  c.keep_as("house_banner_en.png");

  // A fresh object with equal words. The count must stay at one, so a texture is matched by what
  // the content says and not by when it was set.
  h.ads.set_house_content(content("Tip: tap an otter"));
  c.clear();
  platform::draw_ad_layer(c.r, h.ads, canvas::w, canvas::h);
  EXPECT_EQ(platform::house_textures_composed() - before, 1) << "the same content again";

  h.ads.set_house_content(content("ヒント:カワウソをタッチ"));
  c.clear();
  platform::draw_ad_layer(c.r, h.ads, canvas::w, canvas::h);
  EXPECT_EQ(platform::house_textures_composed() - before, 2) << "new words, a new texture";
  EXPECT_LE(platform::house_textures_held(), 1) << "the old one is let go";

  // The first step turns to the second creative and composes it, which is the third texture. The
  // second step returns to the first creative, whose texture is still held, so the count does not
  // move.
  h.now += platform::house_advertising::rotate_every;
  c.clear();
  platform::draw_ad_layer(c.r, h.ads, canvas::w, canvas::h);
  h.now += platform::house_advertising::rotate_every;
  c.clear();
  platform::draw_ad_layer(c.r, h.ads, canvas::w, canvas::h);
  EXPECT_EQ(platform::house_textures_composed() - before, 3)
      << "rotation composes each creative once and comes back to the first";

  // The old banner's textures are counted only after the next draw. The one left then is that of
  // the new banner, which has its own size and position.
  h.ads.destroy_banner(h.ads.screen().banners.at(0).id);
  h.ads.show_banner("unit", {200, 200}, {80, 280});
  c.clear();
  platform::draw_ad_layer(c.r, h.ads, canvas::w, canvas::h);
  EXPECT_EQ(platform::house_textures_held(), 1) << "a banner taken off lets its textures go";
}

TEST(house_view, the_show_takes_every_touch_and_closes_only_from_its_control_after_five_seconds) {
  shown_house h;
  h.ads.set_house_content(content("Tip"));
  bool closed = false;
  platform::rewarded_ad_handlers handlers;
  // The handlers are moved into load_rewarded below, so they must be filled in before that call.
  handlers.closed = [&] { closed = true; };
  const platform::ad_id video = h.ads.load_rewarded("unit", std::move(handlers), {});
  h.deliver();
  h.ads.show_rewarded(video);
  canvas c;
  const SDL_FRect area{0, 0, canvas::w, canvas::h};
  const SDL_FRect close = platform::house_show_close_rect(area);
  // The centre of the close control, worked out from the same play area that the layer is given,
  // so that the touches below surely hit it.
  const double cx = close.x + close.w / 2, cy = close.y + close.h / 2;
  EXPECT_GE(close.w, 61.0f) << "a finger's width at 540 x 960";
  // The show began at 0, so 3 is inside the five seconds and 5.5 is past them. The early touch
  // still returns true: the show takes it, though nothing closes.
  h.now = 3;
  EXPECT_TRUE(platform::ad_layer_pointer(h.ads, cx, cy, canvas::w, canvas::h, true));
  h.deliver();
  EXPECT_FALSE(closed) << "no close control yet";
  h.now = 5.5;
  c.clear();
  platform::draw_ad_layer(c.r, h.ads, canvas::w, canvas::h);
  // Nine tenths of 540 * 960 is 466560 pixels that must differ from black.
  EXPECT_GT(c.drawn(0, canvas::h), canvas::w * canvas::h * 9 / 10) << "the stage covers the game";
  c.keep_as("otter_show_en.png");
  EXPECT_TRUE(platform::ad_layer_pointer(h.ads, 20, 900, canvas::w, canvas::h, true));
  h.deliver();
  EXPECT_FALSE(closed) << "a touch elsewhere is the show's and closes nothing";
  EXPECT_TRUE(platform::ad_layer_pointer(h.ads, cx, cy, canvas::w, canvas::h, true));
  h.deliver();
  EXPECT_TRUE(closed);
  // With the show gone the same touch returns false, which leaves it to the game.
  EXPECT_FALSE(platform::ad_layer_pointer(h.ads, cx, cy, canvas::w, canvas::h, true))
      << "gone with the show";
}

TEST(share_sheet, shows_the_words_the_game_gave_it) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  canvas c;
  // Draws the sheet with the given words and returns one row of its pixels. The picture, text and
  // link are the same in each call and the canvas is cleared first, so a difference between two
  // rows comes from the words.
  const auto band = [&](const platform::sharing::sheet_words& words) {
    platform::sdl_sharing share(log);
    share.set_sheet_words(words);
    share.share_picture(std::string(OG_TEST_DIR) + "/../docs/screenshots/busy_clearing.png",
                        "#ポルミナ", "https://maker.example/");
    EXPECT_EQ(share.open_sheet().words.copy, words.copy);
    c.clear();
    platform::draw_share_sheet(c.r, share, log, canvas::w, canvas::h);
    // The buttons' row: their faces and captions.
    std::vector<Uint32> row;
    // 0.771 * 960 is 740.16, so this reads row 740.
    for (int x = 0; x < canvas::w; ++x) row.push_back(c.at(x, static_cast<int>(0.771 * canvas::h)));
    return row;
  };
  // Empty braces leave the words at their defaults, which this test takes as the English ones.
  const auto english = band({});
  const auto japanese = band({"ひろばを シェア", "コピー", "フォルダをひらく", "とじる"});
  c.keep_as("share_sheet_ja.png");
  EXPECT_NE(english, japanese) << "the captions differ with the words given";
}

}  // namespace
