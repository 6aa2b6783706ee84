// Otter visitors and fever otters on a bare clearing: the entering hop and phase of every kind,
// the wander with its pauses, and the fever otters' run to the far side.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "actors/fever_otters.h"
#include "actors/otters.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "support/otter_clearing.h"

namespace {

using game::otter_kinds;
using platform::scene_object;
using platform::vec3;
using testing_support::bare_clearing;
using testing_support::hop_trace;
using testing_support::kind_name;
using testing_support::within;

constexpr double dt = testing_support::engine_harness::frame_seconds;

template <class Otter>
void check_entering(bare_clearing& t, int kind, bool fever, double side) {
  const game::otter_kind& row = otter_kinds[kind];
  const std::string what =
      (fever ? "F_kawauso_" : "kawauso_") + kind_name(kind) + " from x " + std::to_string(side);
  const vec3 start{side, -0.5, -1};
  scene_object& o = t.spawn((fever ? "F_kawauso_" : "kawauso_") + kind_name(kind), start);
  auto& otter = *o.get<Otter>();
  t.frame();

  // Facing the centre, landing on the kind's side range.
  EXPECT_EQ(otter.sr->flip_x, side < 0) << what;
  const vec3 land = otter.s_OBJ_target_point;
  EXPECT_TRUE(within(land.x, side < 0 ? row.enter_x_flipped : row.enter_x_unflipped))
      << what << " x " << land.x;
  EXPECT_TRUE(land.y >= -1 && land.y <= 0.5) << what;
  EXPECT_EQ(land.z, -1) << what;
  // Visitors write the line except fuziko and tarako; of the fever otters only tatsuya does.
  const bool logs = fever ? kind == 10 : kind != 2 && kind != 5;
  EXPECT_EQ(t.log.take_recent(),
            logs ? std::vector<std::string>{"入場中"} : std::vector<std::string>{})
      << what;

  hop_trace hop{start, land, row.enter.seconds, row.enter.height};
  hop.sample(o.local.position);
  while (otter.in_start && hop.frames < 400) {
    t.frame();
    if (otter.in_start) hop.sample(o.local.position);
  }
  EXPECT_NEAR(hop.frames, row.enter_phase / dt, 1.5) << what;
  EXPECT_NEAR(hop.peak, row.enter.height, 0.01) << what;
  EXPECT_EQ(hop.hops, row.enter.hops) << what;
  EXPECT_TRUE(platform::approximately_equal(o.local.position, land)) << what;

  // The first frame after the phase picks the first target and its step length.
  t.frame();
  const vec3 target = otter.OBJ_target_point;
  if (!fever) {
    EXPECT_TRUE(within(target.x, {-2.5, 2.5}) && within(target.y, {-1, 1.35})) << what;
    EXPECT_TRUE(within(otter.OBJ_speed / dt, row.speed)) << what << " " << otter.OBJ_speed;
  } else {
    EXPECT_TRUE(within(target.x, side < 0 ? game::real_range{4, 4.5} : game::real_range{-4.5, -4}))
        << what << " runs to " << target.x;
    EXPECT_TRUE(within(target.y, {-1, 0.5})) << what;
    EXPECT_TRUE(within(otter.OBJ_speed / dt, row.run_speed)) << what << " " << otter.OBJ_speed;
  }
  EXPECT_EQ(target.z, -1) << what;
  t.s().destroy(o);
  t.frame();
}

TEST_F(bare_clearing, every_kind_enters_on_its_own_hop_and_phase) {
  start();
  for (int k = 0; k < 16; ++k)
    for (double side : {-5.0, 5.0}) {
      check_entering<game::otter_visitor>(*this, k, false, side);
      check_entering<game::fever_otter>(*this, k, true, side);
    }
}

TEST_F(bare_clearing, in_start_flag_is_asked_for_on_every_frame_of_the_entering_phase) {
  start();
  scene_object& o = spawn("kawauso_futoshi", {-5, 0, -1});
  auto& otter = *o.get<game::otter_visitor>();
  const std::size_t before = e.deferred().pending();
  // Futoshi's phase lasts 2 s: nothing falls due during the first second, one call per frame.
  for (int k = 1; k <= 60; ++k) {
    frame();
    ASSERT_EQ(e.deferred().pending(), before + k) << "frame " << k;
  }
  while (otter.in_start) frame();
  // The later calls run too and change nothing: the otter wanders on.
  const double ran_at = e.game_time();
  while (e.game_time() < ran_at + 2.5) {
    frame();
    EXPECT_FALSE(otter.in_start);
    EXPECT_FALSE(otter.start_stert);
  }
  EXPECT_LE(e.deferred().pending(), 1u);  // at most a pause's jump_flag_reset
}

TEST_F(bare_clearing, pauses_last_a_second_standing_or_hopping_and_ginji_only_stands) {
  start();
  for (int k = 0; k < 16; ++k) {
    const game::otter_kind& row = otter_kinds[k];
    scene_object& o = spawn("kawauso_" + kind_name(k), {5, 0, -1});
    auto& otter = *o.get<game::otter_visitor>();
    while (otter.in_start) frame();
    int stands = 0, hops = 0;
    for (int pause = 0; pause < 12; ++pause) {
      int guard = 0;
      while (otter.move_flag && ++guard < 60 * 60) frame();
      ASSERT_FALSE(otter.move_flag) << kind_name(k) << " never arrived";
      // The idle hop, if any, has already made its first frame's move.
      const vec3 spot = otter.OBJ_target_point;
      EXPECT_EQ(o.local.position.x, spot.x);
      hop_trace hop{spot, spot, row.idle.seconds, row.idle.height};
      hop.sample(o.local.position);
      int frames = 1;
      while (!otter.move_flag) {
        // Arrival makes it face right for the whole pause.
        EXPECT_TRUE(otter.sr->flip_x) << kind_name(k);
        frame();
        if (!otter.move_flag) {
          hop.sample(o.local.position);
          ++frames;
        }
      }
      EXPECT_NEAR(frames, 60, 1.5) << kind_name(k);
      if (hop.peak < 1e-9) {
        ++stands;
      } else {
        ++hops;
        EXPECT_NEAR(hop.peak, row.idle.height, 0.01) << kind_name(k);
        EXPECT_EQ(hop.hops, row.idle.hops) << kind_name(k);
      }
    }
    if (k != 6) {
      EXPECT_GT(hops, 0) << kind_name(k);
      EXPECT_GT(stands, 0) << kind_name(k);
    } else {
      EXPECT_EQ(hops, 0) << kind_name(k) << " hopped on the spot";
    }
    s().destroy(o);
    frame();
  }
}

TEST_F(bare_clearing, the_wander_step_is_fixed_by_the_frame_time_when_the_target_was_chosen) {
  start();
  scene_object& o = spawn("kawauso_ken", {-5, 0, -1});
  auto& otter = *o.get<game::otter_visitor>();
  while (otter.in_start) frame();
  e.step(0.2);  // one long frame as the target is chosen
  const double step = otter.OBJ_speed;
  EXPECT_TRUE(within(step / 0.2, {2, 2.5})) << step;
  for (int i = 0; i < 5 && otter.move_flag; ++i) {
    const vec3 before = o.local.position;
    frame();
    if (platform::squared_length(otter.OBJ_target_point - before) > step * step) {
      EXPECT_NEAR(platform::length(o.local.position - before), step, 1e-9);
    }
  }
}

TEST_F(bare_clearing, a_fever_otter_at_the_far_side_asks_for_deleteOBJ_every_frame) {
  start();
  scene_object& o = spawn("F_kawauso_ken", {-5, 0, -1});
  auto& otter = *o.get<game::fever_otter>();
  const std::uint64_t id = o.id();
  while (!platform::approximately_equal(o.local.position, otter.OBJ_target_point) || otter.in_start)
    frame();
  // Let the entering phase's calls drain; from here only deleteOBJ is being scheduled.
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_TRUE(otter.sr->flip_x);
  std::size_t pending = e.deferred().pending();
  for (int i = 0; i < 120; ++i) {
    frame();
    ASSERT_EQ(e.deferred().pending(), ++pending);
  }
  while (s().by_id(id)) frame();
  EXPECT_EQ(s().count_active("F_kawauso_ken"), 0u);
}

}  // namespace
