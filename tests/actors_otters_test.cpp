// Otter visitors, fever otters, the main otter, the point pop-up and the sound manager: motion on
// a bare clearing holding only the otter content, taps through the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/fever_otters.h"
#include "actors/main_kawauso.h"
#include "actors/otters.h"
#include "actors/point_icon.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/datetime.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "scenes/main_parts.h"
#include "shell/sound_manager.h"
#include "sim/point_counter.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "support/scenario.h"

namespace {

using game::otter_kinds;
using platform::scene;
using platform::scene_object;
using platform::vec3;

// One frame in seconds. The tests use it to turn frame counts into times: 60 frames make 1 s, and
// a length per frame divided by dt is a speed per second.
constexpr double dt = 1.0 / 60;

// Takes the two ends in either order and counts both as inside, so {4, 4.5} and {4.5, 4} accept
// the same values.
bool within(double v, game::real_range r) {
  return v >= std::min(r.a, r.b) && v <= std::max(r.a, r.b);
}

std::string kind_name(int k) {
  return std::string(game::otter_names[k]);
}

// The arcs of a jump seen frame by frame: the height above the straight line from start to
// target, and how many times it rose above half the expected height.
struct hop_trace {
  // The line the height is measured from runs from `from` to `to` over `seconds`. For a hop on the
  // spot both ends are the same point.
  vec3 from, to;
  double seconds = 1;
  double expected_height = 1;
  int frames = 0;
  double peak = 0;
  int hops = 0;
  // Whether the last sample was above half height. It makes a hop count once, on the way up,
  // however many frames it stays high.
  bool up = false;

  // Must be called once per frame, since time is taken from the number of samples. With an
  // expected height of 2.5, offsets of 0.5, 1.3, 2.5 and 1.0 cross 1.25 upwards once and give one
  // hop. After `seconds` have passed f stays at 1, so the height is then measured from the target.
  void sample(vec3 p) {
    ++frames;
    const double f = std::min(1.0, frames * dt / seconds);
    const double offset = p.y - (from.y + (to.y - from.y) * f);
    peak = std::max(peak, offset);
    if (!up && offset > expected_height / 2) ++hops;
    up = offset > expected_height / 2;
  }
};

// ---- a bare clearing: the otter content and nothing else -------------------------------------

class bare_clearing : public ::testing::Test {
 public:
  bare_clearing()
      : store(platform::key_value_store::in_memory(log)),
        e(platform::engine_services{clock, *store, log, audio, {}}) {
    log.set_echo_to_stderr(false);
  }

  // Builds a fresh scene, and may be called again within one test to start over. The first frame
  // is run here and its log lines are dropped, so a test sees just the lines it causes itself.
  // `extra` is copied into the scene builder and can add objects before that first frame.
  scene& start(std::function<void(scene&)> extra = {}) {
    e.register_scene("bare", [extra](scene& s) {
      s.add_root("Canvas").ui_root = true;
      scenes::build_main_otters(s);
      if (extra) extra(s);
    });
    e.load_scene("bare");
    frame();
    log.take_recent();
    return s();
  }
  void frame() { e.step(dt); }
  scene& s() { return *e.current_scene(); }
  // The template name must exist in the scene, because the result of the search is used without a
  // check.
  scene_object& spawn(const std::string& templ, vec3 at) {
    return s().instantiate(*s().find_template(templ), at);
  }

  // The order of these members matters: the store is built from the log, and the engine from all
  // the others. C++ initialises members in the order they are declared and destroys them in
  // reverse, so the engine must stay last.
  platform::manual_utc_clock clock;
  platform::log_sink log;
  platform::recording_audio audio;
  std::unique_ptr<platform::key_value_store> store;
  platform::engine e;
};

// Follows one otter from its creation to the choice of its first target, for visitors and fever
// otters alike. `side` is the x it starts from; its sign decides which landing range and which
// facing are expected.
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
  // The landing point is read after the first frame and then serves as the end of the traced hop.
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

