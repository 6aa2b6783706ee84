// Cost of the spawner's per-frame check with its timestamps a year old and the gate closed (every
// frame then faces a year of intervals) against a minute old, side by side in one run; and, for
// scale, the same year-old check done one interval at a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/choosers.h"
#include "sim/realtime_manager.h"

namespace {

using game::realtime_manager;

// The spawner and its choosers in a scene of their own, started, gate closed, fish full (fish
// ignore the gate), and the other timers `age_seconds` old.
struct spawner_scene {
  explicit spawner_scene(double age_seconds)
      : store(platform::key_value_store::in_memory(log)),
        e(platform::engine_services{clock, *store, log, audio, {}}) {
    log.set_echo_to_stderr(false);
    e.register_scene("bench", [](platform::scene& s) {
      s.add_root("realtime_manager").add<realtime_manager>();
      s.add_root("RandomWithWeight").add<game::RandomWithWeight>();
      s.add_root("RandomWithWeight_item").add<game::RandomWithWeight_item>();
      s.add_root("RandomWithWeight_Fish").add<game::RandomWithWeight_Fish>();
      s.add_root("RandomWithWeight_animal").add<game::RandomWithWeight_animal>();
    });
    e.load_scene("bench");
    e.step(1.0 / 60);
    m = e.current_scene()->find("realtime_manager")->get<realtime_manager>();
    m->bar_flag = false;
    m->current_kawauso = 5;
    m->current_item = 0;
    m->current_fish = realtime_manager::MAX_FISH;
    m->current_animal = 0;
    const platform::utc_time then = platform::add_seconds(clock.now(), -age_seconds);
    m->lastDateTime = m->lastitemDateTime = m->lastfishDateTime = m->lastanimalDateTime = then;
    log.take_recent();
  }

  platform::manual_utc_clock clock{platform::make_utc(2021, 6, 1)};
  platform::log_sink log;
  platform::recording_audio audio;
  std::unique_ptr<platform::key_value_store> store;
  platform::engine e;
  realtime_manager* m = nullptr;
};

constexpr double minute = 60;
constexpr double year = 365.0 * 24 * 3600;
constexpr double frame_budget_ns = 1e9 / 60;

double minute_old_ns = 0;

double ns_per_iteration(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  return std::chrono::duration<double, std::nano>(spent).count() /
         static_cast<double>(state.iterations());
}

void per_frame_check(benchmark::State& state, double age, bool record) {
  spawner_scene sc(age);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    sc.m->on_update(1.0 / 60);
    benchmark::ClobberMemory();
  }
  const double ns = ns_per_iteration(state, std::chrono::steady_clock::now() - start);
  if (record) minute_old_ns = ns;
  state.counters["ns_per_frame"] = ns;
  state.counters["share_of_60fps_frame_pct"] = 100 * ns / frame_budget_ns;
  if (!record && minute_old_ns > 0) state.counters["vs_minute_old"] = ns / minute_old_ns;
  // Nothing may have arrived or moved: the gate was closed throughout.
  if (sc.m->current_kawauso != 5 || sc.m->current_item != 0 || sc.m->current_animal != 0)
    state.SkipWithError("something arrived through a closed gate");
}

void spawner_check_minute_old_gate_closed(benchmark::State& state) {
  per_frame_check(state, minute, true);
}
void spawner_check_year_old_gate_closed(benchmark::State& state) {
  per_frame_check(state, year, false);
}

// The rule read literally: one attempt per whole interval elapsed.
void one_attempt_per_interval(realtime_manager& m, platform::utc_time now) {
  const auto each = [&](std::int32_t count, std::int32_t max, platform::utc_time last,
                        std::int32_t interval, void (realtime_manager::*attempt)()) {
    if (count >= max) return;
    const std::int64_t step = std::int64_t{interval} * platform::ticks_per_second;
    for (std::int64_t left = now.ticks - last.ticks; left >= step; left -= step) (m.*attempt)();
  };
  each(m.current_kawauso, m.MAX_KAWAUSO, m.lastDateTime, m.RESPAWN_TIME,
       &realtime_manager::CreateNewOBJ);
  each(m.current_item, m.MAX_ITEM, m.lastitemDateTime, m.RESPAWN_item_TIME,
       &realtime_manager::CreateNewitem);
  each(m.current_fish, m.MAX_FISH, m.lastfishDateTime, m.RESPAWN_fish_TIME,
       &realtime_manager::CreateNewfish);
  each(m.current_animal, m.MAX_ANIMAL, m.lastanimalDateTime, m.RESPAWN_Animal_TIME,
       &realtime_manager::CreateNewanimal);
}

void one_by_one_year_old_gate_closed(benchmark::State& state) {
  spawner_scene sc(year);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    one_attempt_per_interval(*sc.m, sc.clock.now());
    benchmark::ClobberMemory();
  }
  const double ns = ns_per_iteration(state, std::chrono::steady_clock::now() - start);
  state.counters["ns_per_frame"] = ns;
  state.counters["share_of_60fps_frame_pct"] = 100 * ns / frame_budget_ns;
  if (minute_old_ns > 0) state.counters["vs_minute_old"] = ns / minute_old_ns;
}

BENCHMARK(spawner_check_minute_old_gate_closed);
BENCHMARK(spawner_check_year_old_gate_closed);
BENCHMARK(one_by_one_year_old_gate_closed)->Unit(benchmark::kMillisecond);

}  // namespace
