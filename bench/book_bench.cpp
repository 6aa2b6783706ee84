// Opening a book page with every entry met: sixteen tiles lit, badges settled and, for the otter
// book, the four completion rates recomputed from sixty-four counters, on the real SQLite store.
// Side by side with the food book, which skips the rates, and measured against a 60 fps frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "book/books.h"
#include "platform/audio/audio.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "scenes/main_book_logic.h"
#include "scenes/scenes.h"
#include "state/keys.h"

namespace {

namespace fs = std::filesystem;

constexpr double frame_seconds = 1.0 / 60.0;

// The main scene with the book behaviours attached, on a store in a fresh folder, with every kind
// of every book met and half of the entries still new.
struct book_run {
  fs::path dir;
  platform::log_sink log;
  platform::manual_utc_clock clock{platform::make_utc(2026, 1, 1, 12)};
  platform::recording_audio audio;
  std::unique_ptr<platform::key_value_store> store;
  std::unique_ptr<platform::engine> engine;

  book_run() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("otterglade-book-bench-" + std::to_string(rd()));
    fs::create_directories(dir);
    log.set_echo_to_stderr(false);
    store = platform::key_value_store::open(dir / "store.db", log);
    store->write_int(game::keys::HELP, 1);
    for (game::book b : game::all_books)
      for (int i = 0; i < game::kinds_per_family; ++i) {
        store->write_int(game::row_of(b).counter_key[i], 1 + 37 * i);
        store->write_int(game::row_of(b).flag_key[i], i % 2);
      }
    store->save();
    engine = std::make_unique<platform::engine>(
        platform::engine_services{clock, *store, log, audio, dir});
    engine->strict = true;
    engine->register_scene("main", [](platform::scene& s) {
      scenes::build_main(s);
      scenes::attach_book_behaviours(s);
    });
    engine->load_scene("main");
    engine->step(frame_seconds);
    ui = engine->current_scene()->find("UImanager");
  }
  ~book_run() {
    engine.reset();
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  platform::scene_object* ui = nullptr;
};

void open_page(benchmark::State& state, const char* opener) {
  book_run run;
  for (auto _ : state) {
    run.ui->call(opener);
    // The rates' four log lines would pile up in the recent-lines buffer.
    benchmark::DoNotOptimize(run.log.take_recent());
  }
  state.counters["share_of_60fps_frame_pct"] =
      benchmark::Counter(frame_seconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void BM_open_otter_book_with_rates(benchmark::State& state) {
  open_page(state, "Zukan_OP");
}
void BM_open_food_book(benchmark::State& state) {
  open_page(state, "Zukan2_OP");
}
BENCHMARK(BM_open_otter_book_with_rates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_open_food_book)->Unit(benchmark::kMicrosecond);

}  // namespace
