// The sixteen food items of the clearing: fish swim, shellfish lie still, frogs hop and crabs walk
// along their rows; a tap sends them off, and two seconds later they count, free their place and
// pay.
#pragma once

#include <array>
#include <string_view>
#include <type_traits>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace game {

enum class food_family { fish_or_shellfish, frog, crab };

// What one food kind does differently from the others of its family.
struct food_kind {
  std::string_view name;  // kind text and key suffix ("fishA")
  food_family family;
  bool moves;  // false for the shellfish, whose update does nothing
  // The row a moving item travels along: x between these ends, at the height it was created.
  double row_x_a, row_x_b;
  // OBJ_speed = frame time x a factor drawn from this range (fish and crabs).
  double speed_a, speed_b;
  // Fish free a place of the fish group, every other food one of the item group.
  bool fish_group;
};

// In the food order.
inline constexpr std::array<food_kind, 16> food_kinds{{
    // name, family, moves, row x, speed factor, fish group
    {"fishA", food_family::fish_or_shellfish, true, 0, 1, 4, 5, true},
    {"fishB", food_family::fish_or_shellfish, true, 0, 1, 4, 5, true},
    {"fishC", food_family::fish_or_shellfish, true, 0, 1, 4, 5, true},
    {"fishD", food_family::fish_or_shellfish, true, 0, 1, 1, 2, true},
    {"kaiA", food_family::fish_or_shellfish, false, 0, 0, 0, 0, false},
    {"kaiB", food_family::fish_or_shellfish, false, 0, 0, 0, 0, false},
    {"kaiC", food_family::fish_or_shellfish, false, 0, 0, 0, 0, false},
    {"kaiD", food_family::fish_or_shellfish, false, 0, 0, 0, 0, false},
    {"FrogA", food_family::frog, true, -0.9, -2, 0, 0, false},
    {"FrogB", food_family::frog, true, -0.9, -2, 0, 0, false},
    {"FrogC", food_family::frog, true, -0.9, -2, 0, 0, false},
    {"FrogD", food_family::frog, true, -0.9, -2, 0, 0, false},
    {"crabA", food_family::crab, true, 0, 1, 4, 5, false},
    {"crabB", food_family::crab, true, 0, 1, 4, 5, false},
    {"crabC", food_family::crab, true, 0, 1, 4, 5, false},
    {"crabD", food_family::crab, true, 0, 1, 2, 3, false},
}};

// What every food item has: the fields, the tap reaction with its leave hop, and the payment and
// removal two seconds later. The families below add the motion.
class food_item : public platform::behaviour {
 public:
  platform::sprite* sr = nullptr;
  bool move_flag = true;
  bool target_set = true;
  platform::vec3 OBJ_target_point;
  double OBJ_speed = 0;
  bool jump_flag = true;
  bool frame_out = true;
  platform::vec3 endPos;
  // The point pop-up template, set on the item's template.
  const platform::scene_object* point_icon = nullptr;
  platform::vec3 touch_Position;
  bool Hitflag = true;

  int kind_index() const { return kind_; }
  const food_kind& kind() const { return food_kinds[kind_]; }

  void on_first_frame() override;
  // While the item has not been touched: pick a target when due, then move towards it.
  void on_update(double seconds) override;
  void on_pointer_enter() override;

  virtual void OBJ_move_point() = 0;
  virtual void OBJ_move() = 0;
  void kawauso_frame_out();
  void OBJpoint();
  void delete_status();
  void OBJ_move_LandR() {}

 protected:
  int kind_ = 0;
  double frame_seconds_ = 0;  // the current frame's time, for the speed of a new target
  // The shared step of the fish and the crab: one stride towards the target; true on the frame
  // the arrival is noticed (the item stood on the target before the stride).
  bool stride();
  void choose_row_target(bool with_speed);
  // The group's live count, lowered and saved on the spawner.
  void free_place();
  void count_play();
};

// The pause of fish and frogs at a target: 1 s standing or hopping on the spot, then on again.
class pausing_food : public food_item {
 public:
  void OBJ_move_idling();
  void OBJ_move_Wait();
  void OBJ_move_jump();
  void jump_flag_reset();
};

// Fish and shellfish: a fish swims to a point of its row, pauses 1 s standing or hopping, and
// swims on; a shellfish lies still.
class fish_or_shellfish : public pausing_food {
 public:
  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;
  void OBJ_move() override;
};

// Frogs move only by hops: one hop to a point of the row, then a 1 s pause standing or hopping.
class frog_item : public pausing_food {
 public:
  bool move_jamp = true;
  bool move_jamp_wait = true;

  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;
  void OBJ_move() override;
  void OBJ_move_jump2();
  void jump2_flag_reset();
};

// Crabs walk to a point of the row and stand 1 s there; they never hop.
class crab_item : public food_item {
 public:
  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;
  void OBJ_move() override;
  void OBJ_move_idling();
  void OBJ_move_Wait();
  void jump_flag_reset();
  void delete_status();
};

template <int Kind>
using food_family_of = std::conditional_t<
    food_kinds[Kind].family == food_family::fish_or_shellfish, fish_or_shellfish,
    std::conditional_t<food_kinds[Kind].family == food_family::frog, frog_item, crab_item>>;

// One named class per kind, all made from their family's implementation.
template <int Kind>
class item_t : public platform::behaviour_of<item_t<Kind>, food_family_of<Kind>> {
 public:
  item_t() { this->kind_ = Kind; }
};

using item_fishA = item_t<0>;
using item_fishB = item_t<1>;
using item_fishC = item_t<2>;
using item_fishD = item_t<3>;
using item_kaiA = item_t<4>;
using item_kaiB = item_t<5>;
using item_kaiC = item_t<6>;
using item_kaiD = item_t<7>;
using item_FrogA = item_t<8>;
using item_FrogB = item_t<9>;
using item_FrogC = item_t<10>;
using item_FrogD = item_t<11>;
using item_crabA = item_t<12>;
using item_crabB = item_t<13>;
using item_crabC = item_t<14>;
using item_crabD = item_t<15>;

// Adds the named class of food kind `kind` (index in the food order) to `o`.
food_item& add_food_item(platform::scene_object& o, int kind);

}  // namespace game
