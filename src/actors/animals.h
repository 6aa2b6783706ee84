// The sixteen forest animals that visit the clearing: they hop in from an edge, walk from point
// to point, and when tapped hop off, pay at 2 s, count and free their place at 5 s, vanish at 6 s.
#pragma once

#include <array>

#include "actors/visitor.h"
#include "platform/core/behaviour.h"

namespace game {

// What one animal kind does differently from the others.
struct animal_kind {
  real_range enter_y;  // y of the entering landing point
  jump_shape enter;    // entering hop
  // Delay of `in_start_flag`, drawn afresh on every frame of the entering phase.
  real_range phase;
  real_range walk_y;   // y of the walk targets
  real_range speed;    // OBJ_speed = frame time x a factor in this range
  real_range leave_y;  // y of the leave landing point
};

// One row per animal kind, in the animal order.
extern const std::array<animal_kind, 16> animal_kinds;

// The one implementation of every animal visitor; the kind's row gives its numbers.
class animal_visitor : public standing<entering_visitor> {
 public:
  const animal_kind& rules() const { return animal_kinds[kind_]; }

  void on_pointer_enter() override;
  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;
  void OBJpoint() override;
  // Counts the play and frees the spawner's place; the object goes a second later.
  void delete_status() override;
  void _delete();

 protected:
  leave_rule leave() const override;
  entering_rule entering() const override;
  void touched_calls() override;  // the main otter reacts
};

template <int Kind>
class animal_t : public platform::behaviour_of<animal_t<Kind>, animal_visitor> {
  static_assert(Kind >= 0 && Kind < 16);

 public:
  animal_t() { this->kind_ = Kind; }
};

using animal_kapi = animal_t<0>;
using animal_rab = animal_t<1>;
using animal_rab2 = animal_t<2>;
using animal_rat = animal_t<3>;
using animal_beb = animal_t<4>;
using animal_oko = animal_t<5>;
using animal_cat = animal_t<6>;
using animal_cat2 = animal_t<7>;
using animal_fox = animal_t<8>;
using animal_heg = animal_t<9>;
using animal_mom = animal_t<10>;
using animal_banb = animal_t<11>;
using animal_tan = animal_t<12>;
using animal_mmzc = animal_t<13>;
using animal_tuti = animal_t<14>;
using animal_tuti2 = animal_t<15>;

// Adds the named class of animal kind `kind` (index in the animal order) to `o`.
animal_visitor& add_animal_visitor(platform::scene_object& o, int kind);

}  // namespace game
