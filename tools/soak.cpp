// Soak: weeks of a player's life in the headless runner, in virtual time. Every hour the player
// comes back, taps what is in the clearing, buys feed and facilities, sometimes starts a fever or
// restarts the game (its clock sometimes put back meanwhile), and leaves again. After each hour
// the store must hold a sound game; at the end of each day, just after a restart, the scene's
// object count and the heap in use are taken: after a week of warm-up they must stay flat.
//
//   soak [--days N] [--play-seconds S] [--seed S] [--dir DIR]
//
// Exit status 0 when every check held, 1 when one failed (each failure printed), 2 on bad use.
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "scenario_runner.h"
#include "sim/bar_manager.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"

namespace {

namespace fs = std::filesystem;
namespace keys = game::keys;
using platform::key_value_store;
using platform::scene_object;
using platform::store_values;

int failures = 0;

void fail(int hour, const std::string& what) {
  if (++failures <= 30) std::cerr << "soak: hour " << hour << ": " << what << "\n";
}

std::size_t count_objects(const scene_object& o) {
  std::size_t n = 1;
  for (const auto& c : o.children()) n += count_objects(*c);
  return n;
}

// The scene's objects apart from copies of templates (actors, pop-ups), which come and go with
// play: those are counted in `copies`.
std::size_t count_lasting(const platform::scene& s, const scene_object& o, std::size_t& copies) {
  if (!o.is_template() && s.find_template(o.name())) {
    copies += count_objects(o);
    return 0;
  }
  std::size_t n = 1;
  for (const auto& c : o.children()) n += count_lasting(s, *c, copies);
  return n;
}

void touchable(const scene_object& o, std::vector<platform::vec3>& out) {
  if (!o.active_self() || o.is_template() || o.is_destroying()) return;
  if (o.sprite && o.sprite->touchable && !o.is_ui()) out.push_back(o.world_position());
  for (const auto& c : o.children()) touchable(*c, out);
}

std::size_t heap_in_use() {
  return mallinfo2().uordblks;
}

// What must hold of the store of any game, and between two looks at it.
class store_checks {
 public:
  void check(const key_value_store& store, platform::utc_time now, int hour) {
    const auto integer = [&](std::string_view key, int absent = 0) {
      return store.read_int(key, absent);
    };
    const struct {
      std::string_view key;
      int max;
    } counts[] = {{keys::KEY_OBJCURRNT, 20},
                  {keys::KEY_ITEMCURRNT, 1},
                  {keys::KEY_FISHCURRNT, 2},
                  {keys::KEY_ANIMALCURRNT, 1}};
    for (const auto& c : counts) {
      const int v = integer(c.key);
      if (v < 0 || v > c.max) fail(hour, std::string(c.key) + " = " + std::to_string(v));
    }
    if (integer(keys::KEY_POINT) < 0) fail(hour, "negative points");
    const int option = integer(keys::BARICONTYPE, 99);
    if (option < 0 || option > 4) {
      fail(hour, "BARICONTYPE = " + std::to_string(option));
    } else {
      if (integer(keys::KEY_COUNTTIME) != game::bar_manager::option_span[option])
        fail(hour, "KEY_COUNTTIME does not match the option");
      const auto bought = platform::decode_timestamp(store.read_text(keys::BAR_TIME, ""));
      const auto ends = platform::decode_timestamp(store.read_text(keys::BAR_ENDTIME, ""));
      if (bought.kind != platform::timestamp_text::valid ||
          ends.kind != platform::timestamp_text::valid) {
        fail(hour, "feed instants missing or unreadable");
      } else {
        if (platform::seconds_between(bought.time, ends.time) !=
            game::bar_manager::option_span[option])
          fail(hour, "the stored feed is not its option's length");
        if (bought.time > now) fail(hour, "feed bought in the future");
      }
    }
    for (auto key : {keys::TIME, keys::ITEM_TIME, keys::FISH_TIME, keys::ANIMAL_TIME}) {
      const std::string text = store.read_text(key, "");
      if (text.empty() || text == "0") continue;
      const auto t = platform::decode_timestamp(text);
      if (t.kind != platform::timestamp_text::valid)
        fail(hour, std::string(key) + " unreadable");
      else if (t.time > now)
        fail(hour, std::string(key) + " in the future");
    }
    // What only grows: facility levels (0..4), play counts, unlock flags.
    std::vector<std::string> growing{std::string(keys::LEVEL_SET0), std::string(keys::LEVEL_SET1),
                                     std::string(keys::LEVEL_SET2)};
    for (int i = 0; i < 16; ++i) {
      growing.push_back(keys::KEY_OBJ_CURRNT(i));
      growing.push_back(keys::KEY_Item_CURRNT(i));
      growing.push_back(keys::KEY_Animal_CURRNT(i));
      growing.push_back(keys::UnlockAnimal(i + 1));
    }
    for (const auto& key : growing) {
      const int v = integer(key);
      int& last = last_[key];
      if (v < last)
        fail(hour, key + " fell from " + std::to_string(last) + " to " + std::to_string(v));
      last = v;
    }
    for (auto key : {keys::LEVEL_SET0, keys::LEVEL_SET1, keys::LEVEL_SET2})
      if (integer(key) > 4) fail(hour, std::string(key) + " above 4");
    for (int i = 1; i <= 16; ++i)
      if (integer(keys::UnlockAnimal(i)) > 1) fail(hour, keys::UnlockAnimal(i) + " above 1");
    if (store.state() != platform::store_state::saving) fail(hour, "the store is not saving");
  }

