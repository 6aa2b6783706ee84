// The clock of the clearing: spawner catch-up and arrivals, the weighted choosers and the feed
// bar, in small scenes of their own and through the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/datetime.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "sim/bar_manager.h"
#include "sim/choosers.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "support/scenario.h"

namespace {

using game::realtime_manager;
using platform::utc_time;

constexpr double year = 365.0 * 24 * 3600;

// What arrived: the template name and the live count the store held at that moment.
struct arrival_record {
  std::string name;
  std::int32_t stored_count;
};
std::vector<arrival_record>* arrivals = nullptr;

// Put on every template: notes each copy as it is created.
class arrival : public platform::behaviour_of<arrival> {
 public:
  explicit arrival(std::string key = {}) : count_key(std::move(key)) {}
  void on_create() override {
    if (arrivals) arrivals->push_back({object().name(), store().read_int(count_key, -99)});
  }
  std::string count_key;
};

// A scene with the spawner and the four choosers, and (optionally) a template for every kind and
// the feed bar on a canvas.
class clock_scene : public ::testing::Test {
 protected:
  clock_scene()
      : store(platform::key_value_store::in_memory(log)),
        e(platform::engine_services{clock, *store, log, audio, {}}) {
    log.set_echo_to_stderr(false);
    arrivals = &seen;
  }
  ~clock_scene() override { arrivals = nullptr; }

  void load() {
    e.register_scene("clock", [this](platform::scene& s) {
      s.add_root("realtime_manager").add<realtime_manager>();
      s.add_root("RandomWithWeight").add<game::RandomWithWeight>();
      s.add_root("RandomWithWeight_item").add<game::RandomWithWeight_item>();
      s.add_root("RandomWithWeight_Fish").add<game::RandomWithWeight_Fish>();
      s.add_root("RandomWithWeight_animal").add<game::RandomWithWeight_animal>();
      if (with_templates) add_templates(s);
      if (with_bar) add_bar(s);
    });
    e.load_scene("clock");
  }

  static void add_template(platform::scene& s, const std::string& name, std::string_view key) {
    auto& t = s.add_root(name);
    t.sprite = platform::sprite{name};
    t.add<arrival>(std::string(key));
    s.make_template(t);
  }
  static void add_templates(platform::scene& s) {
    for (auto k : game::otter_names)
      add_template(s, realtime_manager::otter_template(k), game::keys::KEY_OBJCURRNT);
    for (int i = 0; i < 4; ++i)
      add_template(s, realtime_manager::fish_template(game::food_names[i]),
                   game::keys::KEY_FISHCURRNT);
    for (int i = 4; i < 16; ++i)
      add_template(s, realtime_manager::item_template(game::food_names[i]),
                   game::keys::KEY_ITEMCURRNT);
    for (auto k : game::animal_names)
      add_template(s, realtime_manager::animal_template(k), game::keys::KEY_ANIMALCURRNT);
  }
  static void add_bar(platform::scene& s) {
    auto& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    auto& bar = canvas.add_child("bar_fish");
    bar.image = platform::image{"bar_fish"};
    bar.add<game::bar_manager>();
    for (const char* icon : {"bar_fish_f0", "bar_fish_f1", "bar_fish_f2", "bar_fish_f3",
                             "bar_fish_f4", "bar_fish_batu"})
      canvas.add_child(icon).set_active(false);
  }

  void frame(double dt = 1.0 / 60) { e.step(dt); }
  realtime_manager& spawner() {
    return *e.current_scene()->find("realtime_manager")->get<realtime_manager>();
  }
  game::bar_manager& bar() {
    return *e.current_scene()->find_path("Canvas/bar_fish")->get<game::bar_manager>();
  }
  bool shown(const char* canvas_child) {
    return e.current_scene()->find_path(std::string("Canvas/") + canvas_child)->active_self();
  }
  std::size_t present(std::string_view prefix) const {
    std::size_t n = 0;
    for (auto& r : e.current_scene()->roots())
      if (!r->is_template() && r->name().rfind(prefix, 0) == 0) ++n;
    return n;
  }
  std::string text(std::string_view key) { return store->read_text(key, "<absent>"); }
  std::int32_t number(std::string_view key) { return store->read_int(key, -99); }
  static std::string stamp(utc_time t) { return platform::encode_timestamp(t); }
  bool logged(std::string_view line) {
    for (auto& l : lines)
      if (l == line) return true;
    return false;
  }
  void take_log() {
    for (auto& l : log.take_recent()) lines.push_back(l);
  }

