// The full clearing the benchmarks measure: a headless game in its own data folder, and the store
// of a clearing at its busiest.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "scenario_runner.h"
#include "state/keys.h"
#include "state/kinds.h"

namespace bench {

namespace fs = std::filesystem;

inline constexpr double frame_seconds = 1.0 / 60.0;

// A headless game in its own data folder.
struct game_run {
  fs::path dir;
  std::ostringstream out, err;
  std::unique_ptr<app::scenario_runner> runner;

  game_run() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("otterglade-bench-" + std::to_string(rd()));
    runner = std::make_unique<app::scenario_runner>(dir, out, err);
  }
  ~game_run() {
    runner.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void run(const std::string& lines) {
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) runner->execute(line);
  }
  platform::engine& engine() { return *runner->engine(); }
  platform::scene& scene() { return *engine().current_scene(); }
  void frame() {
    runner->clock().advance(frame_seconds);
    engine().step(frame_seconds);
  }
  // Touches an object whose name starts with `prefix` and that still reacts (a point pop-up
  // appears): a pop-up, a cry and two calls 2 s later.
  bool touch_one(const std::string& prefix) {
    for (auto name : game::otter_names)
      for (auto* o : scene().find_all(prefix + std::string(name))) {
        if (!o->active_in_hierarchy()) continue;
        const std::size_t before = scene().count_active("point_icon");
        o->pointer_enter();
        if (scene().count_active("point_icon") > before) return true;
      }
    return false;
  }
};

// The store of a clearing that is full: 20 otters, an item, 2 fish, an animal on its way, 8 hours
// of feed, every facility at its top and every animal unlocked.
inline std::string full_clearing_script() {
  const platform::utc_time now = platform::make_utc(2026, 1, 1, 12);
  const std::string t = platform::encode_timestamp(now);
  const std::string end = platform::encode_timestamp(platform::add_seconds(now, 8 * 3600));
  std::string s = "clock 2026-01-01T12:00:00Z\nseed 11\n";
  auto set = [&](std::string_view k, long v) {
    s += "set " + std::string(k) + " " + std::to_string(v) + "\n";
  };
  auto text = [&](std::string_view k, const std::string& v) {
    s += "settext " + std::string(k) + " " + v + "\n";
  };
  set(game::keys::HELP, 1);
  set(game::keys::LEVEL_SET0, 4);
  set(game::keys::LEVEL_SET1, 4);
  set(game::keys::LEVEL_SET2, 4);
  for (int n = 1; n <= 16; ++n) set(game::keys::UnlockAnimal(n), 1);
  set(game::keys::KEY_OBJCURRNT, 20);
  set(game::keys::KEY_ITEMCURRNT, 1);
  set(game::keys::KEY_FISHCURRNT, 2);
  set(game::keys::KEY_ANIMALCURRNT, 1);
  for (auto k :
       {game::keys::TIME, game::keys::ITEM_TIME, game::keys::FISH_TIME, game::keys::ANIMAL_TIME})
    text(k, t);
  text(game::keys::BAR_TIME, t);
  text(game::keys::BAR_ENDTIME, end);
  set(game::keys::KEY_COUNTTIME, 28800);
  set(game::keys::BARICONTYPE, 4);
  s += "start main\n";
  return s;
}

}  // namespace bench