  // One frame has already run since the spawn, so its position is sampled before the loop. The
  // limit of 400 samples ends the loop if the phase does not.
  hop_trace hop{start, land, row.enter.seconds, row.enter.height};
  hop.sample(o.local.position);
  while (otter.in_start && hop.frames < 400) {
    t.frame();
    // The frame that ends the phase is left out, so the number of samples is the length of the
    // phase: 120 for a phase of 2 s.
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
    // OBJ_speed is the length of one frame's step, so it is divided by dt before it is compared
    // with the table. A step of 1/30 is a speed of 2.
    EXPECT_TRUE(within(otter.OBJ_speed / dt, row.speed)) << what << " " << otter.OBJ_speed;
  } else {
    // A fever otter crosses the clearing: one that came from x -5 runs to between 4 and 4.5, one
    // from 5 to the mirrored range.
    EXPECT_TRUE(within(target.x, side < 0 ? game::real_range{4, 4.5} : game::real_range{-4.5, -4}))
        << what << " runs to " << target.x;
    EXPECT_TRUE(within(target.y, {-1, 0.5})) << what;
    EXPECT_TRUE(within(otter.OBJ_speed / dt, row.run_speed)) << what << " " << otter.OBJ_speed;
  }
  EXPECT_EQ(target.z, -1) << what;
  // Step a frame after the destroy, so that the otter is gone before the next one is spawned into
  // the same scene.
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
  // Taken after the spawn but before the otter's first frame, so the entering calls are counted
  // from zero.
  const std::size_t before = e.deferred().pending();
  // Futoshi's phase lasts 2 s: nothing falls due during the first second, one call per frame.
  for (int k = 1; k <= 60; ++k) {
    frame();
    ASSERT_EQ(e.deferred().pending(), before + k) << "frame " << k;
  }
  while (otter.in_start) frame();
  // The later calls run too and change nothing: the otter wanders on.
  const double ran_at = e.game_time();
  // The wait is longer than the 2 s phase, so calls queued near its end fall due inside the loop.
  // If one of them set a flag again, the checks below would catch it.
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
    // The choice between standing and hopping varies from pause to pause, so both outcomes are
    // counted over twelve pauses.
    int stands = 0, hops = 0;
    for (int pause = 0; pause < 12; ++pause) {
      // Gives the otter 3600 frames, or 60 s, to reach its target before the test gives up.
      int guard = 0;
      while (otter.move_flag && ++guard < 60 * 60) frame();
      ASSERT_FALSE(otter.move_flag) << kind_name(k) << " never arrived";
      // The idle hop, if any, has already made its first frame's move.
      const vec3 spot = otter.OBJ_target_point;
      EXPECT_EQ(o.local.position.x, spot.x);
      // Start and end are the same spot, so the traced offset is simply the height above the
      // ground it stands on.
      hop_trace hop{spot, spot, row.idle.seconds, row.idle.height};
      hop.sample(o.local.position);
      // Starts at 1 because the frame of arrival already belongs to the pause.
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
      // An otter that stands does not leave its spot at all, so any height above rounding error
      // means that it hopped.
      if (hop.peak < 1e-9) {
        ++stands;
      } else {
        ++hops;
        EXPECT_NEAR(hop.peak, row.idle.height, 0.01) << kind_name(k);
        EXPECT_EQ(hop.hops, row.idle.hops) << kind_name(k);
      }
    }
    // Kind 6 is the exception that must not hop. Each other kind has to show both behaviours at
    // least once in its twelve pauses.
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
  // At a speed of 2 to 2.5, the long frame gives a step of 0.4 to 0.5. The following frames last
  // 1/60 s but must still move the otter by that same length.
  EXPECT_TRUE(within(step / 0.2, {2, 2.5})) << step;
  for (int i = 0; i < 5 && otter.move_flag; ++i) {
    const vec3 before = o.local.position;
    frame();
    // The last move before the target may be shorter than a step, so the length is checked just
    // while more than one step remains.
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
  // The position alone is not enough: the run target means nothing until the entering phase is
  // over, so both conditions have to hold.
  while (!platform::approximately_equal(o.local.position, otter.OBJ_target_point) || otter.in_start)
    frame();
  // Let the entering phase's calls drain; from here only deleteOBJ is being scheduled.
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_TRUE(otter.sr->flip_x);
  std::size_t pending = e.deferred().pending();
  for (int i = 0; i < 120; ++i) {
    frame();
    // The count must grow by exactly one per frame. The 90 and 120 frames together are 3.5 s,
    // which is less than the five seconds a removal takes, so none of these calls falls due here.
    ASSERT_EQ(e.deferred().pending(), ++pending);
  }
  while (s().by_id(id)) frame();
  EXPECT_EQ(s().count_active("F_kawauso_ken"), 0u);
}

// ---- the point pop-up ------------------------------------------------------------------------

TEST_F(bare_clearing, the_pop_up_hops_spins_flies_to_the_drop_point_and_is_gone_at_1_95_s) {
  start();
  const vec3 at{1.0, 0.5, -1};
  scene_object& pop = spawn("point_icon", at);
  const std::uint64_t id = pop.id();
  const double created = e.game_time();
  // The first part of the pop-up's life is one hop on the spot, 1 s long and 2.5 high.
  hop_trace hop{at, at, 1, 2.5};
  double last_alive = 0;
  vec3 last_position;
  bool left_spot = false;
  while (s().by_id(id)) {
    frame();
    // Looked up again after the frame because `pop` refers to an object that the frame may have
    // removed; reading it then would be undefined behaviour.
    if (!s().by_id(id)) break;
    const double t = e.game_time() - created;
    const vec3 p = pop.local.position;
    last_alive = t;
    last_position = p;
    // Sampling stops after the first second, as the later flight would spoil the measured peak.
    // The 1e-9 here and below absorbs the rounding of summed frame times.
    if (t <= 1.0 + 1e-9) hop.sample(p);
    if (t > 1.0 + 1e-9 && t < 1.2 - 1e-9) {
      EXPECT_TRUE(platform::approximately_equal(p, at)) << t;
    }
    if (t > 1.25 && t < 1.85) left_spot = left_spot || !platform::approximately_equal(p, at);
    // The window is one frame wide, so the rotation is checked once, about 1 s into the spin, when
    // one full turn should be done.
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
  // The last position was copied while the pop-up was alive, so it can be compared after the
  // removal.
  EXPECT_TRUE(platform::approximately_equal(last_position, game::point_icon::drop_end));
}

TEST_F(bare_clearing, the_pop_up_ends_its_spin_unfinished) {
  start();
  scene_object& pop = spawn("point_icon", {0, 0, -1});
  const std::uint64_t id = pop.id();
  double rotation = 0;
  while (s().by_id(id)) {
    // Read before each frame, so the value left at the end is the one from the last frame the
    // pop-up survived.
    rotation = pop.local.rotation.y;
    frame();
  }
  // A turn of 360 degrees takes about 1 s, so a life of 1.95 s ends near 702 degrees, short of the
  // two full turns.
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
    // Joins the numbers of all the active poses, so two poses showing at once give a string such
    // as "03" and fail the comparison, and no pose gives an empty one.
    std::string out;
    const char* names[] = {"kawauso_main", "kawauso_main2", "kawauso_main3", "kawauso_main5"};
    const char* numbers[] = {"0", "2", "3", "5"};
    for (int i = 0; i < 4; ++i)
      if (s().find("main_kawauso")->find_child(names[i])->active_self()) out += numbers[i];
    return out;
  }
  void run(double seconds) {
    // Rounds to whole frames: 1.05 s becomes 63 frames, just past the one second of a reaction.
    for (long i = std::lround(seconds / dt); i > 0; --i) frame();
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
  // In each step the pose is the one expected after the operation. In the last case the reaction's
  // own ending, still due from the first request, brings pose 3 back to 0 even though nothing else
  // asked for it.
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
    // Each case gets a new scene, so no pose or pending call is carried over from the case before.
    start();
    ASSERT_EQ(shown(), "0") << c.what;
    for (const step& st : c.steps) {
      if (std::strcmp(st.op, "wait") == 0)
        run(1.05);
      else
        ASSERT_TRUE(s().find("main_kawauso_manager")->call(st.op));
      EXPECT_EQ(shown(), st.shown) << c.what << " after " << st.op;
      // The manager's own number must agree with the pose that is visible, not just one of the
      // two.
      EXPECT_EQ(std::to_string(manager().str_flag), st.shown) << c.what << " after " << st.op;
    }
  }
}

// Asks for the empty-bar pose (or the normal one) before the main otter's manager is created,
// as the feed bar does during its own creation step.
class early_caller : public platform::behaviour_of<early_caller> {
 public:
  std::string op;
  void on_create() override { find("main_kawauso_manager")->call(op); }
};

TEST_F(main_otter, requests_made_before_the_manager_is_created_work) {
  for (const char* op : {"main_kawauso_02", "main_kawauso"}) {
    start([op](scene& sc) {
      auto& caller = sc.add_root("feed bar").add<early_caller>();
      caller.op = op;
      // Puts this object's creation step ahead of the manager's, which is the order the test is
      // about.
      caller.creation_order = -100;
    });
    const bool empty = std::strcmp(op, "main_kawauso_02") == 0;
    EXPECT_EQ(shown(), empty ? "2" : "0") << op;
    EXPECT_EQ(manager().str_flag, empty ? 2 : 0) << op;
    // The early call must not keep the manager from finding its main otter, whichever pose was
    // asked for.
    EXPECT_EQ(manager().MAIN_KAWAUSO, s().find("main_kawauso"));
  }
}

// ---- taps, through the whole game ------------------------------------------------------------

struct tapped_game {
  testing_support::scenario sc;

