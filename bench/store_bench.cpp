// Cost of one save of 3 changed keys: the SQLite store against a whole-file rewrite of every key
// (temp file + fsync + rename, as a phone's preference store does), side by side in one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/log.h"
#include "platform/storage/store.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Each benchmark prefills a fresh store in its own temporary folder with the whole catalogue, then
// changes the same three keys over and over, timing the writes together with the save. Samples are
// kept one by one, so report() can give percentiles and not just a mean. The SQLite row without
// full fsync leaves its median in a shared variable that the two other rows divide by, so it has
// to run first for their ratio counters to appear.
constexpr int saves_per_run = 10'000;

// Keys shaped like the game's catalogue: 22 singles and nine families of sixteen, 166 in all.
std::vector<std::string> catalogue_keys() {
  std::vector<std::string> keys = {
      "TIME",           "ITEM_TIME",      "FISH_TIME",        "ANIMAL_TIME",      "KEY_OBJCURRNT",
      "KEY_ITEMCURRNT", "KEY_FISHCURRNT", "KEY_ANIMALCURRNT", "BAR_TIME",         "BAR_ENDTIME",
      "KEY_COUNTTIME",  "BARICONTYPE",    "KEY_POINT",        "LEVEL_SET0",       "LEVEL_SET1",
      "LEVEL_SET2",     "HELP",           "KEY_LANGUAGE",     "KEY_LANGUAGE_SET", "KEY_BGMFLAG",
      "KEY_SEFLAG",     "POP_SEFLAG"};
  for (const char* family : {"KEY_OBJ_CURRNT_", "KEY_OBJ_NEWFLAG_", "KEY_Item_CURRNT_",
                             "KEY_Item_NEWFLAG_", "KEY_Animal_CURRNT_", "KEY_Animal_NEWFLAG_",
                             "KEY_Tips_CURRNT_", "KEY_Tips_NEWFLAG_", "UnlockAnimal"}) {
    // Numbering starts at 1 and has no padding, so a family runs from KEY_Tips_CURRNT_1 to
    // KEY_Tips_CURRNT_16.
    for (int i = 1; i <= 16; ++i) keys.push_back(family + std::to_string(i));
  }
  return keys;
}

// Matches TIME anywhere in the name, so BAR_ENDTIME holds a timestamp string and KEY_POINT an
// integer.
bool is_text_key(const std::string& key) {
  return key.find("TIME") != std::string::npos;
}

