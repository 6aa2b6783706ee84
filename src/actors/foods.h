// The sixteen food items of the clearing: fish swim, shellfish lie still, frogs hop and crabs walk
// along their rows; a tap sends them off, and two seconds later they count, free their place and
// pay.
#pragma once

#include <array>
#include <type_traits>

#include "actors/visitor.h"
#include "platform/core/behaviour.h"

namespace game {

enum class food_family { fish_or_shellfish, frog, crab };

// What one food kind does differently from the others.
struct food_kind {
  food_family family;
  bool moves;  // false for the shellfish, whose update does nothing
  // The row a moving item travels along: x between these ends, at the height it was created.
  real_range row_x;
  real_range speed;  // OBJ_speed = frame time x a factor drawn from this range (fish, crabs)
  bool fish_group;   // fish free a place of the fish group, every other food one of the items
};

namespace detail {
// FishA's row; the other kinds list only where they differ from it.
constexpr food_kind fishA_row{
    .family = food_family::fish_or_shellfish,
    .moves = true,
    .row_x = {0, 1},
    .speed = {4, 5},
    .fish_group = true,
};

constexpr std::array<food_kind, 16> make_food_kinds() {
  std::array<food_kind, 16> t;
  t.fill(fishA_row);
  t[3].speed = {1, 2};  // fishD
  for (int kai = 4; kai < 8; ++kai) {
    t[kai].moves = false;
    t[kai].fish_group = false;
  }
  for (int frog = 8; frog < 12; ++frog) {
    t[frog].family = food_family::frog;
    t[frog].row_x = {-0.9, -2};
    t[frog].fish_group = false;
  }
  for (int crab = 12; crab < 16; ++crab) {
    t[crab].family = food_family::crab;
    t[crab].fish_group = false;
  }
  t[15].speed = {2, 3};  // crabD
  return t;
}
}  // namespace detail

// One row per food kind, in the food order.
inline constexpr std::array<food_kind, 16> food_kinds = detail::make_food_kinds();

// What every food item has: the fields, the tap reaction with its leave hop, and the payment and
// removal two seconds later. The families below add the motion.
class food_item : public visitor {
 public:
  bool jump_flag = true;  // nothing clears it

  const food_kind& rules() const { return food_kinds[kind_]; }

  void on_first_frame() override;
  void on_update(double seconds) override;
  void on_pointer_enter() override;

  void OBJpoint() override;
  void delete_status() override;
  void OBJ_move_LandR() {}

  // The pop of a caught item: its picture swells and settles over this long.
  static constexpr double pop_seconds = 0.3;

 protected:
  leave_rule leave() const override;
  double pop_t_ = pop_seconds;
  // The shared operations and OBJ_move_LandR.
  static platform::operation_table shared_operations();
  // A point of the row at the own height, with the step length if the family walks.
  void choose_row_target(bool with_speed);
  // The group's live count, lowered and saved on the spawner.
  void free_place();
  void count_play();
};

// Fish and shellfish: a fish swims to a point of its row, pauses 1 s standing or hopping, and
// swims on; a shellfish lies still.
class fish_or_shellfish : public pausing<food_item> {
 public:
  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;

 protected:
  idle_rule idle() const override;
};

// Frogs move only by hops: one hop to a point of the row, then a 1 s pause standing or hopping.
class frog_item : public pausing<food_item> {
 public:
  bool move_jamp = true;
  bool move_jamp_wait = true;

  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;
  void OBJ_move() override;
  void OBJ_move_jump2();
  void jump2_flag_reset();

 protected:
  idle_rule idle() const override;
};

// Crabs walk to a point of the row and stand 1 s there; they never hop.
class crab_item : public standing<food_item> {
 public:
  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;
  void delete_status() override;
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