  // `before_start` is pasted into the script as it stands, so each of its lines must end with a
  // newline. The fixed clock and seed make the run repeatable.
  explicit tapped_game(const std::string& before_start = "") {
    sc.run("clock 2020-01-01T00:00:00Z\nseed 5\n" + before_start + "start main\nframes 1");
  }
  scene& s() { return sc.scene(); }
  int read(std::string_view key) { return sc.runner().store().read_int(key, 0); }
  void frames(int n) { sc.run("frames " + std::to_string(n)); }
  scene_object& spawn(const std::string& templ, vec3 at) {
    return s().instantiate(*s().find_template(templ), at);
  }
  // Hands over the sounds since the last call and forgets them. Tests call it once just before a
  // touch to discard what came earlier.
  std::vector<std::string> audio() {
    auto h = sc.runner().audio().history;
    sc.runner().audio().history.clear();
    return h;
  }
  std::size_t live(std::string_view name) { return s().count_active(name); }
  std::string shown_pose() {
    for (const char* n : {"kawauso_main", "kawauso_main2", "kawauso_main3", "kawauso_main5"})
      if (s().find("main_kawauso")->find_child(n)->active_self()) return n;
    return "";
  }
};

// Runs `on_create` of every copy of the template it is put on: a window on the moment the play
// counter shows its "new" pop-up.
class creation_probe : public platform::behaviour_of<creation_probe> {
 public:
  // Set it on the template before a copy is made. It may stay empty, and then creation passes
  // without a call.
  std::function<void()> seen;
  void on_create() override {
    if (seen) seen();
  }
};

TEST(otter_tap, reacts_at_once_then_leaves_two_seconds_later_counted_and_paid_in_that_order) {
  tapped_game g;
  // 150 frames are 2.5 s, enough for the first visitor to have finished entering.
  g.frames(150);
  // The oldest visitor of the first run.
  scene_object* o = nullptr;
  for (auto& r : g.s().roots())
    if (!r->is_template() && r->get<game::otter_visitor>()) {
      o = g.s().find(r->name());
      break;
    }
  ASSERT_NE(o, nullptr);
  auto& otter = *o->get<game::otter_visitor>();
  const int k = otter.kind();
  const std::uint64_t id = o->id();
  const int live_before = g.read(game::keys::KEY_OBJCURRNT);
  // With one live visitor the later fall to 0 is exact and cannot be hidden by another otter.
  ASSERT_EQ(live_before, 1);

  struct moment {
    bool otter_removed;
    int live_count, plays, points;
  };
  std::vector<moment> at_new_pop;
  g.s().find_template("NEW_POP")->add<creation_probe>().seen = [&] {
    // An otter being removed can still be found by its id at this moment, so its state is asked
    // for instead of its absence.
    at_new_pop.push_back({g.s().by_id(id)->is_destroying(), g.read(game::keys::KEY_OBJCURRNT),
                          g.read(game::keys::KEY_OBJ_CURRNT(k)), g.read(game::keys::KEY_POINT)});
  };
  g.audio();

  g.sc.run("tap " + o->name());
  EXPECT_EQ(g.live("point_icon"), 1u);
  EXPECT_EQ(g.audio(),
            std::vector<std::string>{otter.rules().cry2 ? "once se_cry2" : "once se_cry1"});
  EXPECT_EQ(g.shown_pose(), "kawauso_main5");
  EXPECT_EQ(o->sprite->picture, "otter_" + kind_name(k) + "_touch");
  EXPECT_FALSE(otter.frame_out);

  // The main otter's reaction lasts 1 s, so it is over after 62 frames, while the touched otter is
  // still leaving.
  g.frames(62);
  EXPECT_EQ(g.shown_pose(), "kawauso_main");
  // Brings the total to 119 frames, one short of the 2 s at which the otter goes. Nothing may be
  // counted or paid yet.
  g.frames(119 - 62);
  ASSERT_NE(g.s().by_id(id), nullptr);
  EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), live_before);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 0);

  // 121 frames after the tap the 2 s have passed, and removal, count and payment must all have
  // happened.
  g.frames(2);
  EXPECT_EQ(g.live("point_icon"), 0u);
  EXPECT_EQ(g.s().by_id(id), nullptr);
  EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), live_before - 1);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(k)), 1);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), game::point_counter::otter_reward[k]);
  // When the first play showed its "new" pop-up: removed, count lowered, not yet paid.
  ASSERT_EQ(at_new_pop.size(), 1u);
  EXPECT_TRUE(at_new_pop[0].otter_removed);
  EXPECT_EQ(at_new_pop[0].live_count, live_before - 1);
  EXPECT_EQ(at_new_pop[0].points, 0);
  // And the store on disk agrees after a restart.
  g.sc.run("quit\nstart main");
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(k)), 1);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), game::point_counter::otter_reward[k]);
}