  bool with_templates = true;
  bool with_bar = false;
  platform::manual_utc_clock clock{platform::make_utc(2020, 1, 1)};
  platform::log_sink log;
  platform::recording_audio audio;
  std::unique_ptr<platform::key_value_store> store;
  platform::engine e;
  std::vector<arrival_record> seen;
  std::vector<std::string> lines;
};

// ================================================================================================
// Catch-up: the intervals are counted at once, with the outcome of attempting them one by one
// ================================================================================================

enum class category { otters, items, fish, animals };

// Where each category keeps its state in the spawner and the store.
struct category_fields {
  std::int32_t realtime_manager::*count;
  std::int32_t realtime_manager::*interval;
  utc_time realtime_manager::*last;
  std::int32_t max;
  std::string_view count_key;
  bool gated;
};
const category_fields& fields(category c) {
  static const category_fields table[] = {
      {&realtime_manager::current_kawauso, &realtime_manager::RESPAWN_TIME,
       &realtime_manager::lastDateTime, realtime_manager::MAX_KAWAUSO, game::keys::KEY_OBJCURRNT,
       true},
      {&realtime_manager::current_item, &realtime_manager::RESPAWN_item_TIME,
       &realtime_manager::lastitemDateTime, realtime_manager::MAX_ITEM, game::keys::KEY_ITEMCURRNT,
       true},
      {&realtime_manager::current_fish, &realtime_manager::RESPAWN_fish_TIME,
       &realtime_manager::lastfishDateTime, realtime_manager::MAX_FISH, game::keys::KEY_FISHCURRNT,
       false},
      {&realtime_manager::current_animal, &realtime_manager::RESPAWN_Animal_TIME,
       &realtime_manager::lastanimalDateTime, realtime_manager::MAX_ANIMAL,
       game::keys::KEY_ANIMALCURRNT, true},
  };
  return table[static_cast<int>(c)];
}

struct catch_up_case {
  category what;
  std::int32_t count;
  double elapsed_seconds;
  std::int32_t interval;
  bool gate_open;
  int created;  // -1: whatever the one-by-one rule gives (random sweep)
};

// The rule as written: one attempt per whole interval, each returning at once with the gate
// closed, otherwise setting the timestamp and filling one free place with a save.
struct one_by_one {
  std::int32_t count;
  bool timestamp_set = false;
  std::vector<std::int32_t> saved_counts;
};
one_by_one attempt_each_interval(std::int32_t count, std::int32_t max, std::int64_t elapsed_ticks,
                                 std::int32_t interval, bool gated, bool gate_open) {
  one_by_one r{count, false, {}};
  if (count >= max) return r;
  const std::int64_t step = std::int64_t{interval} * platform::ticks_per_second;
  for (std::int64_t remainder = elapsed_ticks; remainder >= step; remainder -= step) {
    if (gated && !gate_open) continue;
    r.timestamp_set = true;
    if (r.count < max) r.saved_counts.push_back(++r.count);
  }
  return r;
}

class spawner_catch_up : public clock_scene {
 protected:
  // Runs the case (the other categories full, so that they stay out of it) and checks it against
  // the one-by-one rule.
  void check(const catch_up_case& c, const std::string& label) {
    SCOPED_TRACE(label);
    const category_fields& f = fields(c.what);
    realtime_manager& m = spawner();
    const utc_time now = clock.now();
    const utc_time before = platform::add_seconds(now, -c.elapsed_seconds);
    const one_by_one expected = attempt_each_interval(c.count, f.max, now.ticks - before.ticks,
                                                      c.interval, f.gated, c.gate_open);

    for (category other : {category::otters, category::items, category::fish, category::animals})
      m.*fields(other).count = fields(other).max;
    m.*f.count = c.count;
    m.*f.interval = c.interval;
    m.*f.last = before;
    m.bar_flag = c.gate_open;
    store->write_int(f.count_key, 12345);  // tells whether a save happened
    seen.clear();
    frame();

    EXPECT_EQ(m.*f.count, expected.count);
    if (c.created >= 0) {
      EXPECT_EQ(m.*f.count - c.count, c.created);
    }
    EXPECT_EQ(m.*f.last, expected.timestamp_set ? now : before);
    EXPECT_EQ(number(f.count_key),
              expected.saved_counts.empty() ? 12345 : expected.saved_counts.back());
    // Every creation was followed by a save: each copy saw the count saved after the one before.
    // ("Null" animals arrive without a copy, so animals are left out here.)
    if (c.what != category::animals) {
      std::vector<std::int32_t> saved_before_each, expected_before_each;
      for (auto& a : seen) saved_before_each.push_back(a.stored_count);
      for (std::size_t i = 0; i < expected.saved_counts.size(); ++i)
        expected_before_each.push_back(i == 0 ? 12345 : expected.saved_counts[i - 1]);
      EXPECT_EQ(saved_before_each, expected_before_each);
    }
  }
};

TEST_F(spawner_catch_up, counts_whole_intervals_with_the_outcome_of_one_attempt_each) {
  store->write_int(game::keys::UnlockAnimal(1), 1);
  load();
  frame();
  const catch_up_case cases[] = {
      // Gate open, 18 otters, 5 intervals: 2 arrive and the store holds 20.
      {category::otters, 18, 750, 150, true, 2},
      {category::otters, 0, 600, 150, true, 4},
      {category::otters, 0, 149.9999999, 150, true, 0},
      {category::otters, 0, 150, 150, true, 1},
      {category::otters, 19, 300, 50, true, 1},
      {category::otters, 5, year, 150, true, 15},
      {category::otters, 5, year, 150, false, 0},
      {category::otters, 0, -3600, 150, true, 0},
      {category::otters, 20, year, 150, true, 0},
      {category::items, 0, 3600, 60, true, 1},
      {category::items, 0, 3600, 60, false, 0},
      {category::items, 0, 59, 60, true, 0},
      // Fish come whatever the gate says.
      {category::fish, 0, 90, 30, false, 2},
      {category::fish, 1, 29.5, 30, false, 0},
      {category::fish, 1, 61, 30, true, 1},
      {category::animals, 0, 250, 100, true, 1},
      {category::animals, 0, 99, 100, true, 0},
      {category::animals, 0, year, 100, false, 0},
  };
  int n = 0;
  for (const auto& c : cases) check(c, "case " + std::to_string(n++));
}

TEST_F(spawner_catch_up, agrees_with_one_attempt_each_on_random_cases) {
  load();
  frame();
  std::mt19937 gen(20200101);
  const category all[] = {category::otters, category::items, category::fish};
  for (int n = 0; n < 300; ++n) {
    const category what = all[gen() % 3];
    const std::int32_t max = fields(what).max;
    const std::int32_t interval = 1 + static_cast<std::int32_t>(gen() % 200);
    // Spans around whole multiples of the interval, and some far beyond (up to a day, so that
    // the one-by-one rule stays quick to run).
    const double elapsed = gen() % 4 == 0
                               ? std::uniform_real_distribution<double>(0, 86400)(gen)
                               : interval * static_cast<double>(gen() % 30) +
                                     std::uniform_real_distribution<double>(-0.001, 0.001)(gen);
    check(
        {what, static_cast<std::int32_t>(gen() % (max + 1)), elapsed, interval, gen() % 2 == 0, -1},
        "random case " + std::to_string(n));
  }
}

// ================================================================================================
// The start step and the restore
// ================================================================================================

TEST_F(spawner_catch_up, first_run_seeding_needs_the_gate_opened_before_it) {
  load();  // no feed bar in this scene, so nobody opened the gate
  EXPECT_EQ(present("kawauso_"), 0u);
  EXPECT_EQ(present("item_fish"), 1u);
  EXPECT_EQ(number(game::keys::KEY_OBJCURRNT), 0);
  EXPECT_EQ(number(game::keys::KEY_FISHCURRNT), 1);
}

TEST_F(spawner_catch_up, start_takes_the_otter_instant_for_every_non_empty_timer) {
  const utc_time hour_ago = platform::add_seconds(clock.now(), -3600);
  store->write_int(game::keys::HELP, 1);
  store->write_text(game::keys::TIME, stamp(hour_ago));
  store->write_text(game::keys::ITEM_TIME, "0");  // only decides: the otter instant
  store->write_text(game::keys::FISH_TIME, "");   // now
  store->write_text(game::keys::ANIMAL_TIME, stamp(clock.now()));
  load();
  spawner().bar_flag = true;
  frame();
  const realtime_manager& m = spawner();
  EXPECT_EQ(m.lastitemDateTime, clock.now());  // set again by the item that arrived
  EXPECT_EQ(m.current_item, 1);
  EXPECT_EQ(m.current_kawauso, 20);  // 24 intervals, 20 places
  EXPECT_EQ(m.current_fish, 0);
  // The animal timer is an hour old too, though its own key said now.
  EXPECT_EQ(m.current_animal, 1);
  EXPECT_EQ(present("kawauso_"), 20u);
  EXPECT_EQ(present("item_"), 1u);
}

TEST_F(spawner_catch_up, tree_nut_level_sets_the_otter_interval_once_at_start) {
  const std::pair<std::int32_t, std::int32_t> levels[] = {{0, 150}, {1, 80}, {2, 70},
                                                          {3, 60},  {4, 50}, {5, 150}};
  for (auto [level, interval] : levels) {
    SCOPED_TRACE(level);
    store->write_int(game::keys::LEVEL_SET2, level);
    load();
    frame();
    EXPECT_EQ(spawner().RESPAWN_TIME, interval);
    store->write_int(game::keys::LEVEL_SET2, 4);
    frame();
    EXPECT_EQ(spawner().RESPAWN_TIME, interval);
  }
}

TEST_F(spawner_catch_up, restore_places_the_counted_objects_and_an_animal_two_to_nine_s_later) {
  store->write_int(game::keys::HELP, 1);
  store->write_text(game::keys::TIME, stamp(clock.now()));
  store->write_int(game::keys::KEY_OBJCURRNT, 3);
  store->write_int(game::keys::KEY_ITEMCURRNT, 1);
  store->write_int(game::keys::KEY_FISHCURRNT, 2);
  store->write_int(game::keys::KEY_ANIMALCURRNT, 1);
  store->write_int(game::keys::UnlockAnimal(1), 1);
  load();
  frame();
  EXPECT_EQ(present("kawauso_"), 3u);
  EXPECT_EQ(present("item_"), 3u);
  take_log();
  lines.clear();
  double arrived_at = -1;
  while (e.game_time() < 12 && arrived_at < 0) {
    frame(0.1);
    take_log();
    for (auto& l : lines)
      if (l.rfind("アニマル召喚！", 0) == 0) arrived_at = e.game_time();
  }
  EXPECT_GE(arrived_at, 2.0);
  EXPECT_LT(arrived_at, 10.0);
  // Restoring neither counts nor saves.
  EXPECT_EQ(spawner().current_animal, 1);
  EXPECT_EQ(number(game::keys::KEY_OBJCURRNT), 3);
}

TEST_F(spawner_catch_up, restore_brings_hand_edited_counts_into_range) {
  store->write_int(game::keys::HELP, 1);
  store->write_text(game::keys::TIME, stamp(clock.now()));
  store->write_int(game::keys::KEY_OBJCURRNT, 1'000'000);
  store->write_int(game::keys::KEY_FISHCURRNT, -7);
  load();
  frame();
  take_log();
  EXPECT_EQ(present("kawauso_"), 20u);
  EXPECT_EQ(spawner().current_kawauso, 20);
  EXPECT_EQ(spawner().current_fish, 0);
  EXPECT_TRUE(logged("KEY_OBJCURRNT holds 1000000, outside 0..20: counted as 20"));
  EXPECT_TRUE(logged("KEY_FISHCURRNT holds -7, outside 0..2: counted as 0"));
}

// ================================================================================================
// Placing, departures and saving
// ================================================================================================

TEST_F(spawner_catch_up, otters_and_animals_enter_at_an_edge_items_and_fish_at_their_template) {
  store->write_int(game::keys::HELP, 1);
  store->write_int(game::keys::UnlockAnimal(3), 1);
  load();
  frame();
  platform::scene& s = *e.current_scene();
  s.find_template("item_kaiA")->local.position = {1.5, -3, -2};
  int left = 0, right = 0;
  for (int i = 0; i < 200; ++i) {
    spawner().CreateOBJ();
    spawner().Createanimal();
    spawner().CreateITEM();
  }
  for (auto& r : s.roots()) {
    if (r->is_template()) continue;
    const auto& p = r->local.position;
    if (r->name().rfind("kawauso_", 0) == 0 || r->name().rfind("animal_", 0) == 0) {
      ASSERT_TRUE(p.x == -5 || p.x == 5) << r->name() << " at x " << p.x;
      (p.x < 0 ? left : right)++;
      EXPECT_GE(p.y, -2);
      EXPECT_LE(p.y, 1);
      EXPECT_EQ(p.z, -1);
    } else if (r->name() == "item_kaiA") {
      EXPECT_EQ(p.x, 1.5);
      EXPECT_EQ(p.y, -3);
    }
  }
  EXPECT_GT(left, 100);
  EXPECT_GT(right, 100);
  // Placing alone never touches the counts.
  EXPECT_EQ(spawner().current_kawauso, 0);
  EXPECT_EQ(spawner().current_item, 0);
}

TEST_F(spawner_catch_up, a_null_animal_counts_the_visit_and_blocks_further_visits) {
  store->write_int(game::keys::HELP, 1);
  load();
  spawner().bar_flag = true;
  frame();
  spawner().lastanimalDateTime = platform::add_seconds(clock.now(), -1000);
  log.take_recent();
  frame();
  take_log();
  EXPECT_EQ(spawner().current_animal, 1);
  EXPECT_EQ(number(game::keys::KEY_ANIMALCURRNT), 1);
  EXPECT_EQ(present("animal_"), 0u);
  EXPECT_TRUE(logged("アニマル召喚！Null"));
  spawner().lastanimalDateTime = platform::add_seconds(clock.now(), -1000);
  frame();
  EXPECT_EQ(spawner().lastanimalDateTime, platform::add_seconds(clock.now(), -1000));
}

TEST_F(spawner_catch_up, a_missing_template_creates_nothing_and_logs_nothing_more) {
  with_templates = false;
  store->write_int(game::keys::HELP, 1);
  load();
  spawner().bar_flag = true;
  frame();
  log.take_recent();
  spawner().CreateNewOBJ();
  spawner().CreateNewitem();
  const auto written = log.take_recent();
  ASSERT_EQ(written.size(), 1u);  // the drawn otter kind, nothing for the item
  EXPECT_TRUE(game::otter_index(written[0]).has_value()) << written[0];
  EXPECT_EQ(spawner().current_kawauso, 1);
  EXPECT_EQ(spawner().current_item, 1);
}

TEST_F(spawner_catch_up, counts_are_clamped_in_memory_and_store_when_saved) {
  load();
  frame();
  struct clamp_case {
    std::int32_t otters, items, fish, animals;
    std::int32_t want_otters, want_items, want_fish, want_animals;
  };
  const clamp_case cases[] = {
      {21, 2, 3, 2, 20, 1, 2, 1},
      {-1, -1, -1, -1, 0, 0, 0, 0},
      {INT32_MAX, INT32_MIN, 1, 0, 20, 0, 1, 0},
  };
  for (auto& c : cases) {
    realtime_manager& m = spawner();
    m.current_kawauso = c.otters, m.current_item = c.items;
    m.current_fish = c.fish, m.current_animal = c.animals;
    m.SaveGameData();
    EXPECT_EQ(m.current_kawauso, c.want_otters);
    EXPECT_EQ(m.current_item, c.want_items);
    EXPECT_EQ(m.current_fish, c.want_fish);
    EXPECT_EQ(m.current_animal, c.want_animals);
    EXPECT_EQ(number(game::keys::KEY_OBJCURRNT), c.want_otters);
    EXPECT_EQ(number(game::keys::KEY_ITEMCURRNT), c.want_items);
    EXPECT_EQ(number(game::keys::KEY_FISHCURRNT), c.want_fish);
    EXPECT_EQ(number(game::keys::KEY_ANIMALCURRNT), c.want_animals);
  }
}

TEST_F(spawner_catch_up, departures_lower_and_save_and_never_store_below_zero) {
  store->write_int(game::keys::HELP, 1);
  load();
  frame();
  realtime_manager& m = spawner();
  m.current_animal = 1;
  log.take_recent();
  m.Createanimal_decrement();
  EXPECT_EQ(log.take_recent(), std::vector<std::string>{"animarldelete1"});
  EXPECT_EQ(number(game::keys::KEY_ANIMALCURRNT), 0);
  m.Createanimal_decrement();
  EXPECT_EQ(m.current_animal, 0);
  for (const char* op : {"CreateOBJ_decrement", "Createitem_decrement", "Createfish_decrement"})
    m.call(op);
  EXPECT_EQ(number(game::keys::KEY_OBJCURRNT), 0);
  EXPECT_EQ(number(game::keys::KEY_ITEMCURRNT), 0);
  EXPECT_EQ(number(game::keys::KEY_FISHCURRNT), 0);
}

TEST_F(spawner_catch_up, never_set_instants_are_stored_as_zero_and_background_saves) {
  store->write_int(game::keys::HELP, 1);
  load();
  realtime_manager& m = spawner();
  m.lastDateTime = clock.now();
  m.SaveGameData();
  EXPECT_EQ(text(game::keys::TIME), stamp(clock.now()));
  EXPECT_EQ(text(game::keys::ITEM_TIME), "0");
  EXPECT_EQ(text(game::keys::ANIMAL_TIME), "0");
  frame();
  store->write_text(game::keys::FISH_TIME, "x");
  e.pause_app();
  EXPECT_EQ(text(game::keys::FISH_TIME), stamp(clock.now()));
  e.resume_app();
  take_log();
  EXPECT_TRUE(logged("<color=red>バックグラウンド行った</color>"));
  EXPECT_TRUE(logged("<color=red>復帰2</color>"));
}

// ================================================================================================
// Weighted choosers
// ================================================================================================

class choosers : public clock_scene {
 protected:
  template <class T>
  T& chooser(const char* name) {
    return *e.current_scene()->find(name)->get<T>();
  }
  static std::vector<std::string> kinds(const game::weighted_chooser& c) {
    std::vector<std::string> out;
    for (auto& [key, kind] : c.itemInfo) out.push_back(kind);
    return out;
  }
  // The key whose band holds the middle of each band, walked in order.
  static void expect_bands(const game::weighted_chooser& c) {
    float start = 0;
    const float total = c.total_weight();
    for (auto& [key, weight] : c.itemDropDict) {
      EXPECT_EQ(c.choose_with((start + weight / 2) / total), key) << "band of key " << key;
      start += weight;
    }
  }
};

TEST_F(choosers, otter_and_item_tables_follow_the_campfire_level) {
  load();
  auto& otters = chooser<game::RandomWithWeight>("RandomWithWeight");
  auto& items = chooser<game::RandomWithWeight_item>("RandomWithWeight_item");
  struct level_case {
    std::int32_t level;
    std::size_t otter_kinds;
    float otter_total;
    std::size_t item_kinds;
    float item_total;
  };
  const level_case cases[] = {{-1, 4, 185, 4, 160},  {0, 4, 185, 4, 160},   {1, 8, 353, 8, 300},
                              {2, 12, 501, 12, 420}, {3, 16, 626, 12, 420}, {4, 16, 626, 12, 420}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.level);
    store->write_int(game::keys::LEVEL_SET0, c.level);
    const std::string otter = otters.GetDropItem();
    const std::string item = items.GetDropItem();
    EXPECT_EQ(otters.set_level, c.level);
    ASSERT_EQ(otters.itemInfo.size(), c.otter_kinds);
    EXPECT_EQ(otters.total_weight(), c.otter_total);
    ASSERT_EQ(items.itemInfo.size(), c.item_kinds);
    EXPECT_EQ(items.total_weight(), c.item_total);
    for (std::size_t i = 0; i < c.otter_kinds; ++i) {
      EXPECT_EQ(otters.itemInfo[i].first, static_cast<int>(i));
      EXPECT_EQ(otters.itemInfo[i].second, game::otter_names[i]);
    }
    for (std::size_t i = 0; i < c.item_kinds; ++i)
      EXPECT_EQ(items.itemInfo[i].second, game::food_names[i + 4]);
    EXPECT_TRUE(game::otter_index(otter).has_value());
    const auto item_kinds = kinds(items);
    EXPECT_NE(std::find(item_kinds.begin(), item_kinds.end(), item), item_kinds.end());
    expect_bands(otters);
    expect_bands(items);
  }
  // A few exact weights of the tables.
  store->write_int(game::keys::LEVEL_SET0, 3);
  otters.GetDropItem();
  EXPECT_EQ(otters.itemDropDict[7].second, 38);
  EXPECT_EQ(otters.itemDropDict[11].second, 33);
  EXPECT_EQ(otters.itemDropDict[15].second, 25);
  items.GetDropItem();
  EXPECT_EQ(items.itemDropDict[3].second, 40);
  EXPECT_EQ(items.itemDropDict[4].second, 35);
  EXPECT_EQ(items.itemDropDict[8].second, 30);
}