  int plays() const {
    int sum = 0;
    for (const auto& [key, v] : last_)
      if (key.find("CURRNT_") != std::string::npos) sum += v;
    return sum;
  }

 private:
  std::map<std::string, int> last_;
};

struct day_sample {
  std::size_t objects;  // apart from copies of templates
  std::size_t copies;
  std::size_t heap;
  std::size_t otters, plays;
};

int usage(const std::string& problem) {
  std::cerr << "soak: " << problem << "\n"
            << "usage: soak [--days N] [--play-seconds S] [--seed S] [--dir DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int days = 30, play_seconds = 20;
  std::uint64_t seed = 1;
  fs::path dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    try {
      if (arg == "--days") {
        days = std::stoi(value());
      } else if (arg == "--play-seconds") {
        play_seconds = std::stoi(value());
      } else if (arg == "--seed") {
        seed = std::stoull(value());
      } else if (arg == "--dir") {
        dir = value();
      } else {
        return usage("unknown argument \"" + arg + "\"");
      }
    } catch (const std::exception&) {
      return usage("bad value for " + arg);
    }
  }
  if (days < 2 || play_seconds < 1 || play_seconds > 3000) return usage("bad numbers");
  bool remove_dir = false;
  if (dir.empty()) {
    char pattern[] = "/tmp/og-soak-XXXXXX";
    if (!mkdtemp(pattern)) return usage("cannot make a temporary folder");
    dir = pattern;
    remove_dir = true;
  }

  // The game's log lines would bury the soak's own: they go nowhere.
  const int err_fd = ::dup(2);
  const int null_fd = ::open("/dev/null", O_WRONLY);
  if (null_fd >= 0) ::dup2(null_fd, 2);
  static __gnu_cxx::stdio_filebuf<char> err_buf(err_fd, std::ios::out);
  std::cerr.rdbuf(&err_buf);

  std::ostream discard(nullptr);
  std::vector<day_sample> samples;
  int hour = 0;
  try {
    app::scenario_runner runner(dir, discard, discard);
    std::mt19937_64 rng(seed);
    const auto pick = [&](int a, int b) { return std::uniform_int_distribution(a, b)(rng); };
    const auto chance = [&](double p) { return std::uniform_real_distribution(0.0, 1.0)(rng) < p; };
    const auto run = [&](const std::string& line) { runner.execute(line); };
    store_checks checks;

    run("clock 2026-01-01T08:00:00Z");
    run("seed " + std::to_string(seed));
    run("start");
    run("frames 70");
    run("press Canvas/title");
    run("frames 2");
    for (int day = 1; day <= days; ++day) {
      for (int h = 0; h < 24; ++h, ++hour) {
        platform::engine& e = *runner.engine();
        // A session: play in bursts, tapping what is there.
        for (int t = 0; t < play_seconds; t += 2) {
          run("run 2");
          std::vector<platform::vec3> targets;
          for (const auto& r : e.current_scene()->roots()) touchable(*r, targets);
          for (int taps = pick(0, 3); taps > 0 && !targets.empty(); --taps) {
            const platform::vec3 p = targets[pick(0, static_cast<int>(targets.size()) - 1)];
            run("touch " + std::to_string(p.x) + " " + std::to_string(p.y));
          }
        }
        if (chance(0.5)) run("call Canvas bar_cost" + std::to_string(pick(0, 4)));
        if (chance(0.1)) run("call Canvas Level_cost" + std::to_string(pick(0, 2)));
        if (chance(0.08)) run("call fever_manager fever_clear");
        run("run 3");  // deferred payments of the last taps
        // Away for the rest of the hour; now and then the game is closed instead.
        run("pause");
        checks.check(runner.store(), runner.clock().now(), hour);
        run("away " + std::to_string(3600 - play_seconds - 5));
        if (chance(0.15)) {
          run("quit");
          // Now and then the phone's clock was put back while the game was closed.
          if (chance(0.1))
            run("clock " +
                platform::to_iso8601(platform::add_seconds(runner.clock().now(), -pick(60, 7200))));
          run("start main");
        } else {
          run("resume");
        }
      }
      // The end of a day: a restart, then the sample.
      run("quit");
      run("start main");
      run("frames 1");
      run("dump log");  // the log's recent lines, drained as the developer panel would
      // The headless runner's recording sound, ad and share backends keep every request for the
      // script to read; a device's backends keep none.
      runner.audio().history.clear();
      runner.ads().take_history();  // leaves it empty, its memory given back
      runner.share().history.clear();
      runner.audio().history.shrink_to_fit();
      runner.share().history.shrink_to_fit();
      const auto* spawner =
          runner.engine()->current_scene()->find("realtime_manager")->get<game::realtime_manager>();
      const platform::scene& scene = *runner.engine()->current_scene();
      std::size_t copies = 0, objects = 0;
      for (const auto& r : scene.roots()) objects += count_lasting(scene, *r, copies);
      samples.push_back({objects, copies, heap_in_use(),
                         static_cast<std::size_t>(spawner->current_kawauso),
                         static_cast<std::size_t>(checks.plays())});
    }
  } catch (const std::exception& e) {
    std::cerr << "soak: hour " << hour << ": stopped: " << e.what() << "\n";
    ++failures;
  }

