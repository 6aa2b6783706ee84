// Taps on otter visitors and fever otters through the whole game: the reaction at once, and two
// (or five) seconds later the removal, the live count, the play counter and the payment in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "actors/fever_otters.h"
#include "actors/otters.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/point_counter.h"
#include "state/keys.h"
#include "support/otter_clearing.h"
#include "support/scenario.h"

namespace {

using game::otter_kinds;
using platform::scene_object;
using platform::vec3;
using testing_support::hop_trace;
using testing_support::kind_name;

constexpr double dt = testing_support::engine_harness::frame_seconds;

// ---- taps, through the whole game ------------------------------------------------------------

struct tapped_game : testing_support::scenario {
  // `before_start` is pasted between script lines, so a non-empty value must end in a newline. It
  // runs before the game starts, which lets a test prepare stored values; the fixed clock and seed
  // keep runs repeatable.
  explicit tapped_game(const std::string& before_start = "") {
    // The help that opens on a first start is read through and closed, as a player does.
    run("clock 2020-01-01T00:00:00Z\nseed 5\n" + before_start +
        "start main\nframes 1\ncall Canvas HELP_OP2\ncall Canvas HELP_CLASE");
  }
  std::size_t live(std::string_view name) { return scene().count_active(name); }
  // Gives the first active pose in list order, or "" when none is active. A second pose showing at
  // the same time would go unnoticed here.
  std::string shown_pose() {
    for (const char* n : {"kawauso_main", "kawauso_main2", "kawauso_main3", "kawauso_main5"})
      if (scene().find("main_kawauso")->find_child(n)->active_self()) return n;
    return "";
  }
};
// Runs `on_create` of every copy of the template it is put on: a window on the moment the play
// counter shows its "new" pop-up.
class creation_probe : public platform::behaviour_of<creation_probe> {
 public:
  // May stay empty, in which case on_create does nothing. Whatever it captures by reference has to
  // outlive the copies made from the template.
  std::function<void()> seen;
  void on_create() override {
    if (seen) seen();
  }
};

TEST(otter_tap, reacts_at_once_then_leaves_two_seconds_later_counted_and_paid_in_that_order) {
  tapped_game g;
  g.frames(150);
  // The oldest visitor of the first run.
  scene_object* o = nullptr;
  // Templates are passed over, so the match is an otter in play; the search stops at the first
  // one.
  for (auto& r : g.scene().roots())
    if (!r->is_template() && r->get<game::otter_visitor>()) {
      o = g.scene().find(r->name());
      break;
    }
  ASSERT_NE(o, nullptr);
  auto& otter = *o->get<game::otter_visitor>();
  const int k = otter.kind();
  const std::uint64_t id = o->id();
  const int live_before = g.read(game::keys::KEY_OBJCURRNT);
  ASSERT_EQ(live_before, 1);

  // These values are stored at the moment the pop-up is created, because by the time the test can
  // look, the payment has been made as well.
  struct moment {
    bool otter_removed;
    int live_count, plays, points;
  };
  std::vector<moment> at_new_pop;
  // Put on the template before the tap, so the copy made by the first play already carries it. The
  // otter is still found by its id at that moment, only marked as being destroyed.
  g.scene().find_template("NEW_POP")->add<creation_probe>().seen = [&] {
    at_new_pop.push_back({g.scene().by_id(id)->is_destroying(), g.read(game::keys::KEY_OBJCURRNT),
                          g.read(game::keys::KEY_OBJ_CURRNT(k)), g.read(game::keys::KEY_POINT)});
  };
  // Empties the recorded sounds, so the next take holds only what the tap played.
  g.take_audio();

  g.run("tap " + o->name());
  EXPECT_EQ(g.live("point_icon"), 1u);
  EXPECT_EQ(g.take_audio(),
            std::vector<std::string>{otter.rules().cry2 ? "once se_cry2" : "once se_cry1"});
  EXPECT_EQ(g.shown_pose(), "kawauso_main5");
  EXPECT_EQ(o->sprite->picture, "otter_" + kind_name(k) + "_touch");
  EXPECT_FALSE(otter.frame_out);

  // 62 frames is just over a second, enough for the main otter's reaction to end. The next 57
  // bring the total to 119, one frame short of two seconds, where nothing may have been removed or
  // paid.
  g.frames(62);
  EXPECT_EQ(g.shown_pose(), "kawauso_main");
  g.frames(119 - 62);
  ASSERT_NE(g.scene().by_id(id), nullptr);
  EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), live_before);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 0);

  // Frame 121 is just past two seconds, so removal, count and payment must all have happened by
  // now.
  g.frames(2);
  EXPECT_EQ(g.live("point_icon"), 0u);
  EXPECT_EQ(g.scene().by_id(id), nullptr);
  EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), live_before - 1);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(k)), 1);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), game::point_counter::otter_reward[k]);
  // When the first play showed its "new" pop-up: removed, count lowered, not yet paid.
  ASSERT_EQ(at_new_pop.size(), 1u);
  EXPECT_TRUE(at_new_pop[0].otter_removed);
  EXPECT_EQ(at_new_pop[0].live_count, live_before - 1);
  EXPECT_EQ(at_new_pop[0].points, 0);
  // And the store on disk agrees after a restart.
  g.run("quit\nstart main");
  // Read after a quit and a new start, so the values can only have come from the store.
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(k)), 1);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), game::point_counter::otter_reward[k]);
}

