// One frame of the full clearing (no drawing), and the frame in which a tap's deferred calls pay,
// count and free the place, with their saves to the real SQLite store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "platform/datetime.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "scenario_runner.h"
#include "state/keys.h"
#include "state/kinds.h"

namespace {

namespace fs = std::filesystem;

constexpr double frame_seconds = 1.0 / 60.0;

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
std::string full_clearing_script() {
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

// Frames in the middle of a fever, with pop-ups always in flight: a fever otter is touched every
// 20 frames (untimed). The clearing is rebuilt (untimed) every 6 seconds of fever.
void BM_frame_full_clearing_in_fever(benchmark::State& state) {
  std::unique_ptr<game_run> g;
  int frame_in_window = 0;
  std::size_t objects = 0, pending = 0, samples = 0;
  for (auto _ : state) {
    if (!g || frame_in_window == 360) {
      state.PauseTiming();
      g = std::make_unique<game_run>();
      g->run(full_clearing_script());
      g->run("run 11\ncall fever_manager fever_clear\nrun 3");
      frame_in_window = 0;
      state.ResumeTiming();
    }
    if (frame_in_window % 20 == 0) {
      state.PauseTiming();
      g->touch_one("F_kawauso_");
      state.ResumeTiming();
    }
    g->frame();
    ++frame_in_window;
    if (frame_in_window % 60 == 0) {
      state.PauseTiming();
      objects += g->scene().count_active("point_icon");
      pending += g->engine().deferred().pending();
      ++samples;
      state.ResumeTiming();
    }
  }
  if (samples) {
    state.counters["pop_ups_in_flight"] = double(objects) / samples;
    state.counters["deferred_pending"] = double(pending) / samples;
  }
  // Time per frame as a percentage of a 60 fps frame.
  state.counters["share_of_60fps_frame_pct"] =
      benchmark::Counter(frame_seconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_frame_full_clearing_in_fever)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The frame 2 s after a tap on an otter: it is destroyed, the spawner's count drops and is saved,
// the play is counted and saved, the points are paid and saved. Side by side with a frame of the
// same clearing in which nothing is due.
void tap_frame(benchmark::State& state, bool with_tap) {
  std::unique_ptr<game_run> g;
  int taps_left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!g || taps_left == 0) {
      g = std::make_unique<game_run>();
      g->run(full_clearing_script());
      g->run("run 3");
      taps_left = 15;
    }
    if (with_tap) g->touch_one("kawauso_");
    --taps_left;
    for (int i = 0; i < 119; ++i) g->frame();
    // The calls fall due 2 s after the tap: in the next frame or, with rounding, the one after.
    state.ResumeTiming();
    g->frame();
    g->frame();
  }
}
void BM_two_frames_with_a_taps_saves(benchmark::State& state) {
  tap_frame(state, true);
}
void BM_two_frames_without_a_tap(benchmark::State& state) {
  tap_frame(state, false);
}
BENCHMARK(BM_two_frames_with_a_taps_saves)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_two_frames_without_a_tap)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