TEST(otter_tap, a_second_touch_on_a_leaving_otter_changes_nothing) {
  tapped_game g;
  scene_object& o = g.spawn("kawauso_hakase", {-5, 0, -1});
  g.frames(90);
  g.audio();
  o.pointer_enter();
  g.frames(30);
  o.pointer_enter();
  EXPECT_EQ(g.audio().size(), 1u);
  EXPECT_EQ(g.live("point_icon"), 1u);
  // By now 3 s have passed since the first touch and 2.5 s since the second, so a second count or
  // payment would already show.
  g.frames(150);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(4)), 1);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 20);
}

TEST(otter_tap, a_finger_on_the_screen_reaches_the_otter_through_its_pop_up_and_the_main_otter) {
  tapped_game g;
  // Right in front of the main otter, so the touch has to pass it by.
  scene_object& o = g.spawn("kawauso_arisa", {1.85, -4.1, -1});
  auto& otter = *o.get<game::otter_visitor>();
  // Set by hand to skip the entering phase, so the otter stays where the touch is aimed.
  otter.in_start = false;
  otter.frame_out = false;  // stands still for the test
  g.frames(1);
  const scene_object& pop = g.spawn("point_icon", {1.85, -4.1, -1.5});
  g.frames(1);
  ASSERT_TRUE(pop.active_self());
  // This goes through the screen position, unlike the tests that call pointer_enter on the otter
  // directly, so whatever lies at that point takes part. Hitflag is false once the touch has
  // reached the otter.
  g.sc.run("touch 1.85 -4.1");
  EXPECT_FALSE(otter.Hitflag);
}

