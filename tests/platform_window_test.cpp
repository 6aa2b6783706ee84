// The game in a real window (SDL's offscreen video driver, so it runs anywhere): mouse clicks
// reach the title button through the letterbox mapping, and the app background events pause it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "game_app.h"
#include "platform/display/render.h"
#include "platform/core/scene.h"
#include "platform/display/window.h"
#include "support/scenario.h"

namespace {

// A whole game on a fresh data folder, as the window loop runs it, on SDL's offscreen video.
struct windowed_game {
  windowed_game() { log.set_echo_to_stderr(false); }
  bool offscreen = setenv("SDL_VIDEODRIVER", "offscreen", 1) == 0;
  testing_support::temp_dir dir;
  platform::log_sink log;
  platform::manual_utc_clock clock;
  std::unique_ptr<platform::key_value_store> store =
      platform::key_value_store::open(app::store_file(dir.path()), log);
  platform::recording_audio audio;
  app::game_app game{clock, *store, log, audio, dir.path(), "English"};
};

void push_mouse(Uint32 type, Uint32 window_id, int x, int y) {
  SDL_Event ev{};
  ev.type = type;
  ev.button.windowID = window_id;
  ev.button.which = 0;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.button.x = x;
  ev.button.y = y;
  SDL_PushEvent(&ev);
}

void push(Uint32 type) {
  SDL_Event ev{};
  ev.type = type;
  SDL_PushEvent(&ev);
}

TEST(window, a_click_on_the_title_button_enters_the_clearing_and_background_events_pause) {
  windowed_game running;
  auto& log = running.log;
  auto& game = running.game;
  game.engine().strict = true;
  platform::window_host window(game.engine(), log);
  {
#ifdef __SANITIZE_ADDRESS__
    // The system libraries SDL's video start loads keep a few allocations for good.
    __lsan::ScopedDisabler not_ours;
#endif
    ASSERT_TRUE(window.open());
    ASSERT_TRUE(window.frame());  // the first drawing loads the rest
  }
  game.start();

  SDL_Window* w = nullptr;
  for (Uint32 id = 1; id < 16 && !w; ++id) w = SDL_GetWindowFromID(id);
  ASSERT_NE(w, nullptr);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  EXPECT_GT(wh, ww) << "a portrait window";
  const auto box = platform::letterbox::fit(ww, wh);
  const platform::scene_object* button = game.engine().current_scene()->find_path("Canvas/title");
  ASSERT_NE(button, nullptr);
  const int bx = static_cast<int>(box.to_pixel_x(button->world_position().x));
  const int by = static_cast<int>(box.to_pixel_y(button->world_position().y));

  // The button wakes one second of real frame time after the first frame.
  const Uint64 start = SDL_GetTicks64();
  while (SDL_GetTicks64() - start < 1300) {
    ASSERT_TRUE(window.frame());
    window.wait_for_next_frame();
  }
  push_mouse(SDL_MOUSEBUTTONDOWN, SDL_GetWindowID(w), bx, by);
  push_mouse(SDL_MOUSEBUTTONUP, SDL_GetWindowID(w), bx, by);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());
  ASSERT_NE(game.engine().current_scene(), nullptr);
  EXPECT_EQ(game.engine().current_scene()->name(), "main");

  push(SDL_APP_WILLENTERBACKGROUND);
  window.frame();
  EXPECT_TRUE(game.engine().app_paused());
  push(SDL_APP_DIDENTERFOREGROUND);
  window.frame();
  EXPECT_FALSE(game.engine().app_paused());

  // Resized to any shape, the game fills the window, whose edges are the safe edges, and plays on.
  EXPECT_EQ(game.engine().screen().width * wh, game.engine().screen().height * ww);
  SDL_SetWindowSize(w, 900, 500);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.frame());
  const platform::screen_shape& shape = game.engine().screen();
  EXPECT_GT(shape.width, shape.height) << "the engine was told of the new shape";
  EXPECT_EQ(shape.inset_top + shape.inset_right + shape.inset_bottom + shape.inset_left, 0);
  EXPECT_FALSE(game.engine().app_paused()) << "only a phone held sideways waits";
}

// While the title waits for its button, the clearing's pictures are rasterised at the window's
// size on the worker: entering the clearing then finds every picture it draws ready.
TEST(window,
     the_clearing_is_rasterised_while_the_title_shows_and_drawn_whole_from_its_first_frame) {
  windowed_game running;
  auto& log = running.log;
  auto& game = running.game;
  platform::window_host window(game.engine(), log);
  {
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler not_ours;
#endif
    ASSERT_TRUE(window.open());
    game.start();
    ASSERT_TRUE(window.frame());
  }
  EXPECT_EQ(window.drawer()->pictures_left_out(), 0u) << "the first frame showed part of the title";
  EXPECT_GT(window.drawer()->cached_pictures(), 0u);
  EXPECT_EQ(window.drawer()->pictures_pending(), 0u)
      << "a picture the title does not show was asked for before its first frame";
  ASSERT_TRUE(window.frame());  // the frame after the first asks for the rest
  EXPECT_GT(window.drawer()->pictures_pending(), 0u) << "the clearing's pictures were asked for";
  for (int i = 0; i < 1000 && window.drawer()->pictures_pending() > 0; ++i) {
    ASSERT_TRUE(window.frame());
    SDL_Delay(5);
  }
  ASSERT_EQ(window.drawer()->pictures_pending(), 0u);
  const std::size_t held = window.drawer()->cached_pictures();

  game.engine().load_scene("main");
  ASSERT_TRUE(window.frame());
  EXPECT_EQ(window.drawer()->pictures_pending(), 0u) << "a picture of the clearing was missed";
  // Nothing made anew on entry, and the title's own pictures gone with it.
  EXPECT_LT(window.drawer()->cached_pictures(), held) << "the title's pictures outlived it";

  // The battery saver caps whatever rate the scene asks for.
  EXPECT_EQ(window.frames_per_second(), 60);
  game.engine().frame_rate_cap = 30;
  EXPECT_EQ(window.frames_per_second(), 30);
}

}  // namespace
