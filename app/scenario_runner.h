// The headless scenario runner: drives the game from a script of one command per line, on a
// virtual UTC clock and virtual frame times, with no window and no sound device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game_app.h"
#include "state/progress_transfer.h"
#include "platform/services/ad_network_sim.h"
#include "platform/services/advertising_house.h"
#include "platform/services/sharing.h"

namespace app {

class scenario_runner {
 public:
  scenario_runner(std::filesystem::path data_dir, std::ostream& out, std::ostream& err);
  ~scenario_runner();

  // Runs every line. 0 when all ran; 2 at the first bad line (named with its number on `err`).
  int run(std::istream& script);
  // One command. Throws script_error for a bad line.
  void execute(std::string_view line);

  struct script_error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // For tests that look inside.
  platform::engine* engine() { return app_ ? &app_->engine() : nullptr; }
  platform::key_value_store& store();
  platform::manual_utc_clock& clock() { return clock_; }
  platform::recording_audio& audio() { return audio_; }
  platform::simulated_ad_network& ads() { return ads_; }
  platform::recording_sharing& share() { return share_; }

  // World units between two finger samples of a drag: close enough that the hit test meets every
  // object on the way.
  static constexpr double drag_step = 0.05;

 private:
  struct command;
  static const std::vector<command>& commands();
  void dump(std::string_view what, std::string_view rest);
  // A finger goes down at (x1, y1), moves to (x2, y2) over `seconds` of frames, and lifts.
  void drag(double x1, double y1, double x2, double y2, double seconds);
  void start(const std::string& scene);
  // Loads checked progress as the game's own load does; a running game starts its clearing afresh
  // on the loaded keys.
  void load_progress(std::variant<game::transfer::checked_progress, game::transfer::refused> checked,
                     bool with_settings);
  void quit();
  void frames(long count, double dt);
  // One frame of `dt` seconds: the clock and the ad network move, the engine steps, and a screen
  // capture asked for is written from the frame as drawn.
  void frame(double dt);
  platform::engine& running();
  platform::scene_object& object_at(std::string_view name_or_path);

  std::filesystem::path data_dir_;
  std::ostream& out_;
  std::ostream& err_;
  platform::manual_utc_clock clock_;
  platform::log_sink log_;
  platform::recording_audio audio_;
  // On virtual time, moved by the frames; the network is reachable until a script says not.
  platform::simulated_ad_network ads_{log_, platform::simulated_ad_network::time_kind::virtual_};
  // The house backend, on the frames' time, for runs that ask for it ("ads backend house") before
  // the app starts.
  double house_seconds_ = 0;
  platform::house_advertising house_{log_, [this] { return house_seconds_; }};
  bool house_chosen_ = false;
  platform::advertising& chosen_ads() {
    return house_chosen_ ? static_cast<platform::advertising&>(house_) : ads_;
  }
  platform::recording_sharing share_;
  std::unique_ptr<platform::key_value_store> store_;
  std::unique_ptr<game_app> app_;
  std::string language_ = "English";
  std::optional<std::uint64_t> seed_;
  platform::screen_shape screen_;  // the screen scripts lay out and take screenshots for
};

// JSON text of a string (quoted, escaped).
std::string json_string(std::string_view s);

}  // namespace app
