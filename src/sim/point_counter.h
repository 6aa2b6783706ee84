// The player's points: the label, the reward of every finished play (times the playground
// multiplier) and the two kinds of purchase, feed time and facility levels.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/behaviour.h"

namespace game {

class point_counter : public platform::behaviour_of<point_counter> {
 public:
  // Above this many points the tan (flag 13) may visit.
  static constexpr std::int32_t unlock_points = 99999;

  std::int32_t point = 0;
  // Fixed for the run of the scene: the playground level as it was at start.
  float kan_p = 1.0f;
  std::array<std::int32_t, 5> bar_cost{0, 30, 60, 180, 420};
  // Price of raising a facility from level 0, 1, 2, 3.
  std::array<std::int32_t, 4> kan_level_set0{3000, 6000, 10000, 20000};
  std::array<std::int32_t, 4> kan_level_set1{3000, 6000, 10000, 20000};
  std::array<std::int32_t, 4> kan_level_set2{3000, 6000, 10000, 20000};
  // The label "point_counter", found at start.
  platform::scene_object* ponint_Text = nullptr;

  void on_first_frame() override;
  // kawauso_<otter>_tach, item_<food>_tach, Animal_<animal>_tach, bar_cost0..4, Level_cost0..2,
  // AddScore, SaveGameData.
  const platform::operation_table& operations() const override;

  // The reward of one finished play, by index in the kind order; the named operations
  // (`kawauso_ken_tach`, `item_FrogA_tach`, `Animal_tuti2_tach` ...) run these.
  void kawauso_tach_kind(int otter);
  void item_tach_kind(int food);
  void Animal_tach_kind(int animal);

  void bar_cost0() { buy_feed(0); }
  void bar_cost1() { buy_feed(1); }
  void bar_cost2() { buy_feed(2); }
  void bar_cost3() { buy_feed(3); }
  void bar_cost4() { buy_feed(4); }
  void Level_cost0() { buy_level(0); }
  void Level_cost1() { buy_level(1); }
  void Level_cost2() { buy_level(2); }

  // Shows `point` on the label.
  void AddScore();
  // Stores the points, saves, and unlocks flag 13 above 99999 points.
  void SaveGameData();

  // Base rewards per kind, in the kind orders.
  static const std::array<std::int32_t, 16> otter_reward;
  static const std::array<std::int32_t, 16> food_reward;
  static const std::array<std::int32_t, 16> animal_reward;
  // The multiplier of a playground level (1.0 outside 1..4).
  static float multiplier_for(std::int32_t playground_level);
  // ceil(multiplier x base) in single precision, held within the 32-bit range.
  static std::int32_t scaled_reward(std::int32_t base, float multiplier);
  // a + b, stopping at the ends of the 32-bit range instead of wrapping.
  static std::int32_t saturating_add(std::int32_t a, std::int32_t b);

 private:
  void pay(std::int32_t base);
  void buy_feed(int option);
  void buy_level(int facility);
};

}  // namespace game
