// Food items, animal visitors and the "new" pop-up: how each family moves, what a tap does, and
// what a finished play books in the clearing's managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "actors/animals.h"
#include "actors/foods.h"
#include "actors/main_kawauso.h"
#include "platform/core/scene.h"
#include "scenes/main_parts.h"
#include "shell/popups.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "support/harness.h"
#include "support/scenario.h"

namespace {

using platform::scene_object;
using platform::vec3;

// Checks how food items, animal visitors and pop-ups move, how they answer a touch, and what a
// finished play books. The motion, touch and pop-up tests put actors on the small stage of
// actor_stage, step it frame by frame, and judge by the actors' fields and the counts of tweens
// and deferred calls. The booking tests run scripted scenarios in the main scene and read points,
// play counts and places back from the store. Random values are seeded and checked against ranges,
// and the frame counts rest on 60 frames a second.
constexpr double dt = testing_support::engine_harness::frame_seconds;

// The food and animal templates of the main scene on a stage of their own, with a plain pop-up
// template, so one actor can be watched without visitors or managers around it.
class actor_stage : public testing_support::engine_fixture {
 protected:
  actor_stage() {
    e.strict = true;
    // A fixed seed repeats the same random choices on each run, so a failure can be reproduced.
    e.random().seed(11);
    clock_follows_frames = true;
    load("stage", [](platform::scene& s) {
      scene_object& icon = s.add_root("point_icon");
      icon.sprite = platform::sprite{"point_icon", 0.4, 0.4};
      // The icon becomes a template before the foods are built with it, as a touched food shows a
      // copy of it.
      s.make_template(icon);
      scenes::build_main_foods(s, icon);
    });
  }

  platform::scene& stage() { return s(); }
};

// Takes its bounds in either order and includes both, so a range written from high to low, as a
// kind's rules may hold it, works as well.
bool within(double v, double a, double b) {
  return v >= std::min(a, b) && v <= std::max(a, b);
}

// --- Motion --------------------------------------------------------------------------------------

struct walker_case {
  const char* name;
  // In units per second. The item's own speed is per frame, so the test divides it by dt: a speed
  // of 4 is about 0.067 a frame.
  double speed_a, speed_b;
  bool hops_in_pauses;
};

void PrintTo(const walker_case& c, std::ostream* os) {
  *os << c.name;
}

class walkers : public actor_stage, public ::testing::WithParamInterface<walker_case> {};

// Fish and crabs travel along their row at a speed fixed per target, turn to face right on the
// frame they arrive, and pause 1 s there: fish stand or hop on the spot, crabs only stand.
TEST_P(walkers, keep_to_their_row_and_pause_a_second_at_each_target) {
  const walker_case c = GetParam();
  scene_object& o = spawn(c.name);
  auto& item = *o.get<game::food_item>();
  // Read before the first frame, so it is the height at which the item was placed and not one it
  // has moved to.
  const double row_y = o.local.position.y;

  // was_moving starts true so that the first standing frame counts as an arrival.
  bool reached_row = false, was_moving = true, hopped = false;
  int pauses = 0, pause_frames = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    frame();
    if (item.move_flag) {
      if (!was_moving) {
        // The pause is measured when walking resumes. One second is 60 frames, and one more is
        // allowed because the timer can only be noticed on a frame.
        EXPECT_GE(pause_frames, 60);
        EXPECT_LE(pause_frames, 61);
      }
      EXPECT_EQ(o.local.position.y, row_y);
      EXPECT_EQ(o.local.position.z, -1);
      EXPECT_TRUE(within(item.OBJ_target_point.x, 0, 1)) << item.OBJ_target_point.x;
      EXPECT_TRUE(within(item.OBJ_speed / dt, c.speed_a, c.speed_b)) << item.OBJ_speed / dt;
      // The item may start outside 0..1, so its position is held to the row only after the first
      // arrival; the target is checked from the start.
      if (reached_row) {
        EXPECT_TRUE(within(o.local.position.x, 0, 1)) << o.local.position.x;
      }
    } else {
      if (was_moving) {
        ++pauses;
        pause_frames = 0;
        reached_row = true;
        // On the spot (a fish's idle hop may already have lifted it).
        EXPECT_EQ(o.local.position.x, item.OBJ_target_point.x);
        EXPECT_TRUE(item.sr->flip_x) << "faces right for the pause";
      }
      ++pause_frames;
      // The item is alone on the stage, so an active tween during a pause can only be its hop.
      if (e.tweens().active() > 0) hopped = true;
    }
    if (!c.hops_in_pauses) {
      // ASSERT ends the test on the first bad frame; EXPECT could repeat the message on thousands
      // of them.
      ASSERT_EQ(e.tweens().active(), 0u) << "a crab never hops";
    }
    was_moving = item.move_flag;
  }
  // Even at 1 unit a second, crossing a row 1 wide and pausing takes about 2 s, so a minute holds
  // far more than ten pauses.
  EXPECT_GE(pauses, 10);
  EXPECT_EQ(hopped, c.hops_in_pauses);
}

