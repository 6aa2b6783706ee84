// The spawner: catch-up of whole intervals with the outcome of one attempt each, the start and
// restore of the last save, where arrivals appear, the live counts, and the main scene's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/bar_manager.h"
#include "sim/choosers.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "state/names.h"
#include "support/clock_scene.h"
#include "support/scenario.h"

namespace {

using game::realtime_manager;
using platform::utc_time;
using testing_support::clock_scene;

constexpr double year = 365.0 * 24 * 3600;

// ================================================================================================
// Catch-up: the intervals are counted at once, with the outcome of attempting them one by one
// ================================================================================================

enum class category { otters, items, fish, animals };

// Where each category keeps its state in the spawner and the store.
struct category_fields {
  // Pointers to members let one check serve all four categories: m.*f.count reaches the count of
  // whichever category the case names. gated says whether the feed bar has to be open for
  // arrivals.
  std::int32_t realtime_manager::*count;
  std::int32_t realtime_manager::*interval;
  utc_time realtime_manager::*last;
  std::int32_t max;
  std::string_view count_key;
  bool gated;
};
const category_fields& fields(category c) {
  // The rows must stay in the order of the enum, because the category is used as the index.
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

// One situation for the spawner: a count, the time since the last arrival, the interval and the
// state of the gate. The elapsed time may be negative, as when the clock has been set back.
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
  // What the rule leads to: the final count, whether the timestamp moved, and the count stored by
  // each save in order.
  std::int32_t count;
  bool timestamp_set = false;
  std::vector<std::int32_t> saved_counts;
};
// A slow and simple model to hold the spawner against. With 18 otters, 750 seconds and an interval
// of 150 it makes five attempts: the first two save 19 and 20, the other three find no place, and
// the result is 20.
one_by_one attempt_each_interval(std::int32_t count, std::int32_t max, std::int64_t elapsed_ticks,
                                 std::int32_t interval, bool gated, bool gate_open) {
  one_by_one r{count, false, {}};
  // A category that is full at the outset makes no attempt, so its timestamp stays. One that fills
  // up on the way still has its timestamp set by the attempts that follow.
  if (count >= max) return r;
  const std::int64_t step = std::int64_t{interval} * platform::ticks_per_second;
  for (std::int64_t remainder = elapsed_ticks; remainder >= step; remainder -= step) {
    // A closed gate leaves the timestamp alone, so the waiting time is kept and can still count
    // once the gate opens.
    if (gated && !gate_open) continue;
    r.timestamp_set = true;
    if (r.count < max) r.saved_counts.push_back(++r.count);
  }
  return r;
}

// Sets up one category, runs a single frame and compares count, timestamp, store and arrivals with
// the model. It writes all the spawner fields it depends on, so many cases can share one loaded
// scene.
class spawner_catch_up : public clock_scene {
 protected:
  // Runs the case (the other categories full, so that they stay out of it) and checks it against
  // the one-by-one rule.
  void check(const catch_up_case& c, const std::string& label) {
    SCOPED_TRACE(label);
    const category_fields& f = fields(c.what);
    realtime_manager& m = spawner();
    // Read once, before the frame. The timestamp is later compared with it for equality, so
    // frame() must not move the clock here.
    const utc_time now = clock.now();
    const utc_time before = platform::add_seconds(now, -c.elapsed_seconds);
    // Takes the ticks from the two instants instead of from elapsed_seconds, so the model sees the
    // same rounding as the spawner when a span lies right at an interval.
    const one_by_one expected = attempt_each_interval(c.count, f.max, now.ticks - before.ticks,
                                                      c.interval, f.gated, c.gate_open);

    // Has to come before the case's own count is set, as the loop fills that category as well.
    for (category other : {category::otters, category::items, category::fish, category::animals})
      m.*fields(other).count = fields(other).max;
    m.*f.count = c.count;
    m.*f.interval = c.interval;
    m.*f.last = before;
    m.bar_flag = c.gate_open;
    // 12345 is above the limit of each category, so no save could have written it.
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
      // For 18 otters growing to 20 the copies must have seen 12345 and then 19. If the spawner
      // created them all first and saved once at the end, both would have seen 12345.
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
  // An interval counts when it is complete: 150 seconds give one otter and 149.9999999 give none.
  // A year holds 210240 intervals of 150 seconds, of which 15 find a place beside 5 otters. A
  // negative span gives nothing, and a full clearing keeps its timestamp.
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
  // A fixed seed repeats the same cases on each run. The generator is defined by the standard but
  // the real distribution is not, so another standard library may produce other spans.
  std::mt19937 gen(20200101);
  const category all[] = {category::otters, category::items, category::fish};
  for (int n = 0; n < 300; ++n) {
    const category what = all[gen() % 3];
    const std::int32_t max = fields(what).max;
    // From 1 to 200, never 0, since the model would not come to an end with an interval of 0.
    const std::int32_t interval = 1 + static_cast<std::int32_t>(gen() % 200);
    // Spans around whole multiples of the interval, and some far beyond (up to a day, so that
    // the one-by-one rule stays quick to run).
    const double elapsed = gen() % 4 == 0
                               ? std::uniform_real_distribution<double>(0, 86400)(gen)
                               : interval * static_cast<double>(gen() % 30) +
                                     std::uniform_real_distribution<double>(-0.001, 0.001)(gen);
    // The count ranges from 0 to the limit, both included. The elements of a braced list are
    // evaluated from left to right, so the draws happen in a fixed order.
    check(
        {what, static_cast<std::int32_t>(gen() % (max + 1)), elapsed, interval, gen() % 2 == 0, -1},
        "random case " + std::to_string(n));
  }
}

// ================================================================================================
// The start step and the restore
// ================================================================================================

TEST_F(spawner_catch_up, first_run_seeding_needs_the_gate_opened_before_it) {
  // The store is empty, so this is a first run. The otter that it would seed is held back by the
  // closed gate, while the fish is not gated and comes, so one count is stored as 0 and the other
  // as 1.
  load();  // no feed bar in this scene, so nobody opened the gate
  EXPECT_EQ(present("kawauso_"), 0u);
  EXPECT_EQ(present("item_fish"), 1u);
  EXPECT_EQ(number(game::keys::KEY_OBJCURRNT), 0);
  EXPECT_EQ(number(game::keys::KEY_FISHCURRNT), 1);
}

TEST_F(spawner_catch_up, start_takes_the_otter_instant_for_every_non_empty_timer) {
  const utc_time hour_ago = platform::add_seconds(clock.now(), -3600);
  // With HELP at 1 this is not a first run, so nothing is seeded and the counts below come from
  // the catch-up alone.
  store->write_int(game::keys::HELP, 1);
  store->write_text(game::keys::TIME, stamp(hour_ago));
  // The text of a timer is not read as a time of its own. Any non-empty text, this one included,
  // gives it the instant stored for the otters.
  store->write_text(game::keys::ITEM_TIME, "0");  // only decides: the otter instant
  store->write_text(game::keys::FISH_TIME, "");   // now
  store->write_text(game::keys::ANIMAL_TIME, stamp(clock.now()));
  load();
  // There is no feed bar here to open the gate, so the test does it before the frame that catches
  // up.
  spawner().bar_flag = true;
  frame();
  const realtime_manager& m = spawner();
  EXPECT_EQ(m.lastitemDateTime, clock.now());  // set again by the item that arrived
  EXPECT_EQ(m.current_item, 1);
  EXPECT_EQ(m.current_kawauso, 20);  // 24 intervals, 20 places
  // The empty text made the fish timer start now, so no interval has passed and no fish is due.
  EXPECT_EQ(m.current_fish, 0);
  // The animal timer is an hour old too, though its own key said now.
  EXPECT_EQ(m.current_animal, 1);
  EXPECT_EQ(present("kawauso_"), 20u);
  EXPECT_EQ(present("item_"), 1u);
}

// Level 5 lies outside the table and gives the same 150 seconds as level 0. Each level gets its
// own load, since that is when the interval is set.
TEST_F(spawner_catch_up, tree_nut_level_sets_the_otter_interval_once_at_start) {
  const std::pair<std::int32_t, std::int32_t> levels[] = {{0, 150}, {1, 80}, {2, 70},
                                                          {3, 60},  {4, 50}, {5, 150}};
  for (auto [level, interval] : levels) {
    SCOPED_TRACE(level);
    store->write_int(game::keys::LEVEL_SET2, level);
    load();
    frame();
    EXPECT_EQ(spawner().RESPAWN_TIME, interval);
    // Changes the stored level behind the running scene. The interval must not follow until the
    // next load.
    store->write_int(game::keys::LEVEL_SET2, 4);
    frame();
    EXPECT_EQ(spawner().RESPAWN_TIME, interval);
  }
}

TEST_F(spawner_catch_up, restore_places_the_counted_objects_and_an_animal_two_to_nine_s_later) {
  store->write_int(game::keys::HELP, 1);
  // The last arrival is now, so no interval has passed and the catch-up adds nothing to the
  // restored objects.
  store->write_text(game::keys::TIME, stamp(clock.now()));
  store->write_int(game::keys::KEY_OBJCURRNT, 3);
  store->write_int(game::keys::KEY_ITEMCURRNT, 1);
  store->write_int(game::keys::KEY_FISHCURRNT, 2);
  store->write_int(game::keys::KEY_ANIMALCURRNT, 1);
  store->write_int(game::keys::UnlockAnimal(1), 1);
  load();
  frame();
  EXPECT_EQ(present("kawauso_"), 3u);
  // The one item and the two fish, as the names of both begin with item_.
  EXPECT_EQ(present("item_"), 3u);
  // Drops what has been logged so far, so that the loop reacts to a line written after the
  // restore.
  take_log();
  lines.clear();
  double arrived_at = -1;
  // Steps by tenths of a second and stops at the first announcement, or at 12 seconds if there is
  // none. In that case arrived_at is still -1 and the range check fails.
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

// A count outside its range is moved to the nearer end and reported in the log with the value
// found. A million otters are thus never placed, and a negative number places none.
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
  // Moves the template to a spot that no edge arrival could have, which shows that items take over
  // the position of their template.
  s.find_template("item_kaiA")->local.position = {1.5, -3, -2};
  int left = 0, right = 0;
  // Up to 400 arrivals are shared between two edges. More than 100 on each side is a loose bound
  // that an even choice meets with ease, and an arrival stuck on one side fails it.
  for (int i = 0; i < 200; ++i) {
    spawner().CreateOBJ();
    spawner().Createanimal();
    spawner().CreateITEM();
  }
  for (auto& r : s.roots()) {
    // Templates are roots as well, and they stand where they were built.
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

// No animal is unlocked, so the draw gives "Null". The visit is counted and saved all the same,
// which takes the single place for animals although nobody is to be seen.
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
  // The same wait again, but with the place taken. The timestamp stays where the test put it, so
  // no attempt was made.
  spawner().lastanimalDateTime = platform::add_seconds(clock.now(), -1000);
  frame();
  EXPECT_EQ(spawner().lastanimalDateTime, platform::add_seconds(clock.now(), -1000));
}

TEST_F(spawner_catch_up, a_missing_template_creates_nothing_and_logs_nothing_more) {
  // Has to be set before load(), which builds the scene.
  with_templates = false;
  store->write_int(game::keys::HELP, 1);
  load();
  spawner().bar_flag = true;
  frame();
  log.take_recent();
  // CreateNewOBJ and CreateNewitem also raise the counts, unlike the plain placing calls. They do
  // so even when there is no template to copy, so both counts end at 1 with nothing in the scene.
  spawner().CreateNewOBJ();
  spawner().CreateNewitem();
  const auto written = log.take_recent();
  ASSERT_EQ(written.size(), 1u);  // the drawn otter kind, nothing for the item
  EXPECT_TRUE(game::otter_index(written[0]).has_value()) << written[0];
  EXPECT_EQ(spawner().current_kawauso, 1);
  EXPECT_EQ(spawner().current_item, 1);
}

// A save first brings the four counts into 0..20, 0..1, 0..2 and 0..1 and then stores them. The
// fields themselves are corrected too, so the running scene and the store can't drift apart.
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

// A departure lowers the count and saves it in one step. At 0 it has no effect, so one departure
// too many does not open an extra place.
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

// An instant that was never set is written as "0" and not as a date. A later start treats that as
// a non-empty timer.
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
  // A marker that no save would write. It has been replaced after the pause, so going to the
  // background saved by itself.
  store->write_text(game::keys::FISH_TIME, "x");
  e.pause_app();
  EXPECT_EQ(text(game::keys::FISH_TIME), stamp(clock.now()));
  e.resume_app();
  take_log();
  EXPECT_TRUE(logged("<color=red>バックグラウンド行った</color>"));
  EXPECT_TRUE(logged("<color=red>復帰2</color>"));
}

// ================================================================================================
// The main scene, through the scenario runner
// ================================================================================================

// Otters (or fish) present in the main scene, of every kind.
std::size_t otters_present(testing_support::scenario& sc) {
  std::size_t n = 0;
  for (int k = 0; k < game::kinds_per_family; ++k)
    n += sc.scene().count_active(game::names::otter_template_name(k));
  return n;
}
// The first four foods are the fish, so they are counted apart from the other items.
std::size_t fish_present(testing_support::scenario& sc) {
  std::size_t n = 0;
  for (int i = 0; i < 4; ++i) n += sc.scene().count_active(game::names::food_template_name(i));
  return n;
}

// Follows a first run in the full scene, where the feed bar opens the gate in time for the
// seeding. The run ends with bar option 1 chosen, its icon shown and no points spent.
TEST(clock_in_main_scene, first_run_on_an_empty_store) {
  testing_support::scenario sc;
  sc.run("clock 2020-01-01T00:00:00Z\nseed 1\nstart main\nframes 1");
  auto& s = sc.runner().store();
  EXPECT_EQ(s.read_int(game::keys::KEY_OBJCURRNT, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 1);
  // The default "-" tells a missing key from a stored one. "0" means that a save took place while
  // no item or animal had arrived yet.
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
  // The first start has HELP at 1, so it is no first run, and 400 seconds of play move the state
  // on. Deleting all keys removes HELP too, so the second start seeds as if nothing had been
  // stored.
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
  // The bar is filled and the state saved before the quit, so the next start finds both feed left
  // and a timestamp from an hour ago. The store and the clock belong to the runner and carry over.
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
  // Nobody is placed twice: those present match the stored count, unlike on a first run.
  EXPECT_EQ(otters_present(sc), 20u);
  EXPECT_EQ(fish_present(sc), 2u);
}

TEST(clock_in_main_scene, with_the_bar_empty_fish_still_arrive_and_nothing_else_does) {
  testing_support::scenario sc;
  // The first run leaves one otter and one fish, and its feed runs out during the hour away. HELP
  // is set before the second start, which keeps that start from seeding again.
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

  // Two departures take the fish to 0. With an interval of 30 seconds, 31 seconds bring the first
  // one back and 30 more bring the second.
  sc.run(
      "frames 1\ncall realtime_manager Createfish_decrement\n"
      "call realtime_manager Createfish_decrement\nrun 31");
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 1);
  sc.run("run 30");
  EXPECT_EQ(s.read_int(game::keys::KEY_FISHCURRNT, -1), 2);
  // Long enough for four otter intervals of 150 seconds and for several of items and animals. The
  // otter of the first run remains the only one, because the gate stays closed.
  sc.run("run 600");
  EXPECT_EQ(s.read_int(game::keys::KEY_OBJCURRNT, -1), 1);
  EXPECT_EQ(s.read_int(game::keys::KEY_ITEMCURRNT, -1), 0);
  EXPECT_EQ(m->current_animal, 0);
}

}  // namespace
