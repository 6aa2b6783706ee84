// Points, play counters, facilities, animal unlocks and fever time, on a small scene holding only
// the progress managers and the few collaborators a case needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/main_kawauso.h"
#include "platform/core/scene.h"
#include "scenes/main_parts.h"
#include "sim/choosers.h"
#include "sim/count_manager.h"
#include "sim/fever_manager.h"
#include "sim/level_manager.h"
#include "sim/point_counter.h"
#include "sim/realtime_manager.h"
#include "sim/unlock_animal.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "state/names.h"
#include "support/harness.h"
#include "support/scenario.h"

namespace {

using game::point_counter;
using platform::scene;
using platform::scene_object;

// Collects the helpers that the cases share. A case may call start() more than once: the store
// outlives the scene, so points, levels and flags written before a start are what the next scene
// reads. A loop that needs a clean slate therefore calls store->delete_all() itself before it sets
// its values.
class progress_test : public testing_support::engine_fixture {
 protected:
  // The main scene's roots with the progress content, then whatever the case adds; one frame so
  // that every first-frame step has run.
  scene& start(std::function<void(scene&)> extra = {}) {
    // Captures extra by copy, so the builder does not depend on the lifetime of the parameter. The
    // Canvas root has to exist before the progress content and the windows are built on it, and
    // extra runs last, so that a case can look up Canvas and hang more children on it.
    return start_scene("test", [extra](scene& s) {
      auto& canvas = s.add_root("Canvas");
      canvas.ui_root = true;
      scenes::build_main_progress(s, s.add_root("BG"), canvas);
      scenes::build_main_windows(canvas);
      if (extra) extra(s);
    });
  }

