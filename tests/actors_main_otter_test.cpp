// The point pop-up and the main otter on a bare clearing: the pop-up's hop, spin and flight, and
// the main otter's poses as the feed bar, fever time and touched visitors ask for them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "actors/main_kawauso.h"
#include "actors/point_icon.h"
#include "platform/core/scene.h"
#include "support/otter_clearing.h"

namespace {

using platform::scene;
using platform::scene_object;
using platform::vec3;
using testing_support::bare_clearing;
using testing_support::hop_trace;

constexpr double dt = testing_support::engine_harness::frame_seconds;

// ---- the point pop-up ------------------------------------------------------------------------

TEST_F(bare_clearing, the_pop_up_hops_spins_flies_to_the_drop_point_and_is_gone_at_1_95_s) {
  start();
  const vec3 at{1.0, 0.5, -1};
  scene_object& pop = spawn("point_icon", at);
  // The id outlives the object, so the loop can ask whether the pop-up still exists without going
  // through the reference.
  const std::uint64_t id = pop.id();
  const double created = e.game_time();
  hop_trace hop{at, at, 1, 2.5};
  double last_alive = 0;
  vec3 last_position;
  bool left_spot = false;
  while (s().by_id(id)) {
    frame();
    // The frame just run may have removed the pop-up. Breaking here keeps `pop` from being read
    // after that and leaves last_alive and last_position as the last living frame set them.
    if (!s().by_id(id)) break;
    const double t = e.game_time() - created;
    const vec3 p = pop.local.position;
    last_alive = t;
    last_position = p;
    // The hop is sampled up to and including one second; the 1e-9 absorbs rounding in the
    // subtracted times.
    if (t <= 1.0 + 1e-9) hop.sample(p);
    if (t > 1.0 + 1e-9 && t < 1.2 - 1e-9) {
      EXPECT_TRUE(platform::approximately_equal(p, at)) << t;
    }
    // One frame away from the spot is enough. The window opens 0.05 s after the rest ends, so the
    // exact moment of take-off is left open.
    if (t > 1.25 && t < 1.85) left_spot = left_spot || !platform::approximately_equal(p, at);
    // Half a frame either side picks out the single frame at 1 s plus dt, when the first full turn
    // should be done to within 10 degrees.
    if (std::abs(t - (1.0 + dt)) < dt / 2) {
      EXPECT_NEAR(pop.local.rotation.y, 360, 10);
    }
    EXPECT_EQ(pop.local.rotation.x, 0);
    EXPECT_EQ(pop.local.rotation.z, 0);
  }
  EXPECT_NEAR(hop.peak, 2.5, 0.01);
  EXPECT_EQ(hop.hops, 1);
  EXPECT_TRUE(left_spot);
  // The first frame comes one frame after creation here; the pop-up then lives 1.95 s.
  EXPECT_NEAR(last_alive, dt + 1.95, dt * 1.5);
  EXPECT_TRUE(platform::approximately_equal(last_position, game::point_icon::drop_end));
}

TEST_F(bare_clearing, the_pop_up_ends_its_spin_unfinished) {
  start();
  scene_object& pop = spawn("point_icon", {0, 0, -1});
  const std::uint64_t id = pop.id();
  double rotation = 0;
  while (s().by_id(id)) {
    // Read before the frame runs, so that when the loop ends this still holds the angle of the
    // last living frame.
    rotation = pop.local.rotation.y;
    frame();
  }
  // A steady 360 degrees a second over 1.95 s would come to 702, short of the second full turn at
  // 720.
  EXPECT_GT(rotation, 680);
  EXPECT_LT(rotation, 720);
}

// ---- the main otter --------------------------------------------------------------------------

class main_otter : public bare_clearing {
 protected:
  game::main_kawauso_manager& manager() {
    return *s().find("main_kawauso_manager")->get<game::main_kawauso_manager>();
  }
  // The poses shown, as their numbers ("0" for "kawauso_main").
  std::string shown() {
    // Every active pose is appended, so two showing together would give something like "03" and
    // none would give "". Comparing with a single digit therefore also checks that exactly one
    // pose shows.
    std::string out;
    const char* names[] = {"kawauso_main", "kawauso_main2", "kawauso_main3", "kawauso_main5"};
    const char* numbers[] = {"0", "2", "3", "5"};
    for (int i = 0; i < 4; ++i)
      if (s().find("main_kawauso")->find_child(names[i])->active_self()) out += numbers[i];
    return out;
  }
};

TEST_F(main_otter, poses_follow_the_requests_and_drop_those_that_come_while_one_shows) {
  struct step {
    const char* op;  // an operation, or "wait" for 1.05 s
    const char* shown;
  };
  struct sequence {
    const char* what;
    std::vector<step> steps;
  };
  // Each step names the pose expected right after it. In the last sequence the fever pose replaces
  // the reaction, yet the wait still ends in "0": the reaction's one-second end is not cancelled
  // by later requests and resets whatever shows by then.
  const sequence cases[] = {
      {"reaction ends after a second", {{"main_kawauso_05", "5"}, {"wait", "0"}}},
      {"second touch within the second is dropped",
       {{"main_kawauso_05", "5"}, {"main_kawauso_05", "5"}, {"wait", "0"}, {"wait", "0"}}},
      {"feed runs out during the reaction: lost",
       {{"main_kawauso_05", "5"}, {"main_kawauso_02", "5"}, {"wait", "0"}}},
      {"fever during the reaction: lost",
       {{"main_kawauso_05", "5"}, {"main_kawauso_03", "5"}, {"wait", "0"}}},
      {"feed bought while empty", {{"main_kawauso_02", "2"}, {"main_kawauso", "0"}}},
      {"no reaction while empty or in fever",
       {{"main_kawauso_02", "2"},
        {"main_kawauso_05", "2"},
        {"main_kawauso_03", "2"},
        {"main_kawauso", "0"},
        {"main_kawauso_03", "3"},
        {"main_kawauso_05", "3"},
        {"wait", "3"},
        {"main_kawauso", "0"}}},
      {"purchase and fever during a reaction leave one pose when it ends",
       {{"main_kawauso_05", "5"}, {"main_kawauso", "0"}, {"main_kawauso_03", "3"}, {"wait", "0"}}},
  };
  for (const sequence& c : cases) {
    start();
    ASSERT_EQ(shown(), "0") << c.what;
    for (const step& st : c.steps) {
      // 1.05 s is just past the one-second reaction, so its end has been handled when the pose is
      // checked.
      if (std::strcmp(st.op, "wait") == 0)
        run(1.05);
      else
        ASSERT_TRUE(s().find("main_kawauso_manager")->call(st.op));
      EXPECT_EQ(shown(), st.shown) << c.what << " after " << st.op;
      EXPECT_EQ(std::to_string(manager().str_flag), st.shown) << c.what << " after " << st.op;
    }
  }
}

// Asks for the empty-bar pose (or the normal one) before the main otter's manager is created,
// as the feed bar does during its own creation step.
class early_caller : public platform::behaviour_of<early_caller> {
 public:
  // Filled in after add() has returned, so it relies on on_create running later, once the set-up
  // function is done.
  std::string op;
  void on_create() override { find("main_kawauso_manager")->call(op); }
};

TEST_F(main_otter, requests_made_before_the_manager_is_created_work) {
  for (const char* op : {"main_kawauso_02", "main_kawauso"}) {
    start([op](scene& sc) {
      auto& caller = sc.add_root("feed bar").add<early_caller>();
      caller.op = op;
      // The low order makes this object's creation step come before the manager's, which is the
      // situation under test.
      caller.creation_order = -100;
    });
    const bool empty = std::strcmp(op, "main_kawauso_02") == 0;
    EXPECT_EQ(shown(), empty ? "2" : "0") << op;
    EXPECT_EQ(manager().str_flag, empty ? 2 : 0) << op;
    // The manager must still end up pointing at the main otter, although a request reached it
    // before its own creation step.
    EXPECT_EQ(manager().MAIN_KAWAUSO, s().find("main_kawauso"));
  }
}

}  // namespace
