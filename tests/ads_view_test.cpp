// The advertising layer drawn over the game: placeholders where the banners are, the video view
// over everything, and its close control taking the finger.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/services/ad_network_sim.h"
#include "platform/service_views/ad_view.h"
#include "platform/core/log.h"
#include "platform/service_views/share_sheet_view.h"
#include "platform/service_views/sharing_sdl.h"

namespace {

// Draws the advertising layer and the share sheet on an off-screen surface, then checks single
// pixels and whether each overlay takes the finger. canvas holds a software renderer over a 360 by
// 640 surface, so no window is needed. Drawing and pointer calls are given the same network or
// sharing object and the same size, which keeps what is seen and what is touched in step.
// Callbacks from the simulated network pass through service_events, so the tests call deliver
// before they rely on one having run.
struct canvas {
  static constexpr int w = 360, h = 640;  // one pixel per density-independent unit
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  // The renderer draws into the surface, so it has to go first.
  ~canvas() {
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  void clear() {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  // pitch counts bytes and may include padding, so it is divided by the 4 bytes of a pixel to step
  // between rows. With a pitch of 1440, the point 5,300 is element 300 * 360 + 5 = 108005.
  Uint32 at(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
};

TEST(ad_layer, banners_are_drawn_where_the_service_put_them_and_nowhere_else) {
  platform::log_sink log;
  platform::simulated_ad_network net(log, platform::simulated_ad_network::time_kind::virtual_);
  canvas c;
  c.clear();
  net.show_top_banner("unit");
  // Size first, then position: the rectangle covers x 80 to 279 and y 280 to 479, so 85,285 is
  // just inside and 75,300 just outside.
  const platform::ad_id box = net.show_banner("unit", {200, 200}, {80, 280});
  platform::draw_ad_layer(c.r, net, canvas::w, canvas::h);
  // Read after drawing, from a point left of the rectangle and far below the top banner, so it
  // also serves as the untouched background colour.
  const Uint32 black = c.at(5, 300);
  EXPECT_NE(c.at(180, 2), black) << "the top banner, across the top";
  EXPECT_NE(c.at(85, 285), black) << "the rectangle's corner at 80,280";
  EXPECT_EQ(c.at(180, 200), black) << "between them the game shows through";
  EXPECT_EQ(c.at(75, 300), black);
  net.destroy_banner(box);
  c.clear();
  platform::draw_ad_layer(c.r, net, canvas::w, canvas::h);
  EXPECT_EQ(c.at(85, 285), black) << "a destroyed banner is gone";
}

TEST(ad_layer, the_video_covers_the_screen_and_only_its_close_control_closes_it) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::simulated_ad_network net(log, platform::simulated_ad_network::time_kind::virtual_);
  net.force_network(true);
  auto events = std::make_shared<platform::service_events>();
  net.connect(events);
  bool closed = false;
  platform::rewarded_ad_handlers h;
  h.closed = [&] { closed = true; };
  const platform::ad_id ad = net.load_rewarded("unit", std::move(h), {});
  // Time is virtual here, so the load moves on only when the test advances it; the predicate given
  // to deliver then accepts every owner.
  net.advance(5);
  events->deliver([](const platform::service_owner&) { return true; });
  net.show_rewarded(ad);
  ASSERT_EQ(net.screen().video, ad);

  canvas c;
  c.clear();
  // Unlike in the banner test, the background has to be read before drawing, because the video
  // leaves no pixel uncovered.
  const Uint32 black = c.at(10, 600);
  platform::draw_ad_layer(c.r, net, canvas::w, canvas::h);
  EXPECT_NE(c.at(10, 600), black) << "drawn";
  EXPECT_EQ(c.at(10, 600), c.at(350, 630)) << "the whole play area is the video's";

  EXPECT_TRUE(platform::ad_layer_pointer(net, 180, 320, canvas::w, canvas::h, true))
      << "a tap on the video is the video's, not the game's";
  EXPECT_EQ(net.screen().video, ad);
  // The point is 35 units in from the right edge and 35 down from the top.
  EXPECT_TRUE(platform::ad_layer_pointer(net, 325, 35, canvas::w, canvas::h, true));
  EXPECT_EQ(net.screen().video, 0u) << "the close control, top right";
  events->deliver([](const platform::service_owner&) { return true; });
  EXPECT_TRUE(closed);
  EXPECT_FALSE(platform::ad_layer_pointer(net, 180, 320, canvas::w, canvas::h, true))
      << "with no video the game has the finger again";
  net.disconnect(events.get());
}

}  // namespace

namespace {

TEST(share_sheet, opens_with_the_share_draws_over_the_game_and_closes_from_its_control) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::sdl_sharing share(log);
  EXPECT_FALSE(share.open_sheet().open);
  // The path names no real picture, so the sheet must open and draw without one.
  share.share_picture("/nonexistent/image.png", "#Polmina", "https://maker.example/");
  const auto sheet = share.open_sheet();
  ASSERT_TRUE(sheet.open);
  EXPECT_EQ(sheet.text, "#Polmina");
  EXPECT_EQ(sheet.link, "https://maker.example/");

  canvas c;
  c.clear();
  const Uint32 black = c.at(180, 320);
  platform::draw_share_sheet(c.r, share, log, canvas::w, canvas::h);
  EXPECT_NE(c.at(180, 320), black) << "the sheet's panel";
  EXPECT_TRUE(platform::share_sheet_pointer(share, 5, 5, canvas::w, canvas::h, true))
      << "the game gets no finger while the sheet is open";
  EXPECT_TRUE(share.open_sheet().open);
  // "Close", the third action along the bottom of the panel.
  EXPECT_TRUE(platform::share_sheet_pointer(share, 0.73 * canvas::w, 0.785 * canvas::h, canvas::w,
                                            canvas::h, true));
  // The tap above fell at 0.73 * 360 and 0.785 * 640, about 263,502; a change to the panel's
  // layout has to move these fractions too.
  EXPECT_FALSE(share.open_sheet().open);
  EXPECT_FALSE(platform::share_sheet_pointer(share, 5, 5, canvas::w, canvas::h, true));
}

TEST(share_sheet, the_desktop_opens_only_https_addresses) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::sdl_sharing share(log);
  // take_recent empties the log, so each pass counts its own line alone. Plain http is refused
  // just like the other schemes.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "http://example.org"}) {
    share.open_address(bad);
    const auto lines = log.take_recent();
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_EQ(lines[0], "open: refused an address that is not https") << bad;
  }
}

}  // namespace