  void call(std::string_view object, std::string_view op) {
    // A fatal assertion inside a helper returns from the helper alone. After an unknown operation
    // the case still runs on to its own checks, and the failure message carries the name of the
    // operation.
    ASSERT_TRUE(s().find(object)->call(op)) << op;
  }
  // The path must lead to an object that has a label, as both are dereferenced without a check.
  std::string text(std::string_view path) { return s().find_path(path)->label->text; }
  // The flags n = 1..16 that read 1.
  std::set<int> flags() {
    // Asks for exactly 1, so a flag that is absent or holds some other value counts as locked.
    // Comparing the whole set also catches a flag that was set without being expected.
    std::set<int> on;
    for (int n = 1; n <= 16; ++n)
      if (read(game::keys::UnlockAnimal(n)) == 1) on.insert(n);
    return on;
  }
  // Names of the scenery pieces that are shown.
  std::set<std::string> shown_scenery() {
    // Looks at the direct children of BG and at their own switch, not at the state of their
    // parents. The result is compared as a whole set, so a piece left over from a lower level
    // fails a case just as a missing one does.
    std::set<std::string> on;
    for (auto& c : s().find("BG")->children())
      if (c->active_self()) on.insert(c->name());
    return on;
  }
};

// --- Points ------------------------------------------------------------------------------------

TEST(point_rewards, base_times_playground_multiplier_rounds_up_in_single_precision) {
  // The index into by_level is the playground level. At level 2 a base of 50 pays 61, not 60: 1.2f
  // is slightly more than 1.2, the float product lands just above 60 and is rounded up. With a
  // base of 20 the product rounds back to exactly 24, so 24 is paid. Computing in double would
  // change such results, which is why the values are written out.
  struct row {
    int base;
    std::array<int, 5> by_level;
  };
  const row rows[] = {
      {10, {10, 11, 12, 13, 14}},       {20, {20, 22, 24, 26, 28}}, {30, {30, 33, 36, 39, 42}},
      {40, {40, 44, 48, 52, 56}},       {50, {50, 55, 61, 65, 70}}, {70, {70, 77, 84, 91, 98}},
      {100, {100, 110, 121, 130, 140}},
  };
  for (const row& r : rows)
    for (int level = 0; level <= 4; ++level)
      EXPECT_EQ(point_counter::scaled_reward(r.base, point_counter::multiplier_for(level)),
                r.by_level[level])
          << "base " << r.base << " level " << level;
  // A level outside 0..4 pays the plain base, as level 0 does, so a damaged stored level neither
  // raises nor lowers a reward.
  for (int odd : {-1, 5, 99}) EXPECT_EQ(point_counter::multiplier_for(odd), 1.0f) << odd;
}

// Signed overflow is undefined in C++, so a sum has to be limited before it leaves the int range,
// not corrected afterwards.
TEST(point_rewards, sums_saturate_at_the_ends_of_the_32_bit_range) {
  struct row {
    int a, b, sum;
  };
  // The first row lands exactly on INT_MAX, the second would pass it by 116, and the fourth would
  // fall 9 below INT_MIN. The last row shows that ordinary sums of mixed sign are left alone.
  const row rows[] = {{INT_MAX - 5, 5, INT_MAX},
                      {INT_MAX - 5, 121, INT_MAX},
                      {INT_MAX, INT_MAX, INT_MAX},
                      {INT_MIN + 1, -10, INT_MIN},
                      {-10, 15, 5}};
  for (const row& r : rows) EXPECT_EQ(point_counter::saturating_add(r.a, r.b), r.sum) << r.a;
  // INT_MAX times 1.4 does not fit an int, and converting such a float is undefined, so the limit
  // has to apply before the conversion.
  EXPECT_EQ(point_counter::scaled_reward(INT_MAX, 1.4f), INT_MAX);
}

// Follows a play from the operation on Canvas to both the stored total and the label, which must
// agree.
TEST_F(progress_test, a_play_pays_its_kind_reward_times_the_playground_multiplier) {
  struct row {
    const char* op;
    int playground, paid;
  };
  // Each paid value is the base of the kind scaled by the level in the middle column: 10 at level
  // 2 gives 12, 40 at level 4 gives 56, 70 at level 3 gives 91. Two rows, 61 and 121, depend on
  // the rounding up in single precision.
  const row rows[] = {
      {"kawauso_ken_tach", 2, 12},     {"kawauso_youkai_tach", 2, 61},
      {"item_crabD_tach", 2, 121},     {"Animal_tuti2_tach", 2, 121},
      {"kawauso_futoshi_tach", 0, 20}, {"kawauso_tosizou_tach", 4, 56},
      {"item_kaiD_tach", 1, 55},       {"item_FrogD_tach", 3, 91},
      {"Animal_rat_tach", 1, 22},      {"Animal_cat2_tach", 3, 65},
  };
  for (const row& r : rows) {
    set(game::keys::KEY_POINT, 1000);
    set(game::keys::LEVEL_SET1, r.playground);
    // The level has to be stored before the start, because the multiplier is taken from it there
    // and not at the moment of the play.
    start();
    call("Canvas", r.op);
    EXPECT_EQ(read(game::keys::KEY_POINT), 1000 + r.paid) << r.op;
    EXPECT_EQ(text("Canvas/point_counter"), std::to_string(1000 + r.paid)) << r.op;
  }
}

TEST_F(progress_test, the_first_four_otter_kinds_log_the_new_total) {
  set(game::keys::KEY_POINT, 5);
  // The expected list holds the lines of the plays alone: 5 + 10 = 15, then 15 + 20 = 35. The
  // third play pays as well but must add no line, so the comparison is on the whole list.
  start();
  call("Canvas", "kawauso_ken_tach");
  call("Canvas", "kawauso_futoshi_tach");
  call("Canvas", "kawauso_hakase_tach");
  EXPECT_EQ(log.take_recent(),
            (std::vector<std::string>{"ケンtouchポイント加算15", "ふとしtouchポイント加算35"}));
}

TEST_F(progress_test, points_near_the_top_of_the_range_saturate_instead_of_turning_negative) {
  set(game::keys::KEY_POINT, INT_MAX - 50);
  // The first play would pass the limit, since its 100 points exceed the 50 that are left. The
  // second starts from INT_MAX itself and must leave it there, in the store and on the label.
  start();
  call("Canvas", "item_crabD_tach");
  EXPECT_EQ(read(game::keys::KEY_POINT), INT_MAX);
  call("Canvas", "kawauso_ken_tach");
  EXPECT_EQ(read(game::keys::KEY_POINT), INT_MAX);
  EXPECT_EQ(text("Canvas/point_counter"), "2147483647");
}

// The limit is exclusive and is tested on the total after the reward of 10: 99989 becomes 99999
// and stays locked, while 99999 becomes 100009 and unlocks. The third row begins above the limit,
// so the unlock does not depend on crossing it during the play.
TEST_F(progress_test, more_than_99999_points_unlock_flag_13_at_every_save) {
  struct row {
    int before;
    bool unlocked;
  };
  for (const row& r : {row{99989, false}, row{99999, true}, row{200000, true}}) {
    // Without this a flag set in one row would still be stored in the next.
    store->delete_all();
    set(game::keys::KEY_POINT, r.before);
    start();
    call("Canvas", "kawauso_ken_tach");
    EXPECT_EQ(read(game::keys::UnlockAnimal(13)), r.unlocked ? 1 : 0) << r.before;
  }
  // Written again, not only once.
  set(game::keys::UnlockAnimal(13), 0);
  // The scene is still the one of the last row, with a total well above the limit, so a plain save
  // with no play in between is enough to bring the cleared flag back.
  call("Canvas", "SaveGameData");
  EXPECT_EQ(read(game::keys::UnlockAnimal(13)), 1);
}

// Covers both sides of a price. 29 points are too few for option 1, while 420 are exactly enough
// for option 4 and leave 0. Asking for option 4 again with 0 points is refused rather than taking
// the total below zero.
TEST_F(progress_test, a_feed_purchase_needs_its_price_and_the_free_option_always_succeeds) {
  set(game::keys::KEY_POINT, 29);
  start();
  call("Canvas", "bar_cost1");
  EXPECT_EQ(read(game::keys::KEY_POINT), 29);
  call("Canvas", "bar_cost0");
  EXPECT_EQ(read(game::keys::KEY_POINT), 29);
  set(game::keys::KEY_POINT, 420);
  start();
  call("Canvas", "bar_cost4");
  EXPECT_EQ(read(game::keys::KEY_POINT), 0);
  call("Canvas", "bar_cost4");
  EXPECT_EQ(read(game::keys::KEY_POINT), 0);
}

// --- Facilities --------------------------------------------------------------------------------

// What each facility shows when the scene starts at a stored level.
const std::array<std::array<std::set<std::string>, 5>, 3> scenery_at{{
    {{{},
      {"BG_takibi1"},
      {"BG_takibi2", "BG_maruta1"},
      {"BG_takibi3", "BG_sakana1", "BG_maruta1", "BG_maruta2"},
      {"BG_takibi4", "BG_maruta1", "BG_maruta2"}}},
    {{{},
      {"BG_marutaA1", "BG_marutaA2", "BG_marutaA3", "BG_marutaA4"},
      {"BG_marutaB"},
      {"BG_marutaC1", "BG_marutaC2", "BG_marutaC3"},
      {"BG_marutaD1", "BG_marutaD2", "BG_marutaD3", "BG_marutaD4"}}},
    {{{},
      {"BG_kinomiA1", "BG_kinomiB1", "BG_marutaBG1", "BG_flour1A", "BG_flour1B"},
      {"BG_kinomiA1", "BG_kinomiB1", "BG_marutaBG1", "BG_flour1A", "BG_flour1B", "BG_kinomiA2",
       "BG_kinomiB2", "BG_marutaBG2", "BG_flour2A", "BG_flour2B"},
      {"BG_kinomiA1", "BG_kinomiB1", "BG_marutaBG1", "BG_flour1A", "BG_flour1B", "BG_kinomiA2",
       "BG_kinomiB2", "BG_marutaBG2", "BG_flour2A", "BG_flour2B", "BG_kinomiA3", "BG_kinomiB3",
       "BG_flour3A", "BG_flour3B"},
      {"BG_kinomiA1", "BG_kinomiB1", "BG_marutaBG1", "BG_flour1A", "BG_flour1B", "BG_kinomiA2",
       "BG_kinomiB2", "BG_marutaBG2", "BG_flour2A", "BG_flour2B", "BG_kinomiA3", "BG_kinomiB3",
       "BG_flour3A", "BG_flour3B", "BG_kinomiA4", "BG_kinomiB4", "BG_flour4A", "BG_flour4B",
       "BG_flour4C"}}},
}};

// Walks all fifteen pairs of facility and level, each with a fresh store and a fresh scene. Levels
// are stored directly and nothing is bought, so both the scenery and the flags must come from the
// start step.
TEST_F(progress_test, the_start_shows_the_scenery_of_each_stored_level_and_unlocks_at_level_3) {
  for (int facility = 0; facility < 3; ++facility)
    for (int level = 0; level <= 4; ++level) {
      // The flags of a level 3 start would otherwise remain set when the next facility begins
      // again at level 0.
      store->delete_all();
      set(game::keys::LEVEL_SET(facility), level);
      start();
      EXPECT_EQ(shown_scenery(), scenery_at[facility][level]) << facility << "/" << level;
      // Two facilities carry an unlock, flag 9 for the first and flag 12 for the third. The middle
      // one has none, so its expected set stays empty at level 3 and 4 too.
      std::set<int> expected;
      if (level >= 3 && facility == 0) expected = {9};
      if (level >= 3 && facility == 2) expected = {12};
      EXPECT_EQ(flags(), expected) << facility << "/" << level;
    }
}

// With an empty store all levels are 0, so no start step shows anything and the pieces keep the
// state they were built with.
TEST_F(progress_test, every_scenery_piece_is_hidden_as_built) {
  start();
  std::size_t pieces = 0;
  for (auto& c : s().find("BG")->children())
    if (c->name().rfind("BG_", 0) == 0) {
      ++pieces;
      EXPECT_FALSE(c->active_self()) << c->name();
    }
  // Keeps the loop above from passing on an empty scene. The 38 are the distinct names in
  // scenery_at: 7 for the first facility, 12 for the second and 19 for the third. A new piece has
  // to be added to both places.
  EXPECT_EQ(pieces, 38u);
}

TEST_F(progress_test, four_purchases_walk_a_facility_to_its_last_level_and_then_stop) {
  struct step {
    int points_after;
    const char* price;
    const char* level;
  };
  // A row describes the state after one purchase, so the price in it is that of the next level.
  // The four prices 3000, 6000, 10000 and 20000 add up to 39000, exactly the points given at the
  // start, which leaves 0 after the last step.
  const step steps[] = {{36000, "6000", "Lv2"},
                        {30000, "10000", "Lv3"},
                        {20000, "20000", "Lv4"},
                        {0, "SOLD OUT", "LvMAX"}};
  for (int facility = 0; facility < 3; ++facility) {
    store->delete_all();
    set(game::keys::KEY_POINT, 39000);
    start();
    const std::string n = std::to_string(facility);
    // The group is numbered from 1 and the labels in it from 0: facility 0 has its price at
    // Canvas/kan_wind/set1/set0_cost.
    const std::string row = "Canvas/kan_wind/set" + std::to_string(facility + 1) + "/set" + n;
    // Fills the labels from the stored level, which gives the price and level to compare before
    // anything has been bought.
    call("Canvas", "levelcheck" + n);
    EXPECT_EQ(text(row + "_cost"), "3000");
    EXPECT_EQ(text(row + "_level"), "Lv1");
    // The window is open, as the menu opens it, and its "Level up" button is pressed.
    s().find_path("Canvas/kan_wind")->set_active(true);
    // Pressing the real button, rather than calling the operation by name, also tests that each
    // button is wired to its own facility.
    scene_object& button =
        *s().find_path("Canvas/kan_wind/set" + std::to_string(facility + 1) + "/button");
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(e.press(button));
      EXPECT_EQ(read(game::keys::KEY_POINT), steps[i].points_after) << facility << " " << i;
      EXPECT_EQ(read(game::keys::LEVEL_SET(facility)), i + 1);
      EXPECT_EQ(text(row + "_cost"), steps[i].price);
      EXPECT_EQ(text(row + "_level"), steps[i].level);
      // The scenery must follow at once, without a new start, and must equal what a start at that
      // level would show.
      EXPECT_EQ(shown_scenery(), scenery_at[facility][i + 1]) << facility << " " << i;
    }
    set(game::keys::KEY_POINT, 100000);
    // There are points in plenty here, so the refusal can be due to nothing but the last level
    // having been reached. Neither the points nor the level may move.
    start();
    call("Canvas", "Level_cost" + n);
    EXPECT_EQ(read(game::keys::KEY_POINT), 100000);
    EXPECT_EQ(read(game::keys::LEVEL_SET(facility)), 4);
  }
}

