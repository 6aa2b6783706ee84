// The frame loop tells behaviours when the wall clock was set between two frames while the game
// ran, and only then.
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "support/harness.h"

namespace {

// Runs an engine whose one behaviour counts its on_wall_clock_step calls, and moves the clock away
// from the frames' own time to see when the call comes. The count is a global because the scene
// builds the watcher itself; SetUp clears it before the scene starts.
int steps_seen = 0;

class clock_watcher : public platform::behaviour_of<clock_watcher> {
 public:
  void on_wall_clock_step() override { ++steps_seen; }
};

class WallClockStep : public testing_support::engine_fixture {
 protected:
  void SetUp() override {
    steps_seen = 0;
    clock_follows_frames = true;
    start_scene("watch", [](platform::scene& s) { s.add_root("watcher").add<clock_watcher>(); });
  }
};

TEST_F(WallClockStep, only_a_clock_that_strays_far_from_the_frames_own_time_counts) {
  struct row {
    const char* what;
    double extra_wall_seconds;  // beyond the frame's own time
    double frame_seconds;
    int steps;
  };
  const row rows[] = {
      {"a frame as usual", 0, 1.0 / 60, 0},
      {"a second of drift", -1, 1.0 / 60, 0},
      {"a long frame whose time the wall clock shows", 0, 30, 0},
      {"an hour back", -3600, 1.0 / 60, 1},
      {"a century forward", 100.0 * 365 * 86400, 1.0 / 60, 1},
      {"a stalled frame the host held to a quarter second", 10, 0.25, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    steps_seen = 0;
    frame();
    // Moved between two frames, so the next one finds the clock off by this much on top of its own
    // length.
    clock.advance(r.extra_wall_seconds);
    frame(r.frame_seconds);
    EXPECT_EQ(steps_seen, r.steps);
    frame();
    EXPECT_EQ(steps_seen, r.steps) << "told once, not on every frame after";
  }
}

TEST_F(WallClockStep, a_clock_set_while_paused_is_the_resume_s_to_mend) {
  frame();
  e.pause_app();
  clock.advance(-3600);
  frame();
  e.resume_app();
  clock.advance(7200);
  frame();
  EXPECT_EQ(steps_seen, 0);
  // While paused the clock went an hour back, then two forward after the resume, untold. Now that
  // a frame has run since, an hour back counts again.
  clock.advance(-3600);
  frame();
  EXPECT_EQ(steps_seen, 1);
}

}  // namespace
