// Clocks that jump. Put back, the clock leaves stored instants in the future: arrivals go on from
// now, and feed bought "later" counts from now for no more than its option. Put forward, the game
// gives what its rules give for that much elapsed time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/bar_manager.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"
#include "support/scenario.h"

namespace {

namespace keys = game::keys;
using platform::utc_time;

const utc_time t0 = platform::make_utc(2026, 6, 1, 12);
constexpr double hour = 3600, year = 365 * 24 * hour, century = 100 * year;

std::string at(double seconds_from_t0) {
  return platform::to_iso8601(platform::add_seconds(t0, seconds_from_t0));
}

bool logged(testing_support::scenario& sc, std::string_view text) {
  const auto lines = sc.lines_with("dump log", "log: ");
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

game::bar_manager& bar(testing_support::scenario& sc) {
  return *sc.scene().find_path("Canvas/bar_fish")->get<game::bar_manager>();
}
game::realtime_manager& spawner(testing_support::scenario& sc) {
  return *sc.scene().find("realtime_manager")->get<game::realtime_manager>();
}

// Seconds of feed left by the stored run-out instant, as a restart would read it.
double stored_feed_left(testing_support::scenario& sc) {
  const auto ends =
      platform::decode_timestamp(sc.engine().store().read_text(keys::BAR_ENDTIME, ""));
  return platform::seconds_between(sc.runner().clock().now(), ends.time);
}

TEST(clock_jumps, feed_bought_in_the_future_counts_from_now_for_no_more_than_its_option) {
  struct row {
    const char* name;
    double bought, restart;  // seconds from t0
    double fill;             // at the restart
    double left;             // seconds of feed left then
  };
  for (const row r : {
           row{"an hour back", 0, -hour, 1, hour},
           row{"a year back", 0, -year, 1, hour},
           row{"a century forward and back", century, 0, 1, hour},
           row{"a century forward", 0, century, 0, 0},
           row{"twenty minutes forward", 0, 1200, 0.67, 2400},
       }) {
    SCOPED_TRACE(r.name);
    testing_support::scenario sc;
    sc.run("clock " + at(r.bought) + "\nseed 1\nset HELP 1\nset KEY_POINT 100\nstart main\n" +
           "frames 1\ncall Canvas bar_cost2\nquit\nclock " + at(r.restart) + "\nstart main");
    EXPECT_NEAR(bar(sc).fill(), r.fill, 1e-6);
    EXPECT_EQ(spawner(sc).bar_flag, r.fill > 0);
    if (r.fill > 0) {
      EXPECT_NEAR(stored_feed_left(sc), r.left, 0.05);
    }
    EXPECT_EQ(logged(sc, "lies in the future"), r.bought > r.restart);

    // The correction is kept: ten minutes on, a restart does not give the feed once more.
    sc.run("quit\naway 600\nstart main");
    if (r.fill > 0) {
      EXPECT_NEAR(bar(sc).fill(), (r.left - 600) / hour, 0.005);
    } else {
      EXPECT_EQ(bar(sc).fill(), 0);
    }
    EXPECT_FALSE(logged(sc, "lies in the future"));
  }
}

TEST(clock_jumps, a_stored_feed_longer_than_its_option_runs_out_at_the_option_s_end) {
  testing_support::scenario sc;
  sc.run("clock " + at(0) + "\nset HELP 1\nset BARICONTYPE 0\nset KEY_COUNTTIME 900\n" +
         "settext BAR_TIME " + platform::encode_timestamp(platform::add_seconds(t0, -300)) +
         "\nsettext BAR_ENDTIME " + platform::encode_timestamp(platform::add_seconds(t0, year)) +
         "\nstart main");
  EXPECT_TRUE(logged(sc, "after its option's 900 s"));
  EXPECT_NEAR(stored_feed_left(sc), 600, 1e-3);
  EXPECT_NEAR(bar(sc).fill(), 0.67, 1e-6);
}

// The spawner's timers, saved at `saved` with eight hours of feed bought then, and read back with
// the clock at `restart`.
TEST(clock_jumps, arrival_timers_in_the_future_count_from_now_and_forward_gives_what_time_gives) {
  struct row {
    const char* name;
    double saved, restart;  // seconds from t0
    int otters_at_once;     // on the first frame after the restart
    int fish_at_once;
    int fish_after_31_s;
    int otters_after_151_s;
  };
  for (const row r : {
           row{"an hour back", 0, -hour, 0, 0, 1, 1},
           row{"a year back", 0, -year, 0, 0, 1, 1},
           row{"a century forward and back", century, 0, 0, 0, 1, 1},
           row{"twenty minutes forward", 0, 1200, 8, 2, 2, 9},
           // The feed ran out long ago: the gate is closed and the timers start again from now.
           row{"a century forward", 0, century, 0, 0, 1, 0},
       }) {
    SCOPED_TRACE(r.name);
    testing_support::scenario sc;
    sc.run("clock " + at(r.saved) + "\nseed 3\nset HELP 1\nset KEY_POINT 420\nstart main\n" +
           "frames 1\ncall Canvas bar_cost4\npause\nquit\nclock " + at(r.restart) +
           "\nstart main\nframes 1");
    EXPECT_EQ(spawner(sc).current_kawauso, r.otters_at_once);
    EXPECT_EQ(spawner(sc).current_fish, r.fish_at_once);
    EXPECT_EQ(logged(sc, "arrival timer TIME lies in the future"), r.saved > r.restart);
    sc.run("run 31");
    EXPECT_EQ(spawner(sc).current_fish, r.fish_after_31_s);
    EXPECT_EQ(sc.read(keys::KEY_FISHCURRNT), r.fish_after_31_s);
    sc.run("run 120");
    EXPECT_EQ(spawner(sc).current_kawauso, r.otters_after_151_s);
  }
}

// The clock put back while the game was in the background: arrivals go on from the return.
TEST(clock_jumps, a_clock_put_back_in_the_background_does_not_freeze_arrivals) {
  testing_support::scenario sc;
  sc.run("clock " + at(0) + "\nseed 2\nset HELP 1\nset KEY_POINT 420\nstart main\nframes 1\n" +
         "call Canvas bar_cost4\nrun 40");
  ASSERT_EQ(spawner(sc).current_fish, 1);
  sc.run("pause\nclock " + at(-year) + "\nresume");
  EXPECT_TRUE(logged(sc, "arrival timer FISH_TIME lies in the future"));
  sc.run("run 31");
  EXPECT_EQ(spawner(sc).current_fish, 2);
}

}  // namespace