// One point short of the second price. The check covers the store, the price label and the
// scenery, so a purchase that is half carried out would show up.
TEST_F(progress_test, a_refused_purchase_changes_nothing) {
  set(game::keys::KEY_POINT, 5999);
  set(game::keys::LEVEL_SET1, 1);
  start();
  call("Canvas", "levelcheck1");
  // Taken after the start and the label update, so that whatever those two write is not held
  // against the purchase.
  const auto before = store->snapshot();
  call("Canvas", "Level_cost1");
  EXPECT_EQ(store->snapshot(), before);
  EXPECT_EQ(text("Canvas/kan_wind/set2/set1_cost"), "6000");
  EXPECT_EQ(shown_scenery(), scenery_at[1][1]);
}

// 10000 is exactly the price of the step from level 2 to level 3. The flags are empty before the
// purchase, which shows that the unlock belongs to reaching 3, and the logged number is the new
// level, not the old one.
TEST_F(progress_test, the_campfire_reaching_3_unlocks_the_fox_and_logs_the_level) {
  set(game::keys::KEY_POINT, 10000);
  set(game::keys::LEVEL_SET0, 2);
  start();
  EXPECT_EQ(flags(), std::set<int>{});
  call("Canvas", "Level_cost0");
  EXPECT_EQ(flags(), std::set<int>{9});
  EXPECT_EQ(log.take_recent(), std::vector<std::string>{"施設レベルアップ！3"});
}

