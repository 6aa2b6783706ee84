// Points: rewards, feed and facility purchases, and the points label.
#include "sim/point_counter.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "sim/bar_manager.h"
#include "sim/level_manager.h"
#include "sim/unlock_animal.h"
#include "state/keys.h"
#include "state/names.h"

namespace game {

// Indexed by the otter's place in the kind order; the lookup has no range check, so callers must
// pass 0 to 15. The amounts are base points, before the playground multiplier.
const std::array<std::int32_t, 16> point_counter::otter_reward{10, 10, 10, 20, 20, 20, 20, 30,
                                                               30, 30, 30, 40, 40, 40, 40, 50};
const std::array<std::int32_t, 16> point_counter::food_reward{10, 10, 10, 20, 30, 30, 30, 50,
                                                              50, 50, 50, 70, 70, 70, 70, 100};
const std::array<std::int32_t, 16> point_counter::animal_reward{10, 10, 10, 20, 30, 30, 30, 50,
                                                                50, 50, 50, 70, 70, 70, 70, 100};

namespace {

// The index is the playground level itself. Only 1 to 4 are looked up here, since multiplier_for
// answers 1.0 for everything else.
constexpr std::array<float, 5> multiplier{1.0f, 1.1f, 1.2f, 1.3f, 1.4f};

// The first four otter kinds announce the new total.
constexpr std::array<std::string_view, 4> otter_reward_log{
    "ケンtouchポイント加算", "マエガミtouchポイント加算", "ふじこtouchポイント加算",
    "ふとしtouchポイント加算"};

// Runs parallel to bar_cost: buy_feed uses the same option number for the price and for the
// bar_manager method, so the two orders must stay in step.
constexpr std::array<void (bar_manager::*)(), 5> feed_start{
    &bar_manager::bar_set0, &bar_manager::bar_set1, &bar_manager::bar_set2, &bar_manager::bar_set3,
    &bar_manager::bar_set4};
constexpr std::array<void (Level_manager::*)(), 3> facility_refresh{
    &Level_manager::levelcheck0, &Level_manager::levelcheck1, &Level_manager::levelcheck2};

// Flag numbers start at 1, so this one admits the animal of index 12.
constexpr int unlock_flag_points = 13;

}  // namespace

// The range test comes before the lookup, so a negative level or one above 4 in the store cannot
// index outside the table.
float point_counter::multiplier_for(std::int32_t playground_level) {
  return playground_level >= 1 && playground_level <= 4 ? multiplier[playground_level] : 1.0f;
}

std::int32_t point_counter::scaled_reward(std::int32_t base, float m) {
  // The product is rounded to float before the ceiling, and this matters. 1.1f is slightly above
  // 1.1, so in double precision 1.1f x 10 would be just over 11 and ceil would give 12; as a float
  // it rounds to exactly 11.
  const float product = m * static_cast<float>(base);
  const double whole = std::ceil(static_cast<double>(product));
  constexpr double top = std::numeric_limits<std::int32_t>::max();
  constexpr double bottom = std::numeric_limits<std::int32_t>::min();
  // Written as a negated comparison so that a NaN, for which each comparison is false, also leaves
  // here instead of reaching the cast, which is undefined for values that don't fit.
  if (!(whole < top)) return std::numeric_limits<std::int32_t>::max();
  if (!(whole > bottom)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

std::int32_t point_counter::saturating_add(std::int32_t a, std::int32_t b) {
  // Widening one operand makes the whole addition 64-bit, so the sum cannot overflow before it is
  // tested. For example 2147483640 + 50 gives 2147483647.
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

const platform::operation_table& point_counter::operations() const {
  // Built on the first call and then shared by every instance; the entries are member pointers, so
  // they hold nothing of a particular object.
  static const platform::operation_table table = [] {
    platform::operation_table t;
    t.add_family(names::otter_reward_operations(), &point_counter::kawauso_tach_kind);
    t.add_family(names::food_reward_operations(), &point_counter::item_tach_kind);
    t.add_family(names::animal_reward_operations(), &point_counter::Animal_tach_kind);
    t.add<point_counter>("bar_cost0", &point_counter::bar_cost0);
    t.add<point_counter>("bar_cost1", &point_counter::bar_cost1);
    t.add<point_counter>("bar_cost2", &point_counter::bar_cost2);
    t.add<point_counter>("bar_cost3", &point_counter::bar_cost3);
    t.add<point_counter>("bar_cost4", &point_counter::bar_cost4);
    t.add<point_counter>("Level_cost0", &point_counter::Level_cost0);
    t.add<point_counter>("Level_cost1", &point_counter::Level_cost1);
    t.add<point_counter>("Level_cost2", &point_counter::Level_cost2);
    t.add<point_counter>("AddScore", &point_counter::AddScore);
    t.add<point_counter>("SaveGameData", &point_counter::SaveGameData);
    return t;
  }();
  return table;
}

void point_counter::on_first_frame() {
  ponint_Text = find("point_counter");
  // The points must be loaded and the label looked up before AddScore, or the label would show the
  // initial 0 or not be updated.
  point = store().read_int(keys::KEY_POINT, 0);
  AddScore();
  const std::int32_t playground = store().read_int(keys::LEVEL_SET1, 0);
  log().write("カワウソ満足度レベル" + platform::format_decimal(playground));
  kan_p = multiplier_for(playground);
}

void point_counter::kawauso_tach_kind(int otter) {
  pay(otter_reward[otter]);
  // Only kinds 0 to 3 have a text, so the test also keeps the index inside the array. The line
  // comes after pay, so it shows the total with the reward included.
  if (otter < static_cast<int>(otter_reward_log.size()))
    log().write(std::string(otter_reward_log[otter]) + platform::format_decimal(point));
}

void point_counter::item_tach_kind(int food) {
  pay(food_reward[food]);
}

void point_counter::Animal_tach_kind(int animal) {
  pay(animal_reward[animal]);
}

void point_counter::pay(std::int32_t base) {
  // With playground level 3 and a base of 50, 1.3 x 50 adds 65 points. The label and the store are
  // brought up to date straight after, so no reward waits for a later save.
  point = saturating_add(point, scaled_reward(base, kan_p));
  AddScore();
  SaveGameData();
}

void point_counter::AddScore() {
  // Without a label the points still count; only the display is skipped.
  if (ponint_Text && ponint_Text->label) ponint_Text->label->text = platform::format_decimal(point);
}

void point_counter::SaveGameData() {
  store().write_int(keys::KEY_POINT, point);
  store().save();
  // The test is strict: 99999 points do not unlock, 100000 do. It runs again at every save above
  // the limit, which only writes the same flag again.
  if (point > unlock_points)
    if (auto* u = find_behaviour<UnlockAnimal>("UnlockAnimal"))
      u->UnlockAnimalFLAG(unlock_flag_points);
}

void point_counter::buy_feed(int option) {
  const std::int32_t price = bar_cost[option];
  // Having exactly the price is enough. Option 0 costs nothing, so it passes with 0 points.
  if (point < price) return;
  point -= price;
  if (platform::scene_object* bar = scene().find_path("Canvas/bar_fish"))
    if (auto* b = bar->get<bar_manager>()) (b->*feed_start[option])();
  // The menu manager belongs to the shell; it closes the feed window after a purchase.
  if (platform::scene_object* ui = find("UImanager")) ui->call("menu_clause");
  AddScore();
  SaveGameData();
}

void point_counter::buy_level(int facility) {
  const std::string key = keys::LEVEL_SET(facility);
  const std::int32_t level = store().read_int(key, 0);
  // Level 4 is the top. Together with the negative test below, this leaves 0 to 3, exactly the
  // valid indexes of the four prices.
  if (level >= 4) return;
  if (level < 0) {
    log().write(key + " holds " + platform::format_decimal(level) +
                ", not a facility level: purchase refused");
    return;
  }
  const std::array<std::int32_t, 4>& prices = facility == 0   ? kan_level_set0
                                              : facility == 1 ? kan_level_set1
                                                              : kan_level_set2;
  // The current level picks the price of the next one: at level 0 with 3500 points the price is
  // 3000, which leaves 500 points and level 1.
  const std::int32_t price = prices[level];
  if (point < price) return;
  point -= price;
  // Written before the refresh, which works from the stored level. The save() inside SaveGameData
  // at the end covers both the new level and the reduced points.
  store().write_int(key, level + 1);
  if (auto* levels = find_behaviour<Level_manager>("Canvas"))
    (levels->*facility_refresh[facility])();
  if (facility == 0) log().write("施設レベルアップ！" + platform::format_decimal(level + 1));
  AddScore();
  SaveGameData();
}

}  // namespace game
