// One run of the game: the services a device gives it (clock, store, log, audio, advertising,
// sharing) and the engine with both scenes registered. Window mode and the headless runner each
// own one; with no advertising or sharing given, the engine's recording ones serve.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/store.h"

namespace app {

// The store's file inside the data folder.
std::filesystem::path store_file(const std::filesystem::path& data_dir);
// $XDG_DATA_HOME/otterglade, else ~/.local/share/otterglade, else ./otterglade-data.
std::filesystem::path default_data_dir();

class game_app {
 public:
  game_app(const platform::utc_clock& clock, platform::key_value_store& store,
           platform::log_sink& log, platform::audio_backend& audio,
           const std::filesystem::path& data_dir, std::string system_language,
           platform::advertising* ads = nullptr, platform::sharing* share = nullptr);

  platform::engine& engine() { return engine_; }

  // As a device starts the app: on the title scene. `scene` may name another scene to enter.
  void start(const std::string& scene = "title");

 private:
  platform::engine engine_;
};

}  // namespace app