// The purchase uses up all 3000 points. The play after it still pays 10, not 11, because the
// running scene keeps the multiplier of its start. After a new start the same play pays 11, which
// gives 21.
TEST_F(progress_test, a_playground_level_bought_now_pays_only_from_the_next_start) {
  set(game::keys::KEY_POINT, 3000);
  start();
  call("Canvas", "Level_cost1");
  ASSERT_EQ(read(game::keys::LEVEL_SET1), 1);
  call("Canvas", "kawauso_ken_tach");
  EXPECT_EQ(read(game::keys::KEY_POINT), 10);
  start();
  call("Canvas", "kawauso_ken_tach");
  EXPECT_EQ(read(game::keys::KEY_POINT), 21);
}

TEST_F(progress_test, the_start_logs_the_playground_level) {
  set(game::keys::LEVEL_SET1, 3);
  // Registers and loads the scene directly instead of using start(), because the lines that a
  // start writes are no longer in the log by the time start() returns.
  e.register_scene("test", [](scene& s) {
    auto& canvas = s.add_root("Canvas");
    canvas.ui_root = true;
    scenes::build_main_progress(s, s.add_root("BG"), canvas);
  });
  e.load_scene("test");
  frame();
  const auto lines = log.take_recent();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "カワウソ満足度レベル3"), lines.end());
}

// --- Play counters and unlocks -----------------------------------------------------------------

TEST_F(progress_test, each_count_unlocks_its_animal_where_its_threshold_is_reached) {
  struct row {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    const char* op;
    std::set<int> unlocked;
  };
  using game::keys::KEY_Animal_CURRNT;
  using game::keys::KEY_OBJ_CURRNT;
  // These lists hold counts of 1, since the unlocks by variety ask how many different kinds have
  // been played and not how often.
  std::vector<std::pair<std::string, int>> fourteen_animals, fifteen_animals, eleven_otters,
      ten_otters;
  for (int i = 0; i < 15; ++i) {
    fifteen_animals.push_back({KEY_Animal_CURRNT(i), 1});
    // Leaves out kind 9, the one that Animalcount_heg adds. With that play the fourteen become
    // fifteen, whereas Animalcount_kapi repeats a kind that is already there and the number stays
    // at fourteen.
    if (i != 9) fourteen_animals.push_back({KEY_Animal_CURRNT(i), 1});
  }
  for (int i = 0; i < 11; ++i) eleven_otters.push_back({KEY_OBJ_CURRNT(i), 1});
  // Kinds 0 to 9. The play of kind 15 makes eleven of them, one short of the unlock, while the
  // longer list reaches twelve.
  ten_otters.assign(eleven_otters.begin(), eleven_otters.end() - 1);
  // The thresholds are lower bounds: kind 7 at 300 sets flag 8 and also flag 3 again, which
  // belongs to 100. Which test runs depends on the operation called. Fifteen kinds of animals
  // unlock nothing through Animalcount_tuti2, and a playing of kind 0 among eleven stored kinds
  // adds no new one.
  const row rows[] = {
      {"fuziko 100", {{KEY_OBJ_CURRNT(2), 99}}, "OBJcount_FUZIKO", {2}},
      {"fuziko 99", {{KEY_OBJ_CURRNT(2), 98}}, "OBJcount_FUZIKO", {}},
      {"tarou 100", {{KEY_OBJ_CURRNT(7), 99}}, "OBJcount_TAROU", {3}},
      {"tarou 300", {{KEY_OBJ_CURRNT(7), 299}}, "OBJcount_TAROU", {3, 8}},
      {"tarako 100", {{KEY_OBJ_CURRNT(5), 99}}, "OBJcount_TARAKO", {5}},
      {"gurasan 300", {{KEY_OBJ_CURRNT(9), 299}}, "OBJcount_GURASAN", {6}},
      {"gurasan 299", {{KEY_OBJ_CURRNT(9), 298}}, "OBJcount_GURASAN", {}},
      {"ginji 300", {{KEY_OBJ_CURRNT(6), 299}}, "OBJcount_GINJI", {7}},
      {"rika 300", {{KEY_OBJ_CURRNT(11), 299}}, "OBJcount_RIKA", {10}},
      {"tosizou 300", {{KEY_OBJ_CURRNT(14), 299}}, "OBJcount_TOSIZOU", {14}},
      {"youkai 301", {{KEY_OBJ_CURRNT(15), 300}}, "OBJcount_YOUKAI", {15}},
      {"ken has no check", {{KEY_OBJ_CURRNT(0), 299}}, "OBJcount_KEN", {}},
      {"total 1000", {{KEY_OBJ_CURRNT(0), 999}}, "OBJcount_MAEGAMI", {4}},
      {"total 999", {{KEY_OBJ_CURRNT(0), 998}}, "OBJcount_MAEGAMI", {}},
      {"twelfth kind", eleven_otters, "OBJcount_YOUKAI", {11}},
      {"eleventh kind", ten_otters, "OBJcount_YOUKAI", {}},
      {"twelfth kind again", eleven_otters, "OBJcount_KEN", {}},
      {"fifteenth animal", fourteen_animals, "Animalcount_heg", {16}},
      {"a later visit", fifteen_animals, "Animalcount_kapi", {16}},
      {"tuti2 never tests", fifteen_animals, "Animalcount_tuti2", {}},
      {"fourteen animals", fourteen_animals, "Animalcount_kapi", {}},
      {"foods unlock nothing", {{game::keys::KEY_Item_CURRNT(3), 999}}, "Itemcount_fishD", {}},
  };
  for (const row& r : rows) {
    // Counts and flags of the row before would otherwise add to the totals and to the kinds of
    // this one.
    store->delete_all();
    for (auto& [key, value] : r.stored) set(key, value);
    start();
    call("count_manager", r.op);
    EXPECT_EQ(flags(), r.unlocked) << r.name;
  }
}

