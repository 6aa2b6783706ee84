// The windowed game over the store of a full clearing, for the benchmarks that need a real window.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "clearing.h"
#include "game_app.h"
#include "platform/audio/audio_sdl.h"
#include "platform/core/log.h"
#include "platform/display/window.h"
#include "platform/storage/store.h"

namespace bench {

// The full clearing's store in a data folder, then the game in a window over it, on a clock held
// at the store's moment so the clearing stays as full as it was saved.
// The headless game's data folder once the full clearing has been saved in it.
inline void full_clearing_store(game_run& g) {
  g.run(full_clearing_script());
  g.run("run 2\nquit");
}

inline fs::path copy_of(const fs::path& dir) {
  fs::path keep = dir.string() + "-window";
  fs::remove_all(keep);
  fs::copy(dir, keep, fs::copy_options::recursive);
  return keep;
}

struct windowed_game {
  fs::path dir;
  platform::log_sink log;
  platform::manual_utc_clock clock;
  std::unique_ptr<platform::key_value_store> store;
  std::unique_ptr<platform::sdl_mixer_audio> audio;
  std::unique_ptr<app::game_app> game;
  std::unique_ptr<platform::window_host> window;

  windowed_game() : windowed_game(fs::path{}) {}
  // Over a copy of the data folder `from` (made as full_clearing_store makes it), or a new one.
  explicit windowed_game(const fs::path& from) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (from.empty()) {
      game_run g;
      full_clearing_store(g);
      dir = copy_of(g.dir);
    } else {
      dir = copy_of(from);
    }
    log.set_echo_to_stderr(false);
    clock.set(platform::make_utc(2026, 1, 1, 12));
    store = platform::key_value_store::open(app::store_file(dir), log);
    audio = std::make_unique<platform::sdl_mixer_audio>(log);
    game = std::make_unique<app::game_app>(clock, *store, log, *audio, dir, "English");
    window = std::make_unique<platform::window_host>(game->engine(), log);
  }
  ~windowed_game() {
    window.reset();
    game.reset();
    audio.reset();
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  SDL_Window* sdl_window() const {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
  // Frames with the loop's own sleeping, for `seconds` of wall time.
  void run_for(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && window->frame()) window->wait_for_next_frame();
  }
};

}  // namespace bench