TEST_F(choosers, the_level_lines_are_logged_while_the_otter_table_is_built) {
  load();
  store->write_int(game::keys::LEVEL_SET0, 2);
  log.take_recent();
  chooser<game::RandomWithWeight>("RandomWithWeight").GetDropItem();
  EXPECT_EQ(log.take_recent(),
            (std::vector<std::string>{"処理してます？2", "処理してます2？2",
                                      "処理してます？抽選確立2", "処理してます？抽選確立2"}));
  chooser<game::RandomWithWeight_item>("RandomWithWeight_item").GetDropItem();
  EXPECT_EQ(log.take_recent(), (std::vector<std::string>{"処理してます？2", "処理してます2？2"}));
}

TEST_F(choosers, both_ends_of_r_choose_key_zero) {
  load();
  auto& otters = chooser<game::RandomWithWeight>("RandomWithWeight");
  auto& items = chooser<game::RandomWithWeight_item>("RandomWithWeight_item");
  auto& fish = chooser<game::RandomWithWeight_Fish>("RandomWithWeight_Fish");
  for (game::weighted_chooser* c :
       {static_cast<game::weighted_chooser*>(&otters), static_cast<game::weighted_chooser*>(&items),
        static_cast<game::weighted_chooser*>(&fish)}) {
    c->GetDropItem();
    EXPECT_EQ(c->choose_with(0), 0);
    EXPECT_EQ(c->choose_with(1), 0);  // the target equals the total: past every band
    EXPECT_EQ(c->choose_with(0.9999f), c->itemDropDict.back().first);
  }
  EXPECT_EQ(kinds(fish), (std::vector<std::string>{"fishA", "fishB", "fishC", "fishD"}));
  EXPECT_EQ(fish.total_weight(), 420);
  expect_bands(fish);
}