// The badge works by equality, unlike the unlocks: the play that makes 100 or 300 clears the flag,
// and the plays that make 99, 101 or 301 leave it alone. A flag the player has already cleared
// again at 101 therefore stays as it is.
TEST_F(progress_test, a_play_stores_its_count_and_friendship_thresholds_bring_the_badge_back) {
  struct row {
    int before;
    int newflag_after;
  };
  // The "new" flag of the entry was seen (1); only the play that reaches 100 or 300 resets it.
  for (const row& r : {row{98, 1}, row{99, 0}, row{100, 1}, row{299, 0}, row{300, 1}}) {
    store->delete_all();
    set(game::keys::KEY_OBJ_CURRNT(7), r.before);
    set(game::keys::KEY_OBJ_NEWFLAG(7), 1);
    start();
    call("count_manager", "OBJcount_TAROU");
    EXPECT_EQ(read(game::keys::KEY_OBJ_CURRNT(7)), r.before + 1);
    EXPECT_EQ(read(game::keys::KEY_OBJ_NEWFLAG(7)), r.newflag_after) << r.before;
  }
}

// The stored count of 41 is chosen so that the play is neither the first of its kind nor near a
// threshold. No pop-up, badge or unlock is due, and the one permitted change in the store is 41
// becoming 42. Tips are numbered from 1 in the operations and from 0 in the keys.
TEST_F(progress_test, every_count_family_writes_its_own_key_by_kind) {
  struct row {
    const char* op;
    std::string key;
  };
  const row rows[] = {{"OBJcount_TOSIZOU", game::keys::KEY_OBJ_CURRNT(14)},
                      {"Itemcount_FrogC", game::keys::KEY_Item_CURRNT(10)},
                      {"Itemcount_crabD", game::keys::KEY_Item_CURRNT(15)},
                      {"Animalcount_mmzc", game::keys::KEY_Animal_CURRNT(13)},
                      {"Tipscount_1", game::keys::KEY_Tips_CURRNT(0)},
                      {"Tipscount_16", game::keys::KEY_Tips_CURRNT(15)}};
  for (const row& r : rows) {
    store->delete_all();
    set(r.key, 41);
    start();
    // Taken after the start, so that anything written there is part of both sides of the
    // comparison.
    const auto before = store->snapshot();
    call("count_manager", r.op);
    auto after = store->snapshot();
    EXPECT_EQ(std::get<std::int32_t>(after.at(r.key)), 42) << r.op;
    // Removes the one key that may differ from both snapshots. What remains must be equal, which
    // reveals a write to a neighbouring kind or to another family.
    after.erase(r.key);
    auto expected = before;
    expected.erase(r.key);
    EXPECT_EQ(after, expected) << r.op << " wrote another key";
  }
}

// Adding 1 to INT_MAX would overflow, so a full count has to stay where it is. The same play also
// sums all otter counts, where two full ones together pass the signed 32-bit range.
TEST_F(progress_test, a_count_at_the_top_of_the_range_stays_there) {
  set(game::keys::KEY_OBJ_CURRNT(0), INT_MAX);
  set(game::keys::KEY_OBJ_CURRNT(1), INT_MAX);
  set(game::keys::KEY_Animal_CURRNT(4), INT_MAX);
  start();
  call("count_manager", "OBJcount_KEN");
  call("count_manager", "Animalcount_beb");
  EXPECT_EQ(read(game::keys::KEY_OBJ_CURRNT(0)), INT_MAX);
  EXPECT_EQ(read(game::keys::KEY_Animal_CURRNT(4)), INT_MAX);
  // The running total of the otter counts does not wrap either.
  const auto lines = log.take_recent();
  // Sixteen lines for two plays: the otter play logs its running sum for each kind and the animal
  // play adds none. From the second kind on the sum is twice INT_MAX, 4294967294, and it stays
  // there because the other counts are 0. A sum held in a 32-bit int could not reach it, and the
  // total of at least 1000 sets flag 4.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "2147483647");
  EXPECT_EQ(lines[1], "4294967294");
  EXPECT_EQ(lines[15], "4294967294");
  EXPECT_EQ(flags(), std::set<int>{4});
}

// Kind i has the count i, so each line reveals its position: 0, 1, 3, 6 and so on up to 120. Kind
// 0 has no plays and still gets its line.
TEST_F(progress_test, the_otter_total_logs_a_running_sum_per_kind) {
  for (int i = 0; i < 16; ++i) set(game::keys::KEY_OBJ_CURRNT(i), i);
  start();
  call("count_manager", "kawausocount_total");
  const auto lines = log.take_recent();
  ASSERT_EQ(lines.size(), 16u);
  int sum = 0;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(lines[i], std::to_string(sum += i));
}

TEST_F(progress_test, the_first_play_of_a_kind_shows_one_new_pop_up) {
  for (const char* op : {"OBJcount_KEN", "Itemcount_kaiB", "Animalcount_fox", "Tipscount_16"}) {
    store->delete_all();
    // The pop-up is a copy of this template, which the small scene lacks unless a case adds it.
    start([](scene& s) { s.make_template(s.add_root("NEW_POP")); });
    call("count_manager", op);
    EXPECT_EQ(s().count_active("NEW_POP"), 1u) << op;
    call("count_manager", op);
    // No time passes between the two plays, so the first pop-up is still active. A second one
    // would make the number 2.
    EXPECT_EQ(s().count_active("NEW_POP"), 1u) << op;
  }
}