TEST(otter_tap, a_second_touch_on_a_leaving_otter_changes_nothing) {
  tapped_game g;
  scene_object& o = g.spawn("kawauso_hakase", {-5, 0, -1});
  g.frames(90);
  g.take_audio();
  o.pointer_enter();
  g.frames(30);
  // Half a second after the first touch, while the otter is still on its way out.
  o.pointer_enter();
  EXPECT_EQ(g.take_audio().size(), 1u);
  EXPECT_EQ(g.live("point_icon"), 1u);
  // Now 180 frames after the first touch and 150 after the second, so a second payment would also
  // have fallen due. The total of 20 is one reward; paying twice would show 40.
  g.frames(150);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(4)), 1);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 20);
}

TEST(otter_tap, a_finger_on_the_screen_reaches_the_otter_through_its_pop_up_and_the_main_otter) {
  tapped_game g;
  // Right in front of the main otter, so the touch has to pass it by.
  scene_object& o = g.spawn("kawauso_arisa", {1.85, -4.1, -1});
  auto& otter = *o.get<game::otter_visitor>();
  // Both flags are cleared by hand so that the otter stays at the spot the finger will touch.
  otter.in_start = false;
  otter.frame_out = false;  // stands still for the test
  g.frames(1);
  const scene_object& pop = g.spawn("point_icon", {1.85, -4.1, -1.5});
  g.frames(1);
  ASSERT_TRUE(pop.active_self());
  g.run("touch 1.85 -4.1");
  // A cleared Hitflag is the sign that the touch arrived at the otter and was not stopped by the
  // pop-up placed at the same x and y.
  EXPECT_FALSE(otter.Hitflag);
}

TEST(otter_tap, the_reward_uses_the_playground_level_found_at_start) {
  struct row {
    const char* kind;
    int level, paid;
  };
  // A new game for each row, so the points start from zero. A ken at level 2 pays 12, against the
  // 10 paid for one in the reduced otter's test below.
  for (row r : {row{"ken", 2, 12}, row{"youkai", 2, 61}, row{"tarou", 2, 36}, row{"rika", 4, 56},
                row{"futoshi", 0, 20}}) {
    // The level has to be stored before the start, since that is when the game looks it up.
    tapped_game g("set LEVEL_SET1 " + std::to_string(r.level) + "\n");
    scene_object& o = g.spawn(std::string("kawauso_") + r.kind, {5, 0, -1});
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
  // 20 + 90 = 110 frames, still inside the two-second entering phase of 120; the 15 that follow
  // make 125 and pass its end.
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
    // Even kinds come from the left and odd ones from the right, so both directions are covered
    // across the loop, though each kind is tried from one side only.
    scene_object& o = g.spawn("kawauso_" + kind_name(k), {k % 2 ? 5.0 : -5.0, 0, -1});
    auto& otter = *o.get<game::otter_visitor>();
    const std::uint64_t id = o.id();
    while (otter.in_start) g.frames(1);
    g.frames(1);
    // Taken right before the touch, because the leaving hop is measured from wherever the otter
    // stands at that moment.
    const vec3 from = o.local.position;
    g.take_audio();
    o.pointer_enter();
    EXPECT_EQ(g.take_audio(), std::vector<std::string>{k == 2 ? "once se_cry2" : "once se_cry1"})
        << kind_name(k);
    // The otter leaves towards the side it faces: flipped means right, so x is 4, otherwise -4.
    EXPECT_EQ(otter.endPos.x, otter.sr->flip_x ? 4 : -4) << kind_name(k);
    EXPECT_TRUE(otter.endPos.y >= 0 && otter.endPos.y <= 2) << kind_name(k);
    EXPECT_EQ(otter.endPos.z, 0) << kind_name(k);
    const vec3 end = otter.endPos;  // the otter is gone when we compare
    hop_trace hop{from, end, row.leave.seconds, row.leave.height};
    vec3 last = from;
    while (g.scene().by_id(id)) {
      g.frames(1);
      // The otter may have gone during this frame, and `o` must not be read then; `last` keeps the
      // final position seen.
      if (!g.scene().by_id(id)) break;
      last = o.local.position;
      hop.sample(last);
    }
    // Removal comes after about 120 frames for each kind, whether or not the hop has landed. That
    // is why kind 3 can still be more than 0.5 away from its end point.
    EXPECT_NEAR(hop.frames, 120, 1.5) << kind_name(k);
    EXPECT_NEAR(hop.peak, row.leave.height, 0.01) << kind_name(k);
    EXPECT_EQ(hop.hops, row.leave.hops) << kind_name(k);
    const double short_of_landing = platform::length(end - last);
    if (k == 3) {
      EXPECT_GT(short_of_landing, 0.5) << kind_name(k) << " landed before it vanished";
    } else {
      EXPECT_LT(short_of_landing, 0.2) << kind_name(k);
    }
  }
}