TEST_F(choosers, animals_come_only_when_unlocked_and_null_stands_for_no_visit) {
  load();
  auto& animals = chooser<game::RandomWithWeight_animal>("RandomWithWeight_animal");
  EXPECT_EQ(animals.GetDropItem(), "Null");
  EXPECT_EQ(kinds(animals), std::vector<std::string>{"Null"});
  // r = 1 falls back to key 0, which is not there without the first animal: no kind at all.
  EXPECT_EQ(animals.kind_of(animals.choose_with(1)), "");

  store->write_int(game::keys::UnlockAnimal(5), 1);
  animals.GetDropItem();
  EXPECT_EQ(kinds(animals), (std::vector<std::string>{"beb", "Null"}));
  EXPECT_EQ(animals.itemInfo[0].first, 4);
  EXPECT_EQ(animals.itemInfo[1].first, 16);
  EXPECT_EQ(animals.kind_of(animals.choose_with(44.9f / 46)), "beb");  // 45 in 46
  EXPECT_EQ(animals.kind_of(animals.choose_with(45.1f / 46)), "Null");

  store->write_int(game::keys::UnlockAnimal(1), 1);
  animals.GetDropItem();
  EXPECT_EQ(animals.kind_of(animals.choose_with(1)), "kapi");

  for (int n = 1; n <= 16; ++n) store->write_int(game::keys::UnlockAnimal(n), 1);
  animals.GetDropItem();
  EXPECT_EQ(animals.total_weight(), 627);
  EXPECT_EQ(animals.itemInfo[15].second, "tuti2");
  EXPECT_EQ(animals.animalunlock[15], 1);
  expect_bands(animals);
}