TEST(otter_tap, the_reward_uses_the_playground_level_found_at_start) {
  struct row {
    const char* kind;
    int level, paid;
  };
  for (row r : {row{"ken", 2, 12}, row{"youkai", 2, 61}, row{"tarou", 2, 36}, row{"rika", 4, 56},
                row{"futoshi", 0, 20}}) {
    // The level has to be in the store before the scene starts, because it is read then. At level
    // 2 a ken pays 12, against the 10 of an otter paid as a ken without a level.
    tapped_game g("set LEVEL_SET1 " + std::to_string(r.level) + "\n");
    scene_object& o = g.spawn(std::string("kawauso_") + r.kind, {5, 0, -1});
    // 130 frames take it past its entering phase, and the 125 after the touch are just over the 2
    // s until payment.
    g.frames(130);
    o.pointer_enter();
    g.frames(125);
    EXPECT_EQ(g.read(game::keys::KEY_POINT), r.paid) << r.kind;
  }
}

TEST(otter_tap, an_otter_touched_while_entering_leaves_at_once_and_never_wanders) {
  tapped_game g;
  scene_object& o = g.spawn("kawauso_ginji", {-5, 0, -1});
  auto& otter = *o.get<game::otter_visitor>();
  g.frames(20);
  ASSERT_TRUE(otter.in_start);
  o.pointer_enter();
  // 20 and 90 frames make 110, still short of the 120 of the phase; 15 more pass it. The otter
  // itself leaves at frame 140, so it can still be read in the checks below.
  g.frames(90);
  EXPECT_TRUE(otter.in_start);
  g.frames(15);
  EXPECT_FALSE(otter.in_start);   // the phase still ends on schedule, 2 s after it began
  EXPECT_TRUE(otter.target_set);  // no wander target was ever chosen
}