// The names become part of the test names, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FoodMotion, walkers,
                         ::testing::Values(walker_case{"item_fishA", 4, 5, true},
                                           walker_case{"item_fishC", 4, 5, true},
                                           walker_case{"item_fishD", 1, 2, true},
                                           walker_case{"item_crabA", 4, 5, false},
                                           walker_case{"item_crabD", 2, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using FoodMotion = actor_stage;

// Earlier shellfish stay on the stage while the next is watched, so the zero counts hold for all
// those spawned so far.
TEST_F(FoodMotion, shellfish_lie_still_and_schedule_nothing) {
  for (const char* name : {"item_kaiA", "item_kaiB", "item_kaiC", "item_kaiD"}) {
    scene_object& o = spawn(name);
    const vec3 start = o.local.position;
    frames(30 * 60);
    EXPECT_EQ(o.local.position, start) << name;
    EXPECT_EQ(e.tweens().active(), 0u) << name;
    EXPECT_EQ(e.deferred().pending(), 0u) << name;
    EXPECT_FALSE(o.get<game::food_item>()->sr->flip_x) << name;
  }
}

// A frog moves only by hops: one 0.5 s hop onto a point of its row left of the centre, then a
// 1 s pause (standing or hopping on the spot) facing right.
TEST_F(FoodMotion, frogs_move_only_by_hops_between_points_of_their_row) {
  for (const char* name : {"item_FrogA", "item_FrogD"}) {
    scene_object& o = spawn(name);
    auto& frog = *o.get<game::frog_item>();
    const double row_y = o.local.position.y;
    bool was_moving = true;
    int landings = 0, pause_frames = 0;
    for (int i = 0; i < 40 * 60; ++i) {
      const vec3 before = o.local.position;
      // Counted before the frame as well as after it: a hop that ends in this frame is gone
      // afterwards, and one that starts in it was not there before. Either count explains a move.
      const std::size_t hops_before = e.tweens().active();
      frame();
      if (!(o.local.position == before)) {
        EXPECT_TRUE(hops_before > 0 || e.tweens().active() > 0) << name << " moved without a hop";
      }
      // The whole range lies left of the centre, unlike the 0..1 of fish and crabs, and is checked
      // on each frame, during pauses too.
      EXPECT_TRUE(within(frog.OBJ_target_point.x, -2, -0.9)) << frog.OBJ_target_point.x;
      EXPECT_EQ(frog.OBJ_target_point.y, row_y);
      if (!frog.move_flag && was_moving) {
        ++landings;
        pause_frames = 0;
        EXPECT_EQ(o.local.position.x, frog.OBJ_target_point.x) << name << " lands on its target";
        EXPECT_TRUE(frog.sr->flip_x);
        EXPECT_TRUE(frog.move_jamp && frog.move_jamp_wait);
      }
      if (!frog.move_flag) ++pause_frames;
      if (frog.move_flag && !was_moving) {
        // The same 60 or 61 frames as for the walkers, counted from the landing frame on.
        EXPECT_GE(pause_frames, 60);
        EXPECT_LE(pause_frames, 61);
      }
      was_moving = frog.move_flag;
    }
    // A hop of 0.5 s and a pause of 1 s make a cycle of 1.5 s, so 40 s hold about 26 landings; 15
    // leaves room.
    EXPECT_GE(landings, 15) << name;
    // The first frog has to go before the second is watched, because its hops would count as
    // active tweens and hide a move without a hop.
    stage().destroy(o);
    frame();
  }
}

// --- Tap reaction (before the 2 s delay runs out) ------------------------------------------------

enum class touch_moment { at_once, while_swimming, during_pause };

struct touch_case {
  const char* name;
  touch_moment when;
  // The x of the landing point the item must choose for its leave hop, negative for the left side.
  double leave_x;
};

// Declared ahead because PrintTo calls it before its definition.
std::string moment_name(touch_moment m);
void PrintTo(const touch_case& c, std::ostream* os) {
  *os << c.name << " " << moment_name(c.when);
}

std::string moment_name(touch_moment m) {
  switch (m) {
    case touch_moment::at_once:
      return "at_once";
    case touch_moment::while_swimming:
      return "while_swimming";
    case touch_moment::during_pause:
      return "during_pause";
  }
  return "?";
}

class touches : public actor_stage, public ::testing::WithParamInterface<touch_case> {};

TEST_P(touches, send_the_item_off_the_way_it_faces_and_only_once) {
  const touch_case c = GetParam();
  scene_object& o = spawn(c.name);
  auto& item = *o.get<game::food_item>();
  // One frame lets the item start before it is touched, in the at_once case too.
  frame();
  if (c.when == touch_moment::while_swimming) {
    frames(3);
    ASSERT_TRUE(item.move_flag);
  }
  if (c.when == touch_moment::during_pause) {
    ASSERT_TRUE(frames_until([&] { return !item.move_flag; }));
  }

  // Kept before the touch, because both the recorded touch position and the pop-up must match the
  // place where the item stood then.
  const vec3 touched_at = o.local.position;
  o.pointer_enter();
  EXPECT_FALSE(item.frame_out);
  EXPECT_FALSE(item.Hitflag);
  EXPECT_EQ(item.endPos.x, c.leave_x);
  EXPECT_TRUE(within(item.endPos.y, 0, 2));
  EXPECT_EQ(item.endPos.z, 0);
  EXPECT_EQ(item.touch_Position, touched_at);
  ASSERT_EQ(stage().count_active("point_icon"), 1u);
  EXPECT_EQ(stage().find("point_icon")->local.position, touched_at);

  // Taken after the first touch has scheduled its calls. A second touch that added more would
  // remove or pay for the same item twice.
  const std::size_t pending = e.deferred().pending();
  o.pointer_enter();
  EXPECT_EQ(stage().count_active("point_icon"), 1u) << "a second touch does nothing";
  EXPECT_EQ(e.deferred().pending(), pending);

  // The leave hop alone moves it now: nearly at its landing point just before it is removed.
  frames(117);
  // 117 frames are 1.95 s, just short of the removal at 2 s. The hop is not quite over, hence the
  // wide tolerance and an item that still counts as active.
  EXPECT_NEAR(o.local.position.x, item.endPos.x, 0.25);
  EXPECT_EQ(stage().count_active(c.name), 1u);
}

// Shellfish never flip and leave to -4. Fish, frogs and crabs face right in a pause and leave to
// 4, and the fish touched while swimming is expected there as well.
INSTANTIATE_TEST_SUITE_P(FoodTap, touches,
                         ::testing::Values(touch_case{"item_kaiA", touch_moment::at_once, -4},
                                           touch_case{"item_kaiD", touch_moment::at_once, -4},
                                           touch_case{"item_fishA", touch_moment::while_swimming,
                                                      4},
                                           touch_case{"item_fishB", touch_moment::during_pause, 4},
                                           touch_case{"item_FrogC", touch_moment::during_pause, 4},
                                           touch_case{"item_crabB", touch_moment::during_pause, 4}),
                         [](const auto& info) {
                           return std::string(info.param.name) + "_" + moment_name(info.param.when);
                         });

// --- Animal motion -------------------------------------------------------------------------------

struct animal_case {
  const char* name;
  double side_x;
  // Pauses required within 40 s; 0, as for animal_mmzc, asks for none.
  int min_pauses;
};

void PrintTo(const animal_case& c, std::ostream* os) {
  *os << c.name << " at x " << c.side_x;
}

class animal_walks : public actor_stage, public ::testing::WithParamInterface<animal_case> {};

// An animal hops in from its edge onto a point of its own side, stays in the entering phase for
// its kind's time, then walks among points of its kind's band, standing 1 s at each.
TEST_P(animal_walks, enter_from_the_edge_then_walk_and_stand) {
  const animal_case c = GetParam();
  scene_object& o = spawn(c.name, vec3{c.side_x, 0.3, -1});
  auto& animal = *o.get<game::animal_visitor>();
  // The expected ranges come from the kind's own rules, so the test checks that the animal obeys
  // them and not that the numbers are the right ones.
  const game::animal_kind& k = animal.rules();
  const double born = e.game_time();
  frame();

  // An animal from the left edge is flipped to face right and lands between -2.5 and -1; one from
  // the right mirrors this, with 1 to 2.5.
  const bool from_left = c.side_x < 0;
  EXPECT_EQ(animal.sr->flip_x, from_left);
  const vec3 landing = animal.s_OBJ_target_point;
  EXPECT_TRUE(from_left ? within(landing.x, -2.5, -1) : within(landing.x, 1, 2.5)) << landing.x;
  EXPECT_TRUE(within(landing.y, k.enter_y.a, k.enter_y.b)) << landing.y;
  EXPECT_EQ(landing.z, -1);

  ASSERT_TRUE(frames_until([&] { return !animal.in_start; }));
  const double phase = e.game_time() - born;
  EXPECT_GE(phase, std::min(k.phase.a, k.phase.b));
  // The end of the phase shows only at a frame, and the count starts before the first one, so two
  // frames of slack are allowed.
  EXPECT_LE(phase, std::max(k.phase.a, k.phase.b) + 2 * dt);

  bool was_moving = true;
  int pauses = 0;
  std::optional<vec3> stand;
  for (int i = 0; i < 40 * 60; ++i) {
    frame();
    if (e.tweens().active() > 0) continue;  // the entering hop may outlast the phase
    if (animal.move_flag) {
      // Forgets the old standing point, so that the next pause is compared with its own first
      // frame and not with the place of the last one.
      stand.reset();
      EXPECT_TRUE(within(animal.OBJ_target_point.x, -2.5, 2.5));
      EXPECT_TRUE(within(animal.OBJ_target_point.y, k.walk_y.a, k.walk_y.b))
          << animal.OBJ_target_point.y;
      EXPECT_EQ(animal.OBJ_target_point.z, -1);
      EXPECT_TRUE(within(animal.OBJ_speed / dt, k.speed.a, k.speed.b)) << animal.OBJ_speed / dt;
    } else {
      if (was_moving) {
        ++pauses;
        EXPECT_TRUE(animal.sr->flip_x);
      }
      // The first standing frame only records the position; from the second on it must be exactly
      // equal, so even a small drift fails.
      if (stand) {
        EXPECT_EQ(o.local.position, *stand) << "an animal stands still";
      }
      stand = o.local.position;
    }
    was_moving = animal.move_flag;
  }
  EXPECT_GE(pauses, c.min_pauses);
}

INSTANTIATE_TEST_SUITE_P(
    AnimalMotion, animal_walks,
    ::testing::Values(animal_case{"animal_kapi", -5, 3}, animal_case{"animal_kapi", 5, 3},
                      animal_case{"animal_rat", 5, 3}, animal_case{"animal_mom", -5, 3},
                      animal_case{"animal_mmzc", 5, 0}, animal_case{"animal_tuti2", -5, 3}),
    [](const auto& info) {
      return std::string(info.param.name) + (info.param.side_x < 0 ? "_from_left" : "_from_right");
    });

// The owl's entering hop is two flat arcs of 0.2 over 2 s, though its entering phase ends at 1 s.
TEST_F(actor_stage, mmzc_enters_with_two_slow_flat_hops) {
  const vec3 edge{-5, 0, -1};
  scene_object& o = spawn("animal_mmzc", edge);
  auto& owl = *o.get<game::animal_visitor>();
  frame();
  const vec3 landing = owl.s_OBJ_target_point;
  EXPECT_TRUE(within(landing.y, 2, 2.2));
  // at_middle starts at 1, which fails the check below if the middle frame is never sampled.
  double highest = 0, at_middle = 1;
  // The frame run above was number 1, so i is the number of frames since the start and i * dt is
  // the time.
  for (int i = 2; i <= 119; ++i) {
    frame();
    // Subtracts the straight line from edge to landing, which leaves only the height of the arc. i
    // * dt / 2 is the share of the 2 s gone: at i = 60 it is 0.5.
    const double rise = o.local.position.y - platform::lerp(edge, landing, i * dt / 2).y;
    highest = std::max(highest, rise);
    if (i == 60) at_middle = std::abs(rise);
  }
  EXPECT_FALSE(owl.in_start) << "the phase ends at 1 s, before the hop lands";
  // Frames may step over the exact top of an arc, so the highest sample has to reach only 0.18;
  // the 1e-9 above 0.2 absorbs rounding.
  EXPECT_GT(highest, 0.18);
  EXPECT_LE(highest, 0.2 + 1e-9);
  EXPECT_LT(at_middle, 0.02) << "between the two arcs";
  // 121 frames have now passed, just over the 2 s of the hop.
  frames(2);
  EXPECT_NEAR(o.local.position.x, landing.x, 0.01);
}

// --- Pop-ups -------------------------------------------------------------------------------------

using NewPopup = actor_stage;

// At 60 frames a second a pop-up lasts 90 frames. The first runs from frame 1 and the second from
// frame 31. After 89 frames both are there, after 92 only the second, which still stands after 118
// and is gone after 123.
TEST_F(NewPopup, each_pop_up_removes_itself_one_and_a_half_seconds_after_it_appears) {
  spawn("NEW_POP");
  frames(30);
  spawn("NEW_POP");  // its first frame comes 30 frames after the first one's
  frames(59);
  EXPECT_EQ(stage().count_active("NEW_POP"), 2u);
  frames(3);
  EXPECT_EQ(stage().count_active("NEW_POP"), 1u);
  frames(26);
  EXPECT_EQ(stage().count_active("NEW_POP"), 1u);
  frames(5);
  EXPECT_EQ(stage().count_active("NEW_POP"), 0u);
}

TEST_F(NewPopup, shows_the_picture_of_the_stored_language) {
  struct language_case {
    std::optional<int> language;
    const char* picture;
  };
  // No stored language must read like 0, and a value other than 0 or 1 leaves the picture the
  // sprite was built with.
  const language_case cases[] = {
      {std::nullopt, "ja"}, {0, "ja"}, {1, "en"}, {2, "as built"}, {-1, "as built"}};
  for (const language_case& c : cases) {
    // Clearing the store makes the key truly absent, where writing 0 would test only the second
    // case.
    if (c.language)
      store->write_int(game::keys::KEY_LANGUAGE, *c.language);
    else
      store->delete_all();
    scene_object& o = stage().add_root("pop");
    o.sprite = platform::sprite{"as built"};
    o.add<game::Newpop>("ja", "en");
    frame();
    EXPECT_EQ(o.sprite->picture, c.picture) << (c.language ? *c.language : -99);
    stage().destroy(o);
  }
}

// --- Finished plays in the clearing --------------------------------------------------------------

// Records what the store held when it ran: placed as an actor's pop-up, its call falls between the
// actor's two 2-second calls, after the removal and before the payment.
struct ledger {
  int runs = 0;
  // The reads in look() fall back to 0, so a -1 still standing here means that look() never ran.
  std::int32_t points = -1, live = -1, plays = -1;
};
// Shared globals, because the watch that runs is a copy the scene makes at the touch and the test
// has no hold on it. The test must set all three before the tap.
ledger* seen = nullptr;
std::string live_key, play_key;

class ledger_watch : public platform::behaviour_of<ledger_watch> {
 public:
  void on_create() override { invoke("look", 2); }
  const platform::operation_table& operations() const override {
    static const auto table =
        platform::operation_table::of<ledger_watch>({{"look", &ledger_watch::look}});
    return table;
  }
  void look() {
    ++seen->runs;
    // Reads the store and not the managers' fields, so it shows what had already been saved at
    // that moment.
    seen->points = store().read_int(game::keys::KEY_POINT, 0);
    seen->live = store().read_int(live_key, 0);
    seen->plays = store().read_int(play_key, 0);
  }
};

// Playground level 2 sets the multiplier, and the places start at two fish and one other item so
// that each play has one to free.
constexpr const char* clearing_at_playground_2 =
    "clock 2020-01-01T00:00:00Z\n"
    "seed 5\n"
    "set HELP 1\n"
    "set LEVEL_SET1 2\n"
    "set KEY_FISHCURRNT 2\n"
    "set KEY_ITEMCURRNT 1\n"
    "start main\n"
    "frames 1\n";

struct play_case {
  int food;
  std::string_view live_key;
  // Must equal the count that the script sets for this key, 2 for fish and 1 for the other foods.
  std::int32_t live_before;
  std::int32_t reward;  // at playground level 2
};

void PrintTo(const play_case& c, std::ostream* os) {
  *os << game::food_names[c.food];
}

class food_plays : public ::testing::TestWithParam<play_case> {};

TEST_P(food_plays, pay_with_the_playground_multiplier_after_counting_and_freeing_the_place) {
  const play_case c = GetParam();
  const std::string kind(game::food_names[c.food]);
  const std::string name = "item_" + kind;
  testing_support::scenario sc;
  sc.run(clearing_at_playground_2);
  platform::scene& s = sc.scene();
  auto& store = sc.runner().store();
  // Makes sure the start of the scene kept the scripted count, since the later checks expect
  // exactly one less.
  ASSERT_EQ(store.read_int(c.live_key, -1), c.live_before);

  scene_object& watch = s.add_root("ledger_watch");
  watch.set_active(false);  // a template: only its copies come to life
  watch.add<ledger_watch>();
  s.make_template(watch);
  s.instantiate(*s.find_template(name));
  // The scene may already hold items of this name and the tap goes by name, so each of them gets
  // the watch as its pop-up.
  for (scene_object* o : s.find_all(name)) o->get<game::food_item>()->point_icon = &watch;
  const std::size_t present = s.count_active(name);
  ledger book;
  seen = &book;
  live_key = std::string(c.live_key);
  play_key = game::keys::KEY_Item_CURRNT(c.food);

  // At 1.9 s the delay of 2 s is still running, so nothing may be paid, counted or removed yet.
  sc.run("frames 1\ntap " + name + "\nrun 1.9");
  EXPECT_EQ(store.read_int(game::keys::KEY_POINT, 0), 0);
  EXPECT_EQ(store.read_int(play_key, 0), 0);
  EXPECT_EQ(s.count_active(name), present);

  // Brings the time to 2.1 s, past the removal, the watch's look and the payment, which all fall
  // at about 2 s; the ledger tells their order.
  sc.run("run 0.2");
  EXPECT_EQ(book.runs, 1);
  EXPECT_EQ(book.live, c.live_before - 1) << "place freed and saved before the payment";
  EXPECT_EQ(book.plays, 1) << "play counted before the payment";
  EXPECT_EQ(book.points, 0);
  EXPECT_EQ(store.read_int(game::keys::KEY_POINT, 0), c.reward);
  EXPECT_EQ(store.read_int(c.live_key, -1), c.live_before - 1);
  EXPECT_EQ(store.read_int(play_key, 0), 1);
  EXPECT_EQ(s.count_active(name), present - 1);
  // book is local, so the global pointer must not outlive it.
  seen = nullptr;
}

// The first number is an index in food_names: 0 and 3 are fish and use the fish places, while 4, 9
// and 15 (kaiA, FrogB, crabD) share the item places.
INSTANTIATE_TEST_SUITE_P(FoodTap, food_plays,
                         ::testing::Values(play_case{0, game::keys::KEY_FISHCURRNT, 2, 12},
                                           play_case{3, game::keys::KEY_FISHCURRNT, 2, 24},
                                           play_case{4, game::keys::KEY_ITEMCURRNT, 1, 36},
                                           play_case{9, game::keys::KEY_ITEMCURRNT, 1, 61},
                                           play_case{15, game::keys::KEY_ITEMCURRNT, 1, 121}),
                         [](const auto& info) {
                           return std::string(game::food_names[info.param.food]);
                         });

// The first play with a kind shows the "new" pop-up, which goes 1.5 s later; the second shows
// none, and a place freed twice stays at 0.
TEST(FoodTap, first_play_shows_a_new_pop_up_that_removes_itself) {
  testing_support::scenario sc;
  sc.run(clearing_at_playground_2);
  platform::scene& s = sc.scene();
  auto& store = sc.runner().store();
  s.instantiate(*s.find_template("item_crabD"));
  // 2.05 s after the tap the play has just been counted and the pop-up is new. The next steps
  // reach 3.45 s, shortly before its 1.5 s are over, and 3.65 s, shortly after.
  sc.run("frames 1\ntap item_crabD\nrun 2.05");
  EXPECT_EQ(s.count_active("NEW_POP"), 1u);
  sc.run("run 1.4");
  EXPECT_EQ(s.count_active("NEW_POP"), 1u);
  sc.run("run 0.2");
  EXPECT_EQ(s.count_active("NEW_POP"), 0u);

  s.instantiate(*s.find_template("item_crabD"));
  sc.run("frames 1\ntap item_crabD\nrun 2.05");
  EXPECT_EQ(s.count_active("NEW_POP"), 0u);
  EXPECT_EQ(store.read_int(game::keys::KEY_Item_CURRNT(15), 0), 2);
  // Two plays at 121 points each, the reward of crabD at this playground level.
  EXPECT_EQ(store.read_int(game::keys::KEY_POINT, 0), 242);
  EXPECT_EQ(store.read_int(game::keys::KEY_ITEMCURRNT, -1), 0);
}

// An animal pays 2 s after the touch, is counted and frees its place 3 s later, and vanishes a
// second after that; the main otter reacts at the touch.
TEST(AnimalVisit, pays_three_seconds_before_it_is_counted_and_vanishes_at_six) {
  testing_support::scenario sc;
  sc.run(
      "clock 2020-01-01T00:00:00Z\n"
      "seed 5\n"
      "set HELP 1\n"
      "set UnlockAnimal1 1\n"
      "set KEY_ANIMALCURRNT 1\n"
      "start main\n"
      "run 10\n");
  platform::scene& s = sc.scene();
  auto& store = sc.runner().store();
  ASSERT_EQ(s.count_active("animal_kapi"), 1u) << "the restored animal arrives within 9 s";
  scene_object& kapi = *s.find("animal_kapi");
  auto& animal = *kapi.get<game::animal_visitor>();
  const std::string counted = game::keys::KEY_Animal_CURRNT(0);
  sc.run("dump log");

  auto* main_otter = s.find("main_kawauso_manager")->get<game::main_kawauso_manager>();
  ASSERT_EQ(main_otter->str_flag, 0);

  // The second tap must change nothing; the 10 points checked below would be 20 if it paid again.
  sc.run("tap animal_kapi\ntap animal_kapi");
  EXPECT_EQ(main_otter->str_flag, 5) << "the main otter reacts";
  EXPECT_FALSE(animal.Hitflag);
  const double leave_x = animal.endPos.x;
  // Only the distance is checked, because the animal may be facing either way when it is touched.
  EXPECT_EQ(std::abs(leave_x), 4);

  // The steps below add up from the touch: 1.95 s and 2.05 s enclose the payment, 4.95 s and 5.05
  // s the counting, 5.95 s and 6.05 s the removal.
  sc.run("run 1.95");
  EXPECT_EQ(store.read_int(game::keys::KEY_POINT, 0), 0);
  sc.run("run 0.1");
  EXPECT_EQ(store.read_int(game::keys::KEY_POINT, 0), 10) << "paid once, at 2 s";
  EXPECT_EQ(store.read_int(counted, 0), 0);
  EXPECT_EQ(store.read_int(game::keys::KEY_ANIMALCURRNT, -1), 1);

  sc.run("run 2.9");
  EXPECT_EQ(store.read_int(counted, 0), 0);
  EXPECT_EQ(store.read_int(game::keys::KEY_ANIMALCURRNT, -1), 1);
  const auto log_lines = sc.lines_with("run 0.1\ndump log", "log: ");
  EXPECT_EQ(store.read_int(counted, 0), 1) << "counted at 5 s";
  EXPECT_EQ(store.read_int(game::keys::KEY_ANIMALCURRNT, -1), 0) << "place freed at 5 s";
  // The text has to match the logged line letter by letter, so its spelling here must follow the
  // one in the log.
  EXPECT_NE(std::find(log_lines.begin(), log_lines.end(), "animarldelete1"), log_lines.end());
  ASSERT_EQ(s.count_active("animal_kapi"), 1u) << "still standing at its landing point";
  // The leave hop is over by now, so the position must equal the landing point exactly.
  EXPECT_EQ(kapi.local.position, animal.endPos);
  EXPECT_EQ(store.read_int(game::keys::KEY_POINT, 0), 10);

  sc.run("run 0.9");
  EXPECT_EQ(s.count_active("animal_kapi"), 1u);
  sc.run("run 0.1");
  EXPECT_EQ(s.count_active("animal_kapi"), 0u) << "gone at 6 s";
}

// Touched while it stands, an animal leaves towards the right edge.
TEST(AnimalVisit, touched_while_standing_leaves_to_the_right) {
  testing_support::scenario sc;
  sc.run(
      "clock 2020-01-01T00:00:00Z\n"
      "seed 9\n"
      "set HELP 1\n"
      "start main\n"
      "frames 1\n");
  platform::scene& s = sc.scene();
  scene_object& fox = s.instantiate(*s.find_template("animal_fox"), vec3{-5, -0.5, -1});
  auto& animal = *fox.get<game::animal_visitor>();
  bool standing = false;
  // Steps one frame at a time for at most 30 s, so the tap comes on the first frame where the fox
  // has finished entering and stands.
  for (int i = 0; i < 60 * 30 && !standing; ++i) {
    sc.run("frames 1");
    standing = !animal.in_start && !animal.move_flag;
  }
  ASSERT_TRUE(standing);
  sc.run("tap animal_fox");
  // A standing animal faces right, so the side is certain here, unlike in the test above.
  EXPECT_EQ(animal.endPos.x, 4);
  EXPECT_TRUE(within(animal.endPos.y, 0, 2));
  EXPECT_GE(s.count_active("point_icon"), 1u);
}

}  // namespace
