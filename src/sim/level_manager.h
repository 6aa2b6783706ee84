// The three forest facilities: their prices and levels in the facility window and their scenery
// pieces under "BG".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"

namespace game {

class Level_manager : public platform::behaviour_of<Level_manager> {
 public:
  // "Canvas", found at start; the window labels are looked up under it.
  platform::scene_object* kan_level_set = nullptr;
  // Price and level texts per stored level 0..4 (the level text names the level a purchase
  // reaches).
  std::array<std::string_view, 5> kan_level_set0{"3000", "6000", "10000", "20000", "SOLD OUT"};
  std::array<std::string_view, 5> kan_level_set1{"3000", "6000", "10000", "20000", "SOLD OUT"};
  std::array<std::string_view, 5> kan_level_set2{"3000", "6000", "10000", "20000", "SOLD OUT"};
  std::array<std::string_view, 5> kan_level_set0_Lv{"Lv1", "Lv2", "Lv3", "Lv4", "LvMAX"};
  std::array<std::string_view, 5> kan_level_set1_Lv{"Lv1", "Lv2", "Lv3", "Lv4", "LvMAX"};
  std::array<std::string_view, 5> kan_level_set2_Lv{"Lv1", "Lv2", "Lv3", "Lv4", "LvMAX"};

  void on_first_frame() override;
  const platform::operation_table& operations() const override;

  // The "Level up" buttons: the purchase is the points manager's.
  void kan_set0() { buy(0); }
  void kan_set1() { buy(1); }
  void kan_set2() { buy(2); }
  // Refresh one facility's labels and scenery.
  void levelcheck0() { levelcheck(0); }
  void levelcheck1() { levelcheck(1); }
  void levelcheck2() { levelcheck(2); }
  // Show one facility's scenery for its stored level.
  void KAN_SET_BG0();
  void KAN_SET_BG1();
  void KAN_SET_BG2();

  void levelcheck(int facility);

  // Window label paths under "Canvas", per facility.
  static constexpr std::array<std::string_view, 3> price_label{
      "kan_wind/set1/set0_cost", "kan_wind/set2/set1_cost", "kan_wind/set3/set2_cost"};
  static constexpr std::array<std::string_view, 3> level_label{
      "kan_wind/set1/set0_level", "kan_wind/set2/set1_level", "kan_wind/set3/set2_level"};

 private:
  void buy(int facility);
  std::int32_t stored_level(int facility) const;
  void apply_scenery(int facility);
};

}  // namespace game