TEST(otter_tap, every_kind_leaves_on_its_hop_and_futoshi_vanishes_before_it_lands) {
  for (int k = 0; k < 16; ++k) {
    const game::otter_kind& row = otter_kinds[k];
    tapped_game g;
    scene_object& o = g.spawn("kawauso_" + kind_name(k), {k % 2 ? 5.0 : -5.0, 0, -1});
    auto& otter = *o.get<game::otter_visitor>();
    const std::uint64_t id = o.id();
    while (otter.in_start) g.frames(1);
    // One more frame lets the otter choose a target, so the leaving hop starts from an otter that
    // is wandering.
    g.frames(1);
    const vec3 from = o.local.position;
    g.audio();
    o.pointer_enter();
    EXPECT_EQ(g.audio(), std::vector<std::string>{k == 2 ? "once se_cry2" : "once se_cry1"})
        << kind_name(k);
    // It leaves towards the side it is facing: x 4 when flipped, -4 otherwise.
    EXPECT_EQ(otter.endPos.x, otter.sr->flip_x ? 4 : -4) << kind_name(k);
    EXPECT_TRUE(otter.endPos.y >= 0 && otter.endPos.y <= 2) << kind_name(k);
    EXPECT_EQ(otter.endPos.z, 0) << kind_name(k);
    const vec3 end = otter.endPos;  // the otter is gone when we compare
    hop_trace hop{from, end, row.leave.seconds, row.leave.height};
    vec3 last = from;
    while (g.s().by_id(id)) {
      g.frames(1);
      if (!g.s().by_id(id)) break;
      last = o.local.position;
      hop.sample(last);
    }
    // The time until removal is 2 s for each kind, whatever the length of its hop in the table.
    EXPECT_NEAR(hop.frames, 120, 1.5) << kind_name(k);
    EXPECT_NEAR(hop.peak, row.leave.height, 0.01) << kind_name(k);
    EXPECT_EQ(hop.hops, row.leave.hops) << kind_name(k);
    const double short_of_landing = platform::length(end - last);
    // Kind 3 is still in the air when the 2 s are over, so a clear distance to its end point must
    // remain. The others have to be within 0.2 of theirs.
    if (k == 3) {
      EXPECT_GT(short_of_landing, 0.5) << kind_name(k) << " landed before it vanished";
    } else {
      EXPECT_LT(short_of_landing, 0.2) << kind_name(k);
    }
  }
}

TEST(otter_tap, the_reduced_otter_wanders_at_once_and_pays_as_a_ken_without_a_count) {
  tapped_game g;
  // Built by hand instead of from a template, so the sprite and the pop-up template have to be
  // supplied here.
  scene_object& o = g.s().add_root("kawauso");
  o.local.position = {0, 0, -1};
  o.sprite = platform::sprite{"otter_ken", 0.95, 0.8};
  auto& otter = o.add<game::kawauso>();
  otter.point_icon = g.s().find_template("point_icon");
  const std::uint64_t id = o.id();
  g.frames(2);
  EXPECT_FALSE(otter.target_set);  // wandering from its first frame
  EXPECT_NE(o.local.position, (vec3{0, 0, -1}));
  g.audio();
  const int live_before = g.read(game::keys::KEY_OBJCURRNT);
  o.pointer_enter();
  // This otter keeps its picture when touched, makes no sound and leaves the main otter in its
  // normal pose; the pop-up is the one visible answer.
  EXPECT_EQ(o.sprite->picture, "otter_ken");
  EXPECT_TRUE(g.audio().empty());
  EXPECT_EQ(g.shown_pose(), "kawauso_main");
  EXPECT_EQ(g.live("point_icon"), 1u);
  g.frames(121);
  EXPECT_EQ(g.s().by_id(id), nullptr);
  // The live count is lowered here too but does not go below zero.
  EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), std::max(0, live_before - 1));
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 10);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(0)), 0);
}

// ---- fever otters, through the whole game ----------------------------------------------------

TEST(fever_otter_tap, touched_on_the_way_pays_after_2_s_and_is_counted_and_gone_after_5_s) {
  tapped_game g;
  scene_object& o = g.spawn("F_kawauso_fuziko", {5, 0, -1});
  auto& otter = *o.get<game::fever_otter>();
  const std::uint64_t id = o.id();
  const int live = g.read(game::keys::KEY_OBJCURRNT);
  while (otter.in_start) g.frames(1);
  g.frames(5);
  g.audio();
  o.pointer_enter();
  EXPECT_EQ(g.audio(), std::vector<std::string>{"once se_cry2"});
  EXPECT_EQ(g.shown_pose(), "kawauso_main5");
  // 119 frames are just under the 2 s until payment, and the next two pass it. The play count must
  // still be 0 then.
  g.frames(119);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 0);
  g.frames(2);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 10);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(2)), 0);
  // Comes to 299 frames since the touch, one short of 5 s. The two frames after it cross that
  // mark, and the otter is counted and removed.
  g.frames(300 - 121 - 1);
  ASSERT_NE(g.s().by_id(id), nullptr);
  g.frames(2);
  EXPECT_EQ(g.s().by_id(id), nullptr);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(2)), 1);
  // Unlike a visitor, a fever otter leaves the live count as it was.
  EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), live);
}

