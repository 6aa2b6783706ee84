// Assembles the engine and the game's scenes.
#include "game_app.h"

#include <cstdlib>

#include "scenes/scenes.h"

namespace app {

// Works out where progress is kept and wires the device's services into an engine. Constructing a
// game_app registers the scenes but enters none; the caller does that with start(), which leaves
// time to set up the engine in between.
std::filesystem::path store_file(const std::filesystem::path& data_dir) {
  return data_dir / "store.db";
}

std::filesystem::path default_data_dir() {
  // A variable that is set but empty counts as unset; otherwise the path would come out relative
  // to the current folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "otterglade";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "otterglade";
  return std::filesystem::current_path() / "otterglade-data";
}

game_app::game_app(const platform::utc_clock& clock, platform::key_value_store& store,
                   platform::log_sink& log, platform::audio_backend& audio,
                   const std::filesystem::path& data_dir, std::string system_language,
                   platform::advertising* ads, platform::sharing* share)
    : engine_(platform::engine_services{clock, store, log, audio, data_dir, ads, share}) {
  engine_.system_language = std::move(system_language);
  scenes::register_scenes(engine_);
}

void game_app::start(const std::string& scene) {
  engine_.load_scene(scene);
}

}  // namespace app
