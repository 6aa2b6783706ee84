// The sixteen forest animals that visit the clearing: they hop in from an edge, walk from point
// to point, and when tapped hop off, pay at 2 s, count and free their place at 5 s, vanish at 6 s.
#pragma once

#include <array>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace game {

// What one animal kind does differently from the others.
struct animal_kind {
  std::string_view name;        // kind text and key suffix ("kapi")
  double enter_y_a, enter_y_b;  // y of the entering landing point
  double enter_height;          // entering hop: height, hops, seconds
  int enter_hops;
  double enter_seconds;
  // Delay of `in_start_flag`, drawn afresh on every frame of the entering phase; equal ends give
  // a fixed delay and draw nothing.
  double phase_a, phase_b;
  double walk_y_a, walk_y_b;    // y of the walk targets
  double speed_a, speed_b;      // OBJ_speed = frame time x a factor in this range
  double leave_y_a, leave_y_b;  // y of the leave landing point
};

// In the animal order.
inline constexpr std::array<animal_kind, 16> animal_kinds{{
    // name, enter y, entering hop (height, hops, s), phase, walk y, speed, leave y
    {"kapi", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"rab", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"rab2", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"rat", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 8, 0, 2},
    {"beb", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"oko", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"cat", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"cat2", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"fox", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"heg", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"mom", 2, 3, 1, 2, 1, 1, 1, 2, 3, 3, 5, 2, 3},
    {"banb", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"tan", -1, 0.5, 1, 2, 1, 2, 4, -1, 1.35, 3, 5, 0, 2},
    {"mmzc", 2, 2.2, 0.2, 2, 2, 1, 1, 3, 4, 0.1, 0.3, 0, 2},
    {"tuti", -1, 0.5, 1, 2, 1, 1, 1, -1, 1.35, 3, 5, 0, 2},
    {"tuti2", -1, 0.5, 1, 2, 1, 1, 1, -1, 1.35, 3, 5, 0, 2},
}};

// The one implementation of every animal visitor; the kind's row gives its numbers.
class animal_visitor : public platform::behaviour {
 public:
  platform::sprite* sr = nullptr;
  bool move_flag = true;
  platform::vec3 s_OBJ_target_point;
  bool target_set = true;
  platform::vec3 OBJ_target_point;
  double OBJ_speed = 0;
  bool start_stert = true;
  bool in_start = true;
  bool frame_out = true;
  platform::vec3 endPos;
  // The point pop-up template, set on the animal's template.
  const platform::scene_object* point_icon = nullptr;
  platform::vec3 touch_Position;
  bool Hitflag = true;

  int kind_index() const { return kind_; }
  const animal_kind& kind() const { return animal_kinds[kind_]; }

  void on_first_frame() override;
  void on_update(double seconds) override;
  void on_pointer_enter() override;
  const platform::operation_table& operations() const override;

  void OBJ_instart();
  void in_start_flag();
  void OBJ_move_point();
  void OBJ_move();
  void OBJ_move_idling();
  void OBJ_move_Wait();
  void jump_flag_reset();
  void kawauso_frame_out();
  void OBJpoint();
  void delete_status();
  void _delete();

 protected:
  int kind_ = 0;

 private:
  double frame_seconds_ = 0;  // the current frame's time, for the speed of a new target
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