// The pop-up is optional: when there is nothing to copy, the play must still be counted and
// stored.
TEST_F(progress_test, without_the_pop_up_template_a_first_play_still_counts) {
  start();
  call("count_manager", "OBJcount_KEN");
  EXPECT_EQ(read(game::keys::KEY_OBJ_CURRNT(0)), 1);
  EXPECT_EQ(s().count_active("NEW_POP"), 0u);
}

// Compares whole snapshots, so a counter or time stamp written along with the flag would be
// noticed. Flag 16 is then set directly in the store, which shows that the log operation reads the
// stored flags when it is called. It writes one line per flag, in order from 1 to 16.
TEST_F(progress_test, repeated_unlocks_write_the_same_flag_again_and_touch_nothing_else) {
  start();
  call("UnlockAnimal", "UnlockAnimalFLAG5");
  const auto once = store->snapshot();
  call("UnlockAnimal", "UnlockAnimalFLAG5");
  EXPECT_EQ(store->snapshot(), once);
  EXPECT_EQ(flags(), std::set<int>{5});
  set(game::keys::UnlockAnimal(16), 1);
  call("UnlockAnimal", "unlockdebagLog");
  const auto lines = log.take_recent();
  ASSERT_EQ(lines.size(), 16u);
  for (int n = 1; n <= 16; ++n)
    EXPECT_EQ(lines[n - 1], (n == 5 || n == 16) ? "アニマルフラグ1" : "アニマルフラグ0");
}

// --- Fever time --------------------------------------------------------------------------------

// Counts the fever otters created from the templates of this fixture.
int fever_otters_created = 0;
// Points to the list of the running fixture, or is null when there is none. The probes are made by
// the engine from a template, so they can't be handed the list and have to reach it from here.
std::vector<std::string>* fever_kinds = nullptr;
// Reports each creation the moment it happens, so the tests do not depend on how long a fever
// otter stays in the scene.
class fever_otter_probe : public platform::behaviour_of<fever_otter_probe> {
 public:
  void on_create() override {
    ++fever_otters_created;
    if (fever_kinds) fever_kinds->push_back(object().name());
  }
};

// Adds to the progress scene what a fever touches: the chooser that draws the kinds, the main
// otter with its poses and the templates that get copied.
class fever_test : public progress_test {
 protected:
  // The chooser, the main otter with its poses, and fever otter templates for the kinds given.
  void start_fever_scene(std::vector<int> template_kinds) {
    // These are shared by all fixtures and all rounds of a loop, so they are reset before the
    // scene is built and before any probe can report.
    fever_otters_created = 0;
    kinds.clear();
    fever_kinds = &kinds;
    start([template_kinds](scene& s) {
      s.add_root("RandomWithWeight").add<game::RandomWithWeight>();
      auto& main = s.add_root("main_kawauso");
      for (const char* pose : {"kawauso_main", "kawauso_main2", "kawauso_main3", "kawauso_main5"})
        main.add_child(pose).set_active(false);
      s.add_root("main_kawauso_manager").add<game::main_kawauso_manager>();
      for (int k : template_kinds) {
        // The probe goes on before the object becomes a template, so the copies carry it too.
        // Nothing else is attached, which means that no behaviour moves these otters after they
        // have been placed.
        auto& t = s.add_root(game::names::fever_otter_template_name(k));
        t.add<fever_otter_probe>();
        s.make_template(t);
      }
    });
  }
  // Runs before kinds is destroyed and before the base fixture is taken down, so no late probe can
  // write to a dead list.
  ~fever_test() override { fever_kinds = nullptr; }
  // A missing object counts as not shown. The whole chain of parents has to be active, unlike in
  // shown_scenery.
  bool shown(std::string_view path) {
    const scene_object* o = s().find_path(path);
    return o && o->active_in_hierarchy();
  }
  std::vector<std::string> kinds;
};

// Repeats one full fever under six seeds, because the number of otters and the exact end are drawn
// at random and the ranges have to hold for each.
TEST_F(fever_test, a_fever_places_15_to_30_otters_with_banners_on_time_and_unlocks_the_kapi) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    store->delete_all();
    e.random().seed(seed);
    start_fever_scene({0, 1, 2, 3});
    call("fever_manager", "fever_clear");
    const double t0 = e.game_time();
    // -1 stands for not seen yet. An event that never comes keeps the -1 and then fails its time
    // check below.
    double fever_on = -1, fever_off = -1, ended = -1, end_on = -1, end_off = -1;
    // Looks at the scene once per frame and notes the first frame of each change. The end is read
    // off the unlock of flag 1. 22 seconds leave room for the latest case, an end at 12.8 and a
    // banner that goes 6 seconds later.
    run(22, [&] {
      const double t = e.game_time() - t0;
      const bool fever = shown("Canvas/FEVER"), end = shown("Canvas/FEVEREND");
      if (fever && fever_on < 0) fever_on = t;
      if (!fever && fever_on >= 0 && fever_off < 0) fever_off = t;
      if (ended < 0 && read(game::keys::UnlockAnimal(1)) == 1) ended = t;
      if (end && end_on < 0) end_on = t;
      if (!end && end_on >= 0 && end_off < 0) end_off = t;
    });
    // Waits end on whole frames, so each wait in a chain can be up to a frame late. That is why
    // the tolerance grows from one to three frames along the sequence.
    const double frame = 1.0 / 60 + 1e-9;
    EXPECT_GE(fever_otters_created, 15) << seed;
    EXPECT_LE(fever_otters_created, 30) << seed;
    EXPECT_NEAR(fever_on, 1, frame) << seed;
    EXPECT_NEAR(fever_off, 2, 2 * frame) << seed;
    EXPECT_GE(ended, 12) << seed;
    EXPECT_LE(ended, 12.8 + 2 * frame) << seed;
    EXPECT_NEAR(end_on - ended, 3, 2 * frame) << seed;
    EXPECT_NEAR(end_off - ended, 6, 3 * frame) << seed;
    EXPECT_EQ(flags(), std::set<int>{1}) << seed;
    EXPECT_FALSE(s().find("fever_manager")->get<game::fever_manager>()->fever_flag);
    // The campfire at level 0 admits only the first four kinds.
    for (const std::string& k : kinds)
      EXPECT_TRUE(k == "F_kawauso_ken" || k == "F_kawauso_maegami" || k == "F_kawauso_fuziko" ||
                  k == "F_kawauso_futoshi")
          << k;
  }
}

