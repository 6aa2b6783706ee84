// Test helper: a headless game in a fresh data folder, driven by scenario commands, as the
// runner of the command line drives it.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "scenario_runner.h"

namespace testing_support {

// A fresh, empty folder under the system temp folder, removed when the object goes.
class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game binary run headless on a script argument (a file, or anything a test passes), with
// every line it printed on stdout and stderr and its exit status.
struct run_outcome {
  int status;
  std::string printed;
};
run_outcome run_headless_binary(const std::string& script_arg, const std::filesystem::path& data,
                                const std::string& more_args = {});

// Calls f on every object with a label below `o`, with its path from there ("setting_wind/BGM").
void each_label(platform::scene_object& o, const std::string& path,
                const std::function<void(platform::scene_object&, const std::string&)>& f);

class scenario {
 public:
  scenario();
  // Runs the lines (one command each, as in a script); throws on a bad line.
  // Returns what the commands printed.
  std::string run(std::string_view lines);
  // Lines printed by the commands that start with `prefix`, prefix removed.
  std::vector<std::string> lines_with(std::string_view lines, std::string_view prefix);

  app::scenario_runner& runner() { return runner_; }
  platform::engine& engine();
  platform::scene& scene();

  // The little steps the tests take between script lines.
  void frames(int n);
  // An integer of the running game's store.
  int read(std::string_view key, int absent = 0);
  // Whether the object at `path` is shown, ancestors included; false when there is none.
  bool shown(std::string_view path);
  // A copy of the named template at `at`; throws without one.
  platform::scene_object& spawn(std::string_view templ, platform::vec3 at);
  // The sound requests since the last call.
  std::vector<std::string> take_audio();
  const std::filesystem::path& data_dir() const { return dir_.path(); }

 private:
  temp_dir dir_;
  std::ostringstream out_, err_;
  app::scenario_runner runner_;
};

}  // namespace testing_support
