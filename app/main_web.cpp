// otterglade in a browser page: the window host on the page's animation frames, progress in the
// page's IndexedDB-backed folder /data, which the page mounts and loads before main() runs.
#include <filesystem>

#include "game_app.h"
#include "platform/audio_sdl.h"
#include "platform/locale.h"
#include "platform/window.h"

int main() {
  // The browser takes over the frame loop and main() never returns: everything the frames use
  // must outlive this call, hence static.
  static const std::filesystem::path data_dir = "/data";
  static platform::log_sink log;
  static platform::system_utc_clock clock;
  static auto store = platform::key_value_store::open(app::store_file(data_dir), log);
  static platform::sdl_mixer_audio audio(log);
  static app::game_app game(clock, *store, log, audio, data_dir,
                            platform::system_language_name());
  static platform::window_host window(game.engine(), log);
  window.title = "Otter Glade";
  if (!window.open()) return 1;
  game.start();
  return window.run();
}
