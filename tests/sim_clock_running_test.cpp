// The clock set while the clearing runs (not paused): arrivals go on within their usual interval,
// as after a return to the foreground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/datetime.h"
#include "platform/core/scene.h"
#include "sim/bar_manager.h"
#include "sim/realtime_manager.h"
#include "support/scenario.h"

namespace {

// Moves the clock under a running scene and checks that arrivals and the feed's drain carry on.
// Each row gets its own scenario: feed is bought, 160 seconds run until one otter is there, the
// row's jump is played, and two further stretches must bring one more otter each. The counts build
// on each other, so the order of the runs matters.
const platform::utc_time t0 = platform::make_utc(2026, 6, 1, 12);
constexpr double hour = 3600, year = 365 * 24 * hour, century = 100 * year;

std::string at(double seconds_from_t0) {
  return platform::to_iso8601(platform::add_seconds(t0, seconds_from_t0));
}

game::realtime_manager& spawner(testing_support::scenario& sc) {
  return *sc.scene().find("realtime_manager")->get<game::realtime_manager>();
}
game::bar_manager& bar(testing_support::scenario& sc) {
  return *sc.scene().find_path("Canvas/bar_fish")->get<game::bar_manager>();
}

TEST(clock_set_while_running, arrivals_resume_within_the_usual_interval) {
  struct row {
    const char* what;
    std::string jump;  // run 160 s after buying eight hours of feed, one otter in the clearing
  };
  // Jumps are measured from the 160 s already run: 160 - hour sets the clock one hour before the
  // present moment. The fever row runs 2 s more first, hence 162.
  const row rows[] = {
      {"an hour back", "clock " + at(160 - hour)},
      {"a year back", "clock " + at(160 - year)},
      {"a century forward and then back",
       "clock " + at(160 + century) + "\nframes 1\nclock " + at(161)},
      {"feed bought after a jump back",
       "clock " + at(160 - hour) + "\nrun 5\nset KEY_POINT 420\ncall Canvas bar_cost4"},
      {"during fever", "call fever_manager fever_clear\nrun 2\nclock " + at(162 - hour)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    testing_support::scenario sc;
    sc.run("clock " + at(0) + "\nseed 4\nset HELP 1\nset KEY_POINT 420\nstart main\nframes 1\n" +
           "call Canvas bar_cost4\nrun 160");
    ASSERT_EQ(spawner(sc).current_kawauso, 1);
    sc.run(r.jump);
    // Two seconds beyond the 150 s limit leave room for the arrival itself.
    sc.run("run 152");
    EXPECT_EQ(spawner(sc).current_kawauso, 2) << "an otter within 150 s of the jump";
    EXPECT_TRUE(spawner(sc).bar_flag);
    const double fill = bar(sc).fill();
    EXPECT_GT(fill, 0.9) << "eight hours of feed, minutes used";
    sc.run("run 150");
    EXPECT_EQ(spawner(sc).current_kawauso, 3) << "and on at the usual interval";
    // 150 s of 28800 s lowers the fill by about 0.0052, well above the tolerance, so a stalled
    // drain would show.
    EXPECT_NEAR(bar(sc).fill(), fill - 150.0 / (8 * hour), 1e-4) << "the feed drains on";
  }
}

}  // namespace
