// One frame of the full clearing (no drawing), and the frame in which a tap's deferred calls pay,
// count and free the place, with their saves to the real SQLite store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "clearing.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace {

using bench::frame_seconds;
using bench::full_clearing_script;
using bench::game_run;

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