fs::path make_bench_dir() {
  // mkdtemp overwrites the six X's in place, so it needs a writable string. The caller removes the
  // folder.
  std::string pattern = (fs::temp_directory_path() / "og-store-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Sorts the caller's samples in place and needs at least one of them.
void report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    // With 10,000 samples the median is index 5000 and the 99th percentile index 9900; the min
    // keeps a q of 1 inside the vector.
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  // Counts samples strictly above 1000 microseconds; this relies on the sort above.
  state.counters["over_1ms"] =
      static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

// Zero means the plain SQLite row has not finished yet, and the ratios are then left out.
double sqlite_median_us = 0;

void sqlite_save_3_keys(benchmark::State& state, bool fsync_every_commit) {
  const fs::path dir = make_bench_dir();
  std::vector<double> micros;
  micros.reserve(saves_per_run);
  {
    // This block ends the store's life before its folder is deleted.
    log_sink log;
    log.set_echo_to_stderr(false);
    store_options options;
    options.fsync_every_commit = fsync_every_commit;
    auto store = key_value_store::open(dir / "store.db", log, options);
    for (const auto& key : catalogue_keys()) {
      if (is_text_key(key)) {
        store->write_text(key, encode_timestamp(make_utc(2020, 1, 1)));
      } else {
        store->write_int(key, 0);
      }
    }
    // The first save, with all the keys, stays outside the timing.
    store->save();

    std::int32_t n = 0;
    utc_time t = make_utc(2020, 1, 1);
    for (auto _ : state) {
      ++n;
      // The counter and the timestamp both move on each pass, so no save repeats the previous
      // values. Encoding the stamp comes before the clock starts.
      t = add_seconds(t, 150);
      const std::string stamp = encode_timestamp(t);
      const auto start = std::chrono::steady_clock::now();
      store->write_int("KEY_OBJCURRNT", n);
      store->write_text("TIME", stamp);
      store->write_int("KEY_POINT", n);
      store->save();
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
    // One check after the loop covers opening, filling and saving, and keeps log reading out of
    // the samples.
    if (!log.take_recent().empty()) state.SkipWithError("the store logged a failure");
  }
  fs::remove_all(dir);
  report(state, micros);
  if (!fsync_every_commit) sqlite_median_us = state.counters["median_us"];
}

// The game's setting: a killed process loses nothing, a power cut may lose the last saves.
void sqlite_store_save_3_keys(benchmark::State& state) {
  sqlite_save_3_keys(state, false);
}
// Every commit fsynced, as durable as the whole-file rewrite below: the like-for-like row.
void sqlite_store_save_3_keys_fsync_full(benchmark::State& state) {
  sqlite_save_3_keys(state, true);
  if (sqlite_median_us > 0)
    state.counters["median_vs_normal"] = state.counters["median_us"] / sqlite_median_us;
}

// The rival: every save serialises all keys and replaces the file durably.
class preference_file {
 public:
  explicit preference_file(fs::path file)
      : file_(std::move(file)), temp_(file_.string() + ".tmp") {}
  std::map<std::string, store_value, std::less<>> values;

  // Returns true only if the full text was written, synced and renamed. A short write counts as
  // failure, and the previous file then stays in place.
  bool save() {
    std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const auto& [key, value] : values) {
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        xml += "    <int name=\"" + key + "\" value=\"" + std::to_string(*i) + "\" />\n";
      } else {
        xml += "    <string name=\"" + key + "\">" + std::get<std::string>(value) + "</string>\n";
      }
    }
    xml += "</map>\n";
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, xml.data(), xml.size()) == static_cast<ssize_t>(xml.size());
    // The sync must come before the rename, or a power cut could leave the final name on
    // incomplete data.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return written && synced && std::rename(temp_.c_str(), file_.c_str()) == 0;
  }

 private:
  // Declaration order matters: temp_ is built from file_, so file_ must be initialised first.
  fs::path file_, temp_;
};

void whole_file_rewrite_save(benchmark::State& state) {
  const fs::path dir = make_bench_dir();
  std::vector<double> micros;
  micros.reserve(saves_per_run);
  {
    preference_file prefs(dir / "prefs.xml");
    for (const auto& key : catalogue_keys()) {
      if (is_text_key(key)) {
        prefs.values[key] = encode_timestamp(make_utc(2020, 1, 1));
      } else {
        prefs.values[key] = std::int32_t{0};
      }
    }
    bool ok = prefs.save();
    std::int32_t n = 0;
    utc_time t = make_utc(2020, 1, 1);
    for (auto _ : state) {
      ++n;
      t = add_seconds(t, 150);
      const std::string stamp = encode_timestamp(t);
      const auto start = std::chrono::steady_clock::now();
      prefs.values["KEY_OBJCURRNT"] = n;
      prefs.values["TIME"] = stamp;
      prefs.values["KEY_POINT"] = n;
      // The save stands left of && so that it still runs after an earlier failure; the other way
      // round, later passes would time no work.
      ok = prefs.save() && ok;
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
    if (!ok) state.SkipWithError("a preference file save failed");
  }
  fs::remove_all(dir);
  report(state, micros);
  if (sqlite_median_us > 0) {
    state.counters["median_vs_sqlite"] = state.counters["median_us"] / sqlite_median_us;
  }
}

// Registration order puts this baseline first. The fixed iteration count matches the reserved
// samples, and real time is used because waiting for the disk takes little CPU time.
BENCHMARK(sqlite_store_save_3_keys)
    ->Iterations(saves_per_run)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(sqlite_store_save_3_keys_fsync_full)
    ->Iterations(saves_per_run)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(whole_file_rewrite_save)
    ->Iterations(saves_per_run)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