// The positions are read after 14 seconds, when the fever is over. They are still the places of
// arrival, as these templates have no behaviour that walks.
TEST_F(fever_test, the_fever_otters_arrive_at_either_edge_on_the_walk_band) {
  start_fever_scene({0, 1, 2, 3});
  call("fever_manager", "fever_clear");
  run(14);
  std::size_t seen = 0;
  std::set<double> sides;
  for (const char* name :
       {"F_kawauso_ken", "F_kawauso_maegami", "F_kawauso_fuziko", "F_kawauso_futoshi"})
    for (scene_object* o : s().find_all(name)) {
      ++seen;
      sides.insert(o->local.position.x);
      EXPECT_GE(o->local.position.y, -2);
      EXPECT_LE(o->local.position.y, 1);
      EXPECT_EQ(o->local.position.z, -1);
    }
  // All the otters that were created are still there under the four names, so none escaped the
  // position checks. The set of sides must hold both edges, which an arrival fixed to one side
  // would fail.
  EXPECT_EQ(seen, static_cast<std::size_t>(fever_otters_created));
  EXPECT_EQ(sides, (std::set<double>{-5, 5}));
}

TEST_F(fever_test, the_main_otter_returns_to_its_normal_pose_after_a_fever_with_the_bar_empty) {
  start_fever_scene({0, 1, 2, 3});
  auto* main = s().find("main_kawauso_manager")->get<game::main_kawauso_manager>();
  main->main_kawauso_02();  // the feed bar ran out: its pose keeps the fever pose away
  call("fever_manager", "fever_clear");
  // 1.5 seconds is inside the span of the opening banner, when the fever pose would be showing had
  // the empty-bar pose not been set.
  run(1.5);
  EXPECT_TRUE(shown("main_kawauso/kawauso_main2"));
  EXPECT_FALSE(shown("main_kawauso/kawauso_main3"));
  // 13.5 seconds in all, past the latest end at 12.8. The end of the fever puts back the normal
  // pose, not the one that was showing before it, although the bar has not been filled.
  run(12);
  EXPECT_TRUE(shown("main_kawauso/kawauso_main"));
  for (const char* other : {"kawauso_main2", "kawauso_main3", "kawauso_main5"})
    EXPECT_FALSE(shown(std::string("main_kawauso/") + other)) << other;
}

TEST_F(fever_test, the_fever_pose_shows_from_the_banner_to_the_end) {
  start_fever_scene({0, 1, 2, 3});
  s().find("main_kawauso_manager")->get<game::main_kawauso_manager>()->main_kawauso();
  call("fever_manager", "fever_clear");
  // The checks lie at 0.9, 1.2 and 13.2 seconds: just before the banner at 1, just after it, and
  // after the latest possible end.
  run(0.9);
  EXPECT_FALSE(shown("main_kawauso/kawauso_main3"));
  run(0.3);
  EXPECT_TRUE(shown("main_kawauso/kawauso_main3"));
  run(12);
  EXPECT_TRUE(shown("main_kawauso/kawauso_main"));
  EXPECT_FALSE(shown("main_kawauso/kawauso_main3"));
}

// Draws of the three other kinds find nothing to copy. They are skipped without a substitute, and
// the fever still runs to its end and unlocks flag 1.
TEST_F(fever_test, a_kind_without_a_fever_template_places_nothing) {
  start_fever_scene({0});
  call("fever_manager", "fever_clear");
  run(14);
  EXPECT_GT(fever_otters_created, 0);
  for (const std::string& k : kinds) EXPECT_EQ(k, "F_kawauso_ken");
  EXPECT_EQ(flags(), std::set<int>{1});
}

TEST_F(fever_test, calling_it_again_while_running_restarts_the_twelve_seconds) {
  start_fever_scene({0, 1, 2, 3});
  call("fever_manager", "fever_clear");
  run(8);
  call("fever_manager", "fever_clear");
  // Now 19 seconds after the first call and 11 after the second. The first fever would have ended
  // by 12.8, so the missing flag shows that the second call replaced it. At 13.5 seconds after the
  // second call the end is due.
  run(11);
  EXPECT_EQ(flags(), std::set<int>{});
  run(2.5);
  EXPECT_EQ(flags(), std::set<int>{1});
}

TEST_F(progress_test, the_letter_prompt_shows_itself_and_hides_the_letter_icon) {
  // Canvas is there already when this runs. letter_wind is left active and letter_pop hidden, so
  // the first call has to change both of them.
  start([](scene& s) {
    s.find("Canvas")->add_child("letter_wind");
    s.find("Canvas")->add_child("letter_pop").set_active(false);
  });
  call("fever_manager", "letter_pop_ON");
  EXPECT_TRUE(s().find_path("Canvas/letter_pop")->active_self());
  EXPECT_FALSE(s().find_path("Canvas/letter_wind")->active_self());
  call("fever_manager", "letter_pop_OFF");
  EXPECT_FALSE(s().find_path("Canvas/letter_pop")->active_self());
}

// --- In the whole main scene -------------------------------------------------------------------