TEST(fever_otter_tap, at_the_far_side_it_vanishes_after_five_s_uncounted_and_paid_only_if_in_time) {
  struct row {
    double touch_after_arrival;  // < 0: never touched
    int points;
  };
  // Touches from a fraction of a second after arrival: one within the length of a run step
  // (about 0.1 s) would still let its own removal come first.
  for (row r : {row{-1, 0}, row{0.3, 10}, row{2.9, 10}, row{3.5, 0}}) {
    tapped_game g;
    scene_object& o = g.spawn("F_kawauso_maegami", {-5, 0, -1});
    auto& otter = *o.get<game::fever_otter>();
    const std::uint64_t id = o.id();
    const int live = g.read(game::keys::KEY_OBJCURRNT);
    while (otter.in_start ||
           !platform::approximately_equal(o.local.position, otter.OBJ_target_point))
      g.frames(1);
    const double arrived = g.sc.engine().game_time();
    bool touched = false;
    while (g.s().by_id(id)) {
      if (!touched && r.touch_after_arrival >= 0 &&
          g.sc.engine().game_time() >= arrived + r.touch_after_arrival) {
        o.pointer_enter();
        touched = true;
      }
      g.frames(1);
    }
    const double removed_after = g.sc.engine().game_time() - arrived;
    EXPECT_GT(removed_after, 5.0) << r.touch_after_arrival;
    // Allows eleven frames beyond the 5 s, about 0.18 s.
    EXPECT_LT(removed_after, 5.0 + 8 * dt + 3 * dt) << r.touch_after_arrival;
    // Waits over 6 s more, so a payment or count that outlived the otter would show up.
    g.frames(400);
    EXPECT_EQ(g.read(game::keys::KEY_POINT), r.points) << r.touch_after_arrival;
    // A touched fever otter is counted 5 s after the touch, which is later than its removal here,
    // so no touch in the table adds a play.
    EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(1)), 0) << r.touch_after_arrival;
    EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), live);
  }
}

TEST(fever_otter_tap, the_maegami_fever_otter_logs_its_payment_and_only_tatsuya_logs_entering) {
  tapped_game g;
  g.frames(5);  // the first run's visitors have written their entering lines
  // Reads the log once to use up the visitors' lines, so that the dump at the end holds one
  // entering line.
  g.sc.run("dump log");
  scene_object& m = g.spawn("F_kawauso_maegami", {-5, 0, -1});
  g.spawn("F_kawauso_tatsuya", {5, 0, -1});
  g.frames(30);
  m.pointer_enter();
  g.frames(125);
  const auto lines = g.sc.lines_with("dump log", "log: ");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "入場中"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fマエガミポイント加算"), 1);
  auto paid = std::find(lines.begin(), lines.end(), "マエガミtouchポイント加算10");
  auto logged = std::find(lines.begin(), lines.end(), "Fマエガミポイント加算");
  // If the payment line were missing, `paid` would be the end of the list and the comparison would
  // fail. The count above already shows that `logged` was found.
  EXPECT_LT(paid, logged);
}

// ---- sound -----------------------------------------------------------------------------------

TEST(sound, music_and_effects_follow_their_stored_flags) {
  testing_support::scenario sc;
  // Runs the script and returns the sounds reported after it, so each expected list covers one
  // script.
  auto audio = [&](const std::string& script) {
    return sc.lines_with(script + "\ndump audio", "audio: ");
  };
  using lines = std::vector<std::string>;
  EXPECT_EQ(audio("start main\nframes 1"), lines{"play bgm_glade"});
  EXPECT_EQ(audio("call sound_manager SE_cry1_class\ncall sound_manager SE_cry2_class\n"
                  "call sound_manager SE_dec_class\ncall sound_manager BGM_class"),
            (lines{"once se_cry1", "once se_cry2", "once se_decide", "once bgm_glade"}));
  EXPECT_EQ(audio("call sound_manager SE_class_setting\ncall sound_manager SE_cry1_class"),
            lines{});
  // The stored flag is 1 when the sound is off and 0 when it is on. The default of -1 tells a key
  // that was not written from both.
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_SEFLAG, -1), 1);
  EXPECT_EQ(audio("call sound_manager BGM_class_setting"), lines{"stop bgm_glade"});
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_BGMFLAG, -1), 1);
  // Both flags survive a restart.
  EXPECT_EQ(audio("quit\nstart main\nframes 1\ncall sound_manager SE_cry1_class"),
            lines{"stop all"});  // only the old scene going away
  EXPECT_EQ(audio("call sound_manager BGM_open_setting\ncall sound_manager SE_open_setting\n"
                  "call sound_manager SE_cry1_class"),
            (lines{"play bgm_glade", "once se_cry1"}));
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_BGMFLAG, -1), 0);
  EXPECT_EQ(sc.runner().store().read_int(game::keys::KEY_SEFLAG, -1), 0);
}

