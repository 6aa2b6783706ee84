// Carrying a full clearing's progress: export to a file and a code, and the checked load back,
// beside one ordinary save of the same store so the figures have a scale.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/datetime.h"
#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "platform/storage/transfer.h"
#include "state/keys.h"
#include "state/progress_transfer.h"

namespace {

const platform::utc_time made = platform::make_utc(2026, 12, 25, 12, 0, 0);

// Every key of the catalogue set, as after months of play: big counts, all timestamps set.
std::unique_ptr<platform::key_value_store> full_clearing(platform::log_sink& log) {
  auto store = platform::key_value_store::in_memory(log);
  int n = 0;
  for (const game::keys::key_entry& e : game::keys::catalogue()) {
    if (e.type == game::keys::key_type::text)
      store->write_text(e.key, platform::encode_timestamp(platform::add_seconds(made, -60.0 * ++n)));
    else
      store->write_int(e.key, e.key.find("CURRNT_") != std::string::npos ? 1000 + 37 * ++n : 1);
  }
  store->write_int(std::string(game::keys::KEY_POINT), 1234567);
  store->write_int(std::string(game::keys::KEY_COUNTTIME), 28800);
  store->write_int(std::string(game::keys::BARICONTYPE), 4);
  store->save();
  return store;
}

void BM_export_full_clearing(benchmark::State& state) {
  platform::log_sink log;
  auto store = full_clearing(log);
  std::size_t file = 0, code = 0;
  for (auto _ : state) {
    const std::string bytes = game::transfer::export_file(*store, made);
    const std::string text = platform::progress_code(bytes);
    benchmark::DoNotOptimize(text.data());
    file = bytes.size();
    code = text.size();
  }
  state.counters["file_bytes"] = static_cast<double>(file);
  state.counters["code_chars"] = static_cast<double>(code);
}
BENCHMARK(BM_export_full_clearing)->Unit(benchmark::kMicrosecond);

void BM_import_full_clearing_code(benchmark::State& state) {
  platform::log_sink log;
  auto store = full_clearing(log);
  const std::string code = game::transfer::export_code(*store, made);
  auto target = platform::key_value_store::in_memory(log);
  for (auto _ : state) {
    auto checked = game::transfer::check_code(code);
    const auto& c = std::get<game::transfer::checked_progress>(checked);
    benchmark::DoNotOptimize(platform::replace_store(*target, c.values));
  }
  state.counters["keys"] = static_cast<double>(target->snapshot().size());
}
BENCHMARK(BM_import_full_clearing_code)->Unit(benchmark::kMicrosecond);

}  // namespace