  std::cout << "day  objects  copies  heap KB  otters  plays\n";
  for (std::size_t d = 0; d < samples.size(); ++d) {
    const auto& s = samples[d];
    std::printf("%3zu  %7zu  %6zu  %7zu  %6zu  %5zu\n", d + 1, s.objects, s.copies, s.heap / 1024,
                s.otters, s.plays);
  }
  if (samples.size() >= 4) {
    // Flat after warm-up (the first week; the heap grows by some 10 KB over it, then stays): in the
    // later half of the days the scene may hold no object more than in the earlier half (copies of
    // templates apart), and the least heap in use may not rise by more than 16 KB (a leak of about
    // ten bytes a play shows). The least, so that a day that happens to restore twenty otters is
    // not taken for a leak.
    const std::size_t warm = std::min<std::size_t>(7, samples.size() / 4),
                      half = warm + (samples.size() - warm) / 2;
    const auto highest = [&](std::size_t from, std::size_t to, auto field) {
      std::size_t m = 0;
      for (std::size_t d = from; d < to; ++d) m = std::max(m, samples[d].*field);
      return m;
    };
    const std::size_t objects_early = highest(warm, half, &day_sample::objects);
    const std::size_t objects_late = highest(half, samples.size(), &day_sample::objects);
    const auto least = [&](std::size_t from, std::size_t to, auto field) {
      std::size_t m = samples[from].*field;
      for (std::size_t d = from; d < to; ++d) m = std::min(m, samples[d].*field);
      return m;
    };
    const std::size_t heap_early = least(warm, half, &day_sample::heap);
    const std::size_t heap_late = least(half, samples.size(), &day_sample::heap);
    std::cout << "objects (apart from copies of templates): start " << samples[warm].objects
              << ", end " << samples.back().objects << "; highest of days " << warm + 1 << "-"
              << half << " " << objects_early << ", of days " << half + 1 << "-" << samples.size()
              << " " << objects_late << "\n";
    if (heap_late == 0) {
      // A sanitizer's allocator does not report through mallinfo2.
      std::cout << "heap in use: not measured in this build\n";
    } else {
      std::cout << "heap in use: start " << samples[warm].heap / 1024 << " KB, end "
                << samples.back().heap / 1024 << " KB; least of days " << warm + 1 << "-" << half
                << " " << heap_early / 1024 << " KB, of days " << half + 1 << "-" << samples.size()
                << " " << heap_late / 1024 << " KB\n";
    }
    if (objects_late > objects_early) fail(hour, "the object count grew after warm-up");
    if (heap_late > heap_early + 16 * 1024) fail(hour, "the heap grew after warm-up");
  }
  if (remove_dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::cout << "soak: " << samples.size() << " days, " << hour << " hours, "
            << (failures ? std::to_string(failures) + " failures" : std::string("every check held"))
            << "\n";
  return failures ? 1 : 0;
}