TEST_F(choosers, a_level_bought_or_an_animal_unlocked_counts_at_the_next_arrival) {
  store->write_int(game::keys::HELP, 1);
  load();
  spawner().bar_flag = true;
  frame();
  store->write_int(game::keys::LEVEL_SET0, 3);
  store->write_int(game::keys::UnlockAnimal(16), 1);
  spawner().CreateOBJ();
  spawner().Createanimal();
  EXPECT_EQ(chooser<game::RandomWithWeight>("RandomWithWeight").itemInfo.size(), 16u);
  EXPECT_EQ(kinds(chooser<game::RandomWithWeight_animal>("RandomWithWeight_animal")),
            (std::vector<std::string>{"tuti2", "Null"}));
}

// ================================================================================================
// Feed bar
// ================================================================================================

class feed_bar : public clock_scene {
 protected:
  feed_bar() {
    with_bar = true;
    store->write_int(game::keys::HELP, 1);
  }
  void bought(int option, double seconds_ago) {
    const utc_time at = platform::add_seconds(clock.now(), -seconds_ago);
    store->write_text(game::keys::BAR_TIME, stamp(at));
    store->write_text(game::keys::BAR_ENDTIME,
                      stamp(platform::add_seconds(at, game::bar_manager::option_span[option])));
    store->write_int(game::keys::KEY_COUNTTIME, game::bar_manager::option_span[option]);
    store->write_int(game::keys::BARICONTYPE, option);
  }
  void set_clock_keys() {
    for (auto key :
         {game::keys::TIME, game::keys::ITEM_TIME, game::keys::FISH_TIME, game::keys::ANIMAL_TIME})
      store->write_text(key, stamp(clock.now()));
  }
  void expect_empty(const std::string& why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(bar().fill(), 0);
    EXPECT_FALSE(std::isnan(bar().bar_imeage));
    EXPECT_FALSE(spawner().bar_flag);
    EXPECT_TRUE(shown("bar_fish_batu"));
    for (auto key :
         {game::keys::TIME, game::keys::ITEM_TIME, game::keys::FISH_TIME, game::keys::ANIMAL_TIME})
      EXPECT_EQ(text(key), "") << key;
  }
};