TEST(progress_scenario, a_fever_pours_in_past_an_empty_bar_and_a_full_clearing) {
  testing_support::scenario sc;
  // Option 0 without its instants: the bar is found empty; twenty otters stayed from last time.
  sc.run(
      "clock 2020-01-01T00:00:00Z\nseed 3\nset HELP 1\nset BARICONTYPE 0\nset KEY_OBJCURRNT 20\n"
      "start main\nframes 1");
  // Makes sure of the starting position: an empty bar and a clearing at its limit of twenty.
  // Without it the checks on the fever could pass for the wrong reason.
  ASSERT_TRUE(sc.shown("main_kawauso/kawauso_main2"));
  ASSERT_EQ(sc.scene().count_active("kawauso_ken") + sc.scene().count_active("kawauso_maegami") +
                sc.scene().count_active("kawauso_fuziko") +
                sc.scene().count_active("kawauso_futoshi"),
            20u);
  // Fever otters have templates of their own, so they can be counted apart from the twenty. They
  // come in although no place is free, and the stored count stays at 20 because they are not part
  // of it.
  sc.run("call fever_manager fever_clear\nrun 4");
  std::size_t fever_otters = 0;
  for (int k = 0; k < 4; ++k)
    fever_otters += sc.scene().count_active(game::names::fever_otter_template_name(k));
  EXPECT_GE(fever_otters, 4u);
  EXPECT_EQ(sc.read(game::keys::KEY_OBJCURRNT), 20);
  EXPECT_EQ(sc.read(game::keys::UnlockAnimal(1)), 0);
  // 14 seconds after the call, later than the latest end of a fever.
  sc.run("run 10");
  EXPECT_EQ(sc.read(game::keys::UnlockAnimal(1)), 1);
  EXPECT_TRUE(sc.shown("main_kawauso/kawauso_main"));
  EXPECT_FALSE(sc.shown("main_kawauso/kawauso_main2"));
  EXPECT_FALSE(sc.shown("main_kawauso/kawauso_main3"));
}

TEST(progress_scenario, playground_and_tree_nuts_take_effect_at_the_next_start_the_campfire_now) {
  testing_support::scenario sc;
  // 100000 points pay for all five purchases below: 3000 for each of the first two, then 3000,
  // 6000 and 10000, which is 25000 together.
  sc.run(
      "clock 2020-01-01T00:00:00Z\nseed 5\nset HELP 1\nset KEY_POINT 100000\nstart main\n"
      "frames 1\ncall Canvas Level_cost1\ncall Canvas Level_cost2");
  ASSERT_EQ(sc.read(game::keys::LEVEL_SET1), 1);
  ASSERT_EQ(sc.read(game::keys::LEVEL_SET2), 1);
  // Both levels are stored by now, yet the running scene keeps the values it read at its start: a
  // multiplier of 1.0 and 150 seconds between otters.
  EXPECT_EQ(sc.scene().find("Canvas")->get<point_counter>()->kan_p, 1.0f);
  EXPECT_EQ(sc.scene().find("realtime_manager")->get<game::realtime_manager>()->RESPAWN_TIME, 150);

  // Three campfire levels: the fourth group of otters can come at the very next draw.
  sc.run("call Canvas Level_cost0\ncall Canvas Level_cost0\ncall Canvas Level_cost0");
  EXPECT_EQ(sc.read(game::keys::UnlockAnimal(9)), 1);
  auto* chooser = sc.scene().find("RandomWithWeight")->get<game::RandomWithWeight>();
  std::set<std::string> drawn;
  // Uses the chooser of the running scene. One of the four names among 400 draws is enough, as it
  // could not have been drawn at level 0.
  for (int i = 0; i < 400; ++i) drawn.insert(chooser->GetDropItem());
  EXPECT_TRUE(drawn.count("arisa") || drawn.count("afuro") || drawn.count("tosizou") ||
              drawn.count("youkai"));

  // The store survives the quit, so the new scene starts from level 1 for both and takes up 1.1
  // and 80 seconds.
  sc.run("quit\nstart main\nframes 1");
  EXPECT_EQ(sc.scene().find("Canvas")->get<point_counter>()->kan_p, 1.1f);
  EXPECT_EQ(sc.scene().find("realtime_manager")->get<game::realtime_manager>()->RESPAWN_TIME, 80);
}

TEST(progress_scenario, feed_is_bought_only_when_affordable) {
  testing_support::scenario sc;
  sc.run(
      "clock 2020-01-01T00:00:00Z\nseed 1\nset HELP 1\nset BARICONTYPE 0\nset KEY_POINT 29\n"
      "start main\nframes 1");
  sc.run("call Canvas bar_cost1");
  EXPECT_EQ(sc.read(game::keys::KEY_POINT), 29);
  // No end time has been written, so the refused purchase did not start the bar. Absent and empty
  // read the same here because the default is empty.
  EXPECT_EQ(sc.engine().store().read_text(game::keys::BAR_ENDTIME, ""), "");
  sc.run("call Canvas bar_cost0");
  EXPECT_EQ(sc.read(game::keys::KEY_POINT), 29);
  EXPECT_NE(sc.engine().store().read_text(game::keys::BAR_ENDTIME, ""), "");
  EXPECT_TRUE(sc.shown("main_kawauso/kawauso_main"));
}

// Tests the life of the pop-up with the template of the main scene. It is gone after 1.6 seconds,
// and the second play brings no other, since the stored count is then no longer 0.
TEST(progress_scenario, the_first_play_shows_the_new_pop_up_for_a_moment) {
  testing_support::scenario sc;
  sc.run("clock 2020-01-01T00:00:00Z\nseed 1\nset HELP 1\nstart main\nframes 1");
  sc.run("call count_manager Itemcount_crabA");
  EXPECT_EQ(sc.scene().count_active("NEW_POP"), 1u);
  sc.run("run 1.6");
  EXPECT_EQ(sc.scene().count_active("NEW_POP"), 0u);
  sc.run("call count_manager Itemcount_crabA");
  EXPECT_EQ(sc.scene().count_active("NEW_POP"), 0u);
}

}  // namespace
