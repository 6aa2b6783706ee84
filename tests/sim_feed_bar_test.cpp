// The feed bar: the first-start feed, the share used from the stored instants, purchases, the
// drain on screen and the return to the foreground.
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

// ================================================================================================
// Feed bar
// ================================================================================================

class feed_bar : public clock_scene {
 protected:
  // Runs before each test body, so the bar is asked for and HELP is stored before load() builds
  // the scene. A test needing another HELP value overwrites it before loading.
  feed_bar() {
    with_bar = true;
    store->write_int(game::keys::HELP, 1);
  }
  // Stores a purchase as if made seconds_ago, for the next load() to read. The run-out lies one
  // full span after the purchase, so bought(1, 1200) leaves 600 of 1800 s, and a larger age than
  // the span gives feed already used up. The option indexes option_span unchecked and must be 0 to
  // 4.
  void bought(int option, double seconds_ago) {
    const utc_time at = platform::add_seconds(clock.now(), -seconds_ago);
    store->write_text(game::keys::BAR_TIME, stamp(at));
    store->write_text(game::keys::BAR_ENDTIME,
                      stamp(platform::add_seconds(at, game::bar_manager::option_span[option])));
    store->write_int(game::keys::KEY_COUNTTIME, game::bar_manager::option_span[option]);
    store->write_int(game::keys::BARICONTYPE, option);
  }
  // Gives the four arrival keys a value, so that expect_empty can tell that they were cleared and
  // not merely never written.
  void set_clock_keys() {
    for (auto key :
         {game::keys::TIME, game::keys::ITEM_TIME, game::keys::FISH_TIME, game::keys::ANIMAL_TIME})
      store->write_text(key, stamp(clock.now()));
  }
  // Describes a bar found empty at a load or a return to the foreground, where the arrival keys
  // are cleared too. Feed that runs out on screen leaves those keys in place, so this check does
  // not suit that case.
  void expect_empty(const std::string& why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(bar().fill(), 0);
    // Equal instants give a span of zero, and dividing by it could yield NaN, which would then
    // spread into the fill.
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
  // The first feed is free: the points stay as they were.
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
  // No frame runs between the load and this check, so the otter must have arrived while the scene
  // was being created.
  EXPECT_EQ(present("kawauso_"), 1u);
  EXPECT_EQ(number(game::keys::KEY_OBJCURRNT), 1);
  EXPECT_EQ(text(game::keys::TIME), stamp(clock.now()));
}

TEST_F(feed_bar, a_stored_option_zero_is_not_a_first_start) {
  bought(0, 60);
  load();
  EXPECT_EQ(number(game::keys::BARICONTYPE), 0);
  EXPECT_TRUE(shown("bar_fish_f0"));
  // 60 s of 900 is 6.67 %, stored as the whole percent 0.07.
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
    // 13.5 s of 900 is 1.5 % and goes to the even 2 %. The share is not capped, so 3600 s of an
    // 1800 s feed gives 2, while the fill stops at 0.
    EXPECT_FLOAT_EQ(bar().bar_imeage, c.share);
    EXPECT_NEAR(bar().fill(), std::clamp(1.0 - c.share, 0.0, 1.0), 1e-6);
    // A share of exactly 1 already closes the gate.
    EXPECT_EQ(spawner().bar_flag, c.share < 1);
  }
  take_log();
  // Comes from the first case: 1200 s into 3600 leaves 2400.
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
    // Option and drain time are valid and agree with each other, so the two instants alone cause
    // the empty bar.
    store->write_int(game::keys::BARICONTYPE, 3);
    store->write_int(game::keys::KEY_COUNTTIME, 10800);
    store->write_text(game::keys::BAR_TIME, c.bought);
    store->write_text(game::keys::BAR_ENDTIME, c.ends);
    // Needed in every round, because the round before has emptied these keys.
    set_clock_keys();
    // Both the log and the lines already collected are dropped, so a match below belongs to this
    // case's load.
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
  // With its stored keys cleared, the spawner has no earlier instant to catch up from.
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
  // The new run-out is 900 s from now; the 25200 s left of the old feed are not added.
  EXPECT_EQ(text(game::keys::BAR_ENDTIME), stamp(platform::add_seconds(clock.now(), 900)));
  EXPECT_TRUE(shown("bar_fish_f0"));
  EXPECT_FALSE(shown("bar_fish_f4"));
}

TEST_F(feed_bar, the_drain_on_screen_agrees_with_a_restart_at_any_moment) {
  for (int option = 0; option < 5; ++option) {
    SCOPED_TRACE(option);
    // Wiping the store makes each option begin from a first start, but it also removes HELP, which
    // is therefore written again.
    store->delete_all();
    store->write_int(game::keys::HELP, 1);
    load();
    bar().call("bar_set" + std::to_string(option));
    const int span = game::bar_manager::option_span[option];
    for (double share : {0.25, 0.5, 0.9}) {
      // The small slack keeps rounding in the summed drain from costing one extra second.
      while (bar().fill() > 1 - share + 1e-9) {
        // Clock and frame advance together: the fill drains by frame time, while the share is
        // worked out from the clock.
        clock.advance(1);
        frame(1);
      }
      // What a restart at this moment would show (the share alone leaves the fill as it is).
      bar().bar_timeset();
      // Allows half a percent for rounding the share, one second of drain and a little float
      // error; for the 900 s option that is about 0.0061.
      EXPECT_NEAR(1 - bar().bar_imeage, bar().fill(), 0.005 + 1.0 / span + 1e-6);
    }
    // roop holds while the bar is draining and drops when it has run out.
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
  // No frames run during these 960 s, so the on-screen drain cannot notice that the 900 s feed has
  // ended; the resume has to work it out from the stored instants.
  clock.advance(16 * 60);
  e.resume_app();
  expect_empty("back after 16 minutes");
  // Buying from the empty state must open the gate again and also restart the drain.
  bar().bar_set2();
  EXPECT_TRUE(spawner().bar_flag);
  EXPECT_FALSE(shown("bar_fish_batu"));
  EXPECT_TRUE(bar().roop);
}

TEST_F(feed_bar, a_missing_drain_time_follows_the_option_bought) {
  bought(2, 0);
  // Has to follow bought(), which stores the matching 3600.
  store->write_int(game::keys::KEY_COUNTTIME, 0);
  load();
  take_log();
  EXPECT_EQ(bar().countTime, 3600);
  EXPECT_TRUE(logged("KEY_COUNTTIME holds 0: the drain follows option 2"));
  frame(1);
  // One second of the restored 3600 s drain takes off about 0.00028.
  EXPECT_NEAR(bar().fill(), 1 - 1.0 / 3600, 1e-9);
}

TEST_F(feed_bar, debug_lines_show_fill_and_drain_time) {
  load();
  log.take_recent();
  bar().bar_debug();
  // The store is new, so load() gives the first-start feed: fill 1 and a drain time of 1800.
  EXPECT_EQ(log.take_recent(),
            (std::vector<std::string>{"体力バー1", "クリック時間　初期値だと18001800"}));
}

}  // namespace