TEST(sound, the_four_sources_are_taken_in_order_from_the_sound_manager_object) {
  testing_support::scenario sc;
  sc.run("start main\nframes 1");
  auto& m = *sc.scene().find("sound_manager")->get<game::sound_manager>();
  // Stops the test if a source is missing, since the lines below use all four pointers.
  ASSERT_TRUE(m.BGM && m.SE_dec && m.SE_cry1 && m.SE_cry2);
  EXPECT_EQ(m.BGM->clip, "bgm_glade");
  EXPECT_TRUE(m.BGM->loop);
  EXPECT_EQ(m.SE_dec->clip, "se_decide");
  EXPECT_EQ(m.SE_cry1->clip, "se_cry1");
  EXPECT_EQ(m.SE_cry2->clip, "se_cry2");
}

// A clip as the generator writes it: 16-bit mono 22050 Hz PCM.
struct wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Returns an empty wav, with all fields 0, if the file cannot be read or is not RIFF/WAVE; the
// caller's check for one channel then fails. Numbers are copied in the machine's own byte order,
// which must be little-endian as in the file.
wav read_wav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, &bytes[at], 2);
    return v;
  };
  wav w;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
      std::memcmp(&bytes[8], "WAVE", 4))
    return w;
  // Walks the chunks after the 12-byte header. Each has a 4-byte name and a 4-byte size ahead of
  // its data, and unknown chunks are skipped.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = u32(at + 4);
    if (!std::memcmp(&bytes[at], "fmt ", 4)) {
      // Offsets count from the start of the chunk: 8 bytes of name and size, then 2 of format
      // code, which puts the channels at 10, the rate at 12 and the bits at 22.
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (!std::memcmp(&bytes[at], "data", 4)) {
      w.samples.resize(size / 2);
      std::memcpy(w.samples.data(), &bytes[at + 8], w.samples.size() * 2);
    }
    // Chunks are padded to an even length and the size leaves the padding out: a size of 5 moves
    // on by 14 bytes.
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(sound, the_clips_are_short_audible_and_the_two_cries_differ) {
  struct clip {
    const char* name;
    double min_seconds, max_seconds;
  };
  std::vector<wav> cries;
  for (clip c : {clip{"bgm_glade", 3, 20}, clip{"se_decide", 0.1, 1}, clip{"se_cry1", 0.1, 1},
                 clip{"se_cry2", 0.1, 1}}) {
    const auto file = platform::find_asset("sound", c.name, {".wav"});
    ASSERT_TRUE(file) << c.name;
    const wav w = read_wav(*file);
    EXPECT_EQ(w.channels, 1) << c.name;
    EXPECT_EQ(w.rate, 22050) << c.name;
    EXPECT_EQ(w.bits, 16) << c.name;
    const double seconds = double(w.samples.size()) / 22050;
    EXPECT_TRUE(seconds >= c.min_seconds && seconds <= c.max_seconds) << c.name << " " << seconds;
    // Summed as a double, because the squares of a few loud samples would already overflow an int.
    double energy = 0;
    int peak = 0;
    for (std::int16_t v : w.samples) {
      energy += double(v) * v;
      // Widened before abs so that -32768 becomes 32768, which the check below rejects as
      // clipping.
      peak = std::max(peak, std::abs(int(v)));
    }
    // The divisor is at least 1, so a clip without samples gives a level of 0 and fails the check
    // instead of dividing by zero.
    const double rms = std::sqrt(energy / std::max<std::size_t>(1, w.samples.size()));
    EXPECT_GT(rms, 1000) << c.name << " is (nearly) silent";
    EXPECT_LT(peak, 32767) << c.name << " clips";
    // True for names that begin with "se_cry", which picks the two cries out of the four clips.
    if (std::string(c.name).rfind("se_cry", 0) == 0) cries.push_back(w);
  }
  ASSERT_EQ(cries.size(), 2u);
  EXPECT_NE(cries[0].samples, cries[1].samples);
}

}  // namespace