TEST(otter_tap, the_reduced_otter_wanders_at_once_and_pays_as_a_ken_without_a_count) {
  tapped_game g;
  // Built by hand and not spawned, so the sprite and the pop-up template must be set here before
  // the touch needs them.
  scene_object& o = g.scene().add_root("kawauso");
  o.local.position = {0, 0, -1};
  o.sprite = platform::sprite{"otter_ken", 0.95, 0.8};
  auto& otter = o.add<game::kawauso>();
  otter.point_icon = g.scene().find_template("point_icon");
  const std::uint64_t id = o.id();
  g.frames(2);
  EXPECT_FALSE(otter.target_set);  // wandering from its first frame
  EXPECT_NE(o.local.position, (vec3{0, 0, -1}));
  g.take_audio();
  const int live_before = g.read(game::keys::KEY_OBJCURRNT);
  o.pointer_enter();
  EXPECT_EQ(o.sprite->picture, "otter_ken");
  EXPECT_TRUE(g.take_audio().empty());
  EXPECT_EQ(g.shown_pose(), "kawauso_main");
  EXPECT_EQ(g.live("point_icon"), 1u);
  g.frames(121);
  EXPECT_EQ(g.scene().by_id(id), nullptr);
  // This otter was not spawned like the others, yet its removal still lowers the live count. The
  // count stops at zero: 0 stays 0 and does not become -1.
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
  g.take_audio();
  o.pointer_enter();
  EXPECT_EQ(g.take_audio(), std::vector<std::string>{"once se_cry2"});
  EXPECT_EQ(g.shown_pose(), "kawauso_main5");
  g.frames(119);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 0);
  g.frames(2);
  EXPECT_EQ(g.read(game::keys::KEY_POINT), 10);
  // Payment and play count are separate steps for a fever otter: paid after two seconds, counted
  // only when it is removed at five.
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(2)), 0);
  // 178 more frames make 299 since the touch, one short of five seconds; the two after that reach
  // 301.
  g.frames(300 - 121 - 1);
  ASSERT_NE(g.scene().by_id(id), nullptr);
  g.frames(2);
  EXPECT_EQ(g.scene().by_id(id), nullptr);
  EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(2)), 1);
  // Fever otters are not part of the live count, so their removal must leave it as it was.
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
    // Position alone is not enough: the run's target is chosen only after the entering phase, so
    // in_start has to be over as well.
    while (otter.in_start ||
           !platform::approximately_equal(o.local.position, otter.OBJ_target_point))
      g.frames(1);
    const double arrived = g.engine().game_time();
    bool touched = false;
    while (g.scene().by_id(id)) {
      if (!touched && r.touch_after_arrival >= 0 &&
          g.engine().game_time() >= arrived + r.touch_after_arrival) {
        o.pointer_enter();
        touched = true;
      }
      g.frames(1);
    }
    const double removed_after = g.engine().game_time() - arrived;
    EXPECT_GT(removed_after, 5.0) << r.touch_after_arrival;
    EXPECT_LT(removed_after, 5.0 + 8 * dt + 3 * dt) << r.touch_after_arrival;
    // Runs well past the removal, so a payment still pending from a late touch would show up in
    // the points.
    g.frames(400);
    EXPECT_EQ(g.read(game::keys::KEY_POINT), r.points) << r.touch_after_arrival;
    // Even the earliest touch, at 0.3 s, would be counted only at 5.3 s, after the far side's own
    // removal.
    EXPECT_EQ(g.read(game::keys::KEY_OBJ_CURRNT(1)), 0) << r.touch_after_arrival;
    EXPECT_EQ(g.read(game::keys::KEY_OBJCURRNT), live);
  }
}

TEST(fever_otter_tap, the_maegami_fever_otter_logs_its_payment_and_only_tatsuya_logs_entering) {
  tapped_game g;
  g.frames(5);  // the first run's visitors have written their entering lines
  // Dumps the earlier lines first, so that the count of entering lines further down covers only
  // the two otters spawned here.
  g.run("dump log");
  scene_object& m = g.spawn("F_kawauso_maegami", {-5, 0, -1});
  g.spawn("F_kawauso_tatsuya", {5, 0, -1});
  g.frames(30);
  m.pointer_enter();
  g.frames(125);
  const auto lines = g.lines_with("dump log", "log: ");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "入場中"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fマエガミポイント加算"), 1);
  auto paid = std::find(lines.begin(), lines.end(), "マエガミtouchポイント加算10");
  auto logged = std::find(lines.begin(), lines.end(), "Fマエガミポイント加算");
  // If the payment line were absent, `paid` would be the end of the list and this would fail, so
  // it checks presence as well as order.
  EXPECT_LT(paid, logged);
}

}  // namespace