TEST_F(feed_bar, first_start_gives_the_thirty_minute_feed) {
  store->write_int(game::keys::KEY_POINT, 40);
  load();
  EXPECT_EQ(number(game::keys::BARICONTYPE), 1);
  EXPECT_EQ(number(game::keys::KEY_COUNTTIME), 1800);
  EXPECT_EQ(text(game::keys::BAR_TIME), stamp(clock.now()));
  EXPECT_EQ(text(game::keys::BAR_ENDTIME), stamp(platform::add_seconds(clock.now(), 1800)));
  EXPECT_EQ(number(game::keys::KEY_POINT), 40);
  EXPECT_EQ(bar().fill(), 1);
  EXPECT_TRUE(spawner().bar_flag);
  const bool icons[] = {shown("bar_fish_f0"), shown("bar_fish_f1"), shown("bar_fish_f2"),
                        shown("bar_fish_f3"), shown("bar_fish_f4"), shown("bar_fish_batu")};
  EXPECT_EQ(std::vector<bool>(std::begin(icons), std::end(icons)),
            (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(feed_bar, is_created_before_the_spawner_so_the_first_otter_finds_the_gate_open) {
  // In this scene the spawner comes first in the tree: only the creation order puts the bar first.
  store->write_int(game::keys::HELP, 0);
  load();
  EXPECT_EQ(present("kawauso_"), 1u);
  EXPECT_EQ(number(game::keys::KEY_OBJCURRNT), 1);
  EXPECT_EQ(text(game::keys::TIME), stamp(clock.now()));
}

TEST_F(feed_bar, a_stored_option_zero_is_not_a_first_start) {
  bought(0, 60);
  load();
  EXPECT_EQ(number(game::keys::BARICONTYPE), 0);
  EXPECT_TRUE(shown("bar_fish_f0"));
  EXPECT_FLOAT_EQ(bar().bar_imeage, 0.07f);
}

TEST_F(feed_bar, the_share_used_is_computed_from_the_stored_instants) {
  struct share_case {
    int option;
    double seconds_ago;
    float share;
  };
  // 20 minutes into the hour; 0.5 % rounds to the even whole percent.
  const share_case cases[] = {{2, 1200, 0.33f}, {0, 4.5, 0.00f}, {0, 13.5, 0.02f},
                              {4, 0, 0},        {1, 1800, 1},    {1, 3600, 2}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.seconds_ago);
    bought(c.option, c.seconds_ago);
    set_clock_keys();
    load();
    EXPECT_FLOAT_EQ(bar().bar_imeage, c.share);
    EXPECT_NEAR(bar().fill(), std::clamp(1.0 - c.share, 0.0, 1.0), 1e-6);
    EXPECT_EQ(spawner().bar_flag, c.share < 1);
  }
  take_log();
  EXPECT_TRUE(logged("time_checkチェック2400"));
  EXPECT_TRUE(logged("消耗率を計算0.33"));
}

TEST_F(feed_bar, stored_instants_without_a_span_leave_the_bar_empty) {
  const std::string now = stamp(clock.now());
  const std::string later = stamp(platform::add_seconds(clock.now(), 600));
  struct fault_case {
    const char* what;
    std::string bought, ends;
    const char* line;
  };
  const fault_case cases[] = {
      {"equal instants", now, now, "feed bar counted as empty: BAR_ENDTIME is not after BAR_TIME"},
      {"run-out before purchase", later, now,
       "feed bar counted as empty: BAR_ENDTIME is not after BAR_TIME"},
      {"no purchase instant", "", later, "feed bar counted as empty: BAR_TIME is missing"},
      {"no run-out instant", now, "", "feed bar counted as empty: BAR_ENDTIME is missing"},
      {"unreadable purchase", "12:00", later, "feed bar counted as empty: BAR_TIME is unreadable"},
      {"both unreadable", "x", "99999999999999999999",
       "feed bar counted as empty: BAR_TIME is unreadable, BAR_ENDTIME is unreadable"},
  };
  for (auto& c : cases) {
    store->write_int(game::keys::BARICONTYPE, 3);
    store->write_int(game::keys::KEY_COUNTTIME, 10800);
    store->write_text(game::keys::BAR_TIME, c.bought);
    store->write_text(game::keys::BAR_ENDTIME, c.ends);
    set_clock_keys();
    log.take_recent();
    lines.clear();
    load();
    take_log();
    EXPECT_EQ(bar().bar_imeage, 1) << c.what;
    EXPECT_TRUE(logged(c.line)) << c.what;
    expect_empty(c.what);
  }
  EXPECT_TRUE(logged("unreadable timestamp text: \"x\""));
}

TEST_F(feed_bar, feed_run_out_while_away_empties_the_clock_keys_and_closes_the_gate) {
  bought(1, 1800 - 600);  // 10 minutes left
  set_clock_keys();
  clock.advance(11 * 60);
  load();
  expect_empty("11 minutes later");
  // The spawner then starts every timer from this start.
  frame();
  EXPECT_EQ(spawner().lastDateTime, clock.now());
  EXPECT_EQ(spawner().lastitemDateTime, clock.now());
}

TEST_F(feed_bar, a_purchase_replaces_the_feed_left) {
  bought(4, 3600);  // 7 hours left
  load();
  frame();
  bar().bar_set0();
  EXPECT_EQ(bar().fill(), 1);
  EXPECT_EQ(number(game::keys::BARICONTYPE), 0);
  EXPECT_EQ(text(game::keys::BAR_ENDTIME), stamp(platform::add_seconds(clock.now(), 900)));
  EXPECT_TRUE(shown("bar_fish_f0"));
  EXPECT_FALSE(shown("bar_fish_f4"));
}

TEST_F(feed_bar, the_drain_on_screen_agrees_with_a_restart_at_any_moment) {
  for (int option = 0; option < 5; ++option) {
    SCOPED_TRACE(option);
    store->delete_all();
    store->write_int(game::keys::HELP, 1);
    load();
    bar().call("bar_set" + std::to_string(option));
    const int span = game::bar_manager::option_span[option];
    for (double share : {0.25, 0.5, 0.9}) {
      while (bar().fill() > 1 - share + 1e-9) {
        clock.advance(1);
        frame(1);
      }
      // What a restart at this moment would show (the share alone leaves the fill as it is).
      bar().bar_timeset();
      EXPECT_NEAR(1 - bar().bar_imeage, bar().fill(), 0.005 + 1.0 / span + 1e-6);
    }
    while (bar().roop) {
      clock.advance(1);
      frame(1);
    }
    // Empty on screen at the run-out instant: the gate closes, the clock keys stay.
    EXPECT_NEAR(platform::seconds_between(
                    platform::decode_timestamp(text(game::keys::BAR_ENDTIME)).time, clock.now()),
                0, 1.0);
    EXPECT_FALSE(spawner().bar_flag);
    EXPECT_TRUE(shown("bar_fish_batu"));
    EXPECT_NE(text(game::keys::TIME), "");
  }
}

TEST_F(feed_bar, returning_to_the_foreground_resynchronises) {
  bought(0, 0);
  set_clock_keys();
  load();
  frame();
  e.pause_app();
  clock.advance(16 * 60);
  e.resume_app();
  expect_empty("back after 16 minutes");
  bar().bar_set2();
  EXPECT_TRUE(spawner().bar_flag);
  EXPECT_FALSE(shown("bar_fish_batu"));
  EXPECT_TRUE(bar().roop);
}

TEST_F(feed_bar, a_missing_drain_time_follows_the_option_bought) {
  bought(2, 0);
  store->write_int(game::keys::KEY_COUNTTIME, 0);
  load();
  take_log();
  EXPECT_EQ(bar().countTime, 3600);
  EXPECT_TRUE(logged("KEY_COUNTTIME holds 0: the drain follows option 2"));
  frame(1);
  EXPECT_NEAR(bar().fill(), 1 - 1.0 / 3600, 1e-9);
}

TEST_F(feed_bar, debug_lines_show_fill_and_drain_time) {
  load();
  log.take_recent();
  bar().bar_debug();
  EXPECT_EQ(log.take_recent(),
            (std::vector<std::string>{"体力バー1", "クリック時間　初期値だと18001800"}));
}

// ================================================================================================
// The main scene, through the scenario runner
// ================================================================================================

// Otters (or fish) present in the main scene, of every kind.
std::size_t otters_present(testing_support::scenario& sc) {
  std::size_t n = 0;
  for (auto k : game::otter_names)
    n += sc.scene().count_active(realtime_manager::otter_template(k));
  return n;
}
std::size_t fish_present(testing_support::scenario& sc) {
  std::size_t n = 0;
  for (int i = 0; i < 4; ++i)
    n += sc.scene().count_active(realtime_manager::fish_template(game::food_names[i]));
  return n;
}

TEST(clock_in_main_scene, first_run_on_an_empty_store) {
  testing_support::scenario sc;
  sc.run("clock 2020-01-01T00:00:00Z\nseed 1\nstart main\nframes 1");
  auto& s = sc.runner().store();
  EXPECT_EQ(s.read_int(game::keys::KEY_OBJCURRNT, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 1);
  EXPECT_EQ(s.read_text(game::keys::ITEM_TIME, "-"), "0");
  EXPECT_EQ(s.read_text(game::keys::ANIMAL_TIME, "-"), "0");
  EXPECT_EQ(s.read_text(game::keys::TIME, "-"),
            platform::encode_timestamp(platform::make_utc(2020, 1, 1)));
  EXPECT_EQ(s.read_int(game::keys::BARICONTYPE, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_POINT, 0), 0);
  EXPECT_TRUE(sc.scene().find_path("Canvas/bar_fish_f1")->active_self());
  EXPECT_FALSE(sc.scene().find_path("Canvas/bar_fish_f0")->active_self());
  EXPECT_FALSE(sc.scene().find_path("Canvas/bar_fish_batu")->active_self());
  // Two of each in the clearing while the counts read one: the seeded ones and the restored ones.
  EXPECT_EQ(otters_present(sc), 2u);
  EXPECT_EQ(fish_present(sc), 2u);
}

TEST(clock_in_main_scene, a_reset_brings_back_the_first_run) {
  testing_support::scenario sc;
  sc.run(
      "clock 2020-01-01T00:00:00Z\nset HELP 1\nstart main\nframes 1\n"
      "call bar_fish bar_set3\nrun 400\ndelete-all\nquit\nstart main\nframes 1");
  auto& s = sc.runner().store();
  EXPECT_EQ(s.read_int(game::keys::BARICONTYPE, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_OBJCURRNT, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 1);
  EXPECT_EQ(s.read_text(game::keys::ITEM_TIME, "-"), "0");
}

TEST(clock_in_main_scene, an_hour_away_with_feed_left_catches_up_capped_by_the_free_places) {
  testing_support::scenario sc;
  sc.run(
      "clock 2020-01-01T00:00:00Z\nseed 2\nset HELP 1\nstart main\nframes 1\n"
      "call bar_fish bar_set4\ncall realtime_manager SaveGameData\nquit\naway 3600\n"
      "start main\nframes 1");
  auto& s = sc.runner().store();
  EXPECT_EQ(s.read_int(game::keys::KEY_OBJCURRNT, -1), 20);  // 24 intervals, 20 places
  EXPECT_EQ(s.read_int(game::keys::KEY_ITEMCURRNT, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 2);
  EXPECT_EQ(s.read_int(game::keys::KEY_ANIMALCURRNT, -1), 1);  // "Null": counted, nobody came
  EXPECT_EQ(s.read_text(game::keys::TIME, "-"),
            platform::encode_timestamp(sc.runner().clock().now()));
  EXPECT_EQ(otters_present(sc), 20u);
  EXPECT_EQ(fish_present(sc), 2u);
}

TEST(clock_in_main_scene, with_the_bar_empty_fish_still_arrive_and_nothing_else_does) {
  testing_support::scenario sc;
  sc.run(
      "clock 2020-01-01T00:00:00Z\nseed 3\nstart main\nframes 1\nquit\naway 3600\n"
      "set HELP 1\nstart main");
  auto& s = sc.runner().store();
  // Found empty at start: the four clock keys emptied, the gate closed.
  for (auto key :
       {game::keys::TIME, game::keys::ITEM_TIME, game::keys::FISH_TIME, game::keys::ANIMAL_TIME})
    EXPECT_EQ(s.read_text(key, "-"), "") << key;
  EXPECT_TRUE(sc.scene().find_path("Canvas/bar_fish_batu")->active_self());
  auto* m = sc.scene().find("realtime_manager")->get<realtime_manager>();
  EXPECT_FALSE(m->bar_flag);
  // The main otter was asked for its empty-bar pose.
  EXPECT_TRUE(sc.scene().find_path("main_kawauso/kawauso_main2")->active_self());
  EXPECT_FALSE(sc.scene().find_path("main_kawauso/kawauso_main")->active_self());

  sc.run(
      "frames 1\ncall realtime_manager Createfish_decrement\n"
      "call realtime_manager Createfish_decrement\nrun 31");
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 1);
  sc.run("run 30");
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 2);
  sc.run("run 600");
  EXPECT_EQ(s.read_int(game::keys::KEY_OBJCURRNT, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_ITEMCURRNT, -1), 0);
  EXPECT_EQ(m->current_animal, 0);
}

}  // namespace
