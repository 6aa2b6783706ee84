// Otter visitors: the sixteen kinds that hop into the clearing, wander, and leave when tapped,
// plus the reduced `kawauso` that nothing creates. One implementation; the kinds differ only by
// their row of `otter_kinds`, which the fever otters share.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "actors/visitor.h"
#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

// Everything that sets one otter kind apart, for visitors and fever otters alike.
struct otter_kind {
  jump_shape enter;              // entering hop
  double enter_phase;            // delay of `in_start_flag`
  real_range enter_x_flipped;    // entering landing x when facing right
  real_range enter_x_unflipped;  // ... when facing left
  jump_shape leave;              // leave hop after a touch
  bool cry2;                     // plays `SE_cry2_class` instead of `SE_cry1_class`
  // Visitors only.
  real_range speed;   // factor of the frame time for the wander step
  bool idle_hops;     // a pause may be an idle hop (otherwise it is always a stand)
  jump_shape idle;    // the idle hop on the spot
  bool entering_log;  // writes "入場中" when the entering hop starts
  // Fever otters only.
  real_range run_speed;               // factor of the frame time for the run to the far side
  bool fever_entering_log;            // writes "入場中" when the entering hop starts
  std::string_view fever_paying_log;  // written after the points are paid; empty for none
};

// One row per otter kind, in the otter order.
extern const std::array<otter_kind, 16> otter_kinds;

// What makes a visitor an otter: the row of its kind and the leave hop that row gives.
template <class Base>
class otter_of : public Base {
 public:
  bool jump_flag = true;  // lets the idle hop run; nothing clears it

  const otter_kind& rules() const { return otter_kinds[this->kind_]; }

 protected:
  leave_rule leave() const override { return {rules().leave, {0, 2}}; }
};

// The calls out of an otter, each on the object found by name at the moment of the call.
namespace otter_calls {
void pay_points(const platform::behaviour& from, int kind);  // the kind's reward on "Canvas"
void lower_spawner_count(const platform::behaviour& from);   // `current_kawauso` - 1, then saved
void count_play(const platform::behaviour& from, int kind);  // the kind's counter
void cry(const platform::behaviour& from, int kind);         // the kind's cry
// A heart reached with this play: its moment where the otter was touched.
void heart_moment(const visitor& from, int kind);
}  // namespace otter_calls

// The otters that wander between random points, pausing at each, and leave 2 s after a tap:
// the visitors and `kawauso`.
template <class Base>
class wandering_otter : public pausing<Base> {
 public:
  void on_pointer_enter() override { this->react_to_touch(2); }
  // The shared operations, the pause's, OBJ_move_LandR and those of `Base`.
  const platform::operation_table& operations() const override;

  void OBJ_move_point() override;
  void OBJ_move_LandR() {}
  void OBJpoint() override;

 protected:
  idle_rule idle() const override { return {this->rules().idle_hops, this->rules().idle}; }
};

// Visitors and fever otters: the entering hop from the edge and the full tap reaction (picture
// swap, cry, main otter).
class otter_entrant : public otter_of<entering_visitor> {
 public:
  std::string sprite2;  // the picture shown once touched, set on the template
  platform::sprite* m_Image = nullptr;

 protected:
  entering_rule entering() const override;
  virtual bool writes_entering_log() const = 0;
  void show_touched_picture() override;
  void touched_calls() override;  // cry, main otter
};

// Publishes in_start_flag, OBJ_instart, OBJ_move_point, OBJ_move, OBJ_move_idling,
// OBJ_move_Wait, OBJ_move_jump, jump_flag_reset, OBJ_move_LandR, kawauso_frame_out, OBJpoint,
// delete_status.
class otter_visitor : public wandering_otter<otter_entrant> {
 public:
  // Removes the otter, lowers and saves the spawner's count, counts the play.
  void delete_status() override;

 protected:
  bool writes_entering_log() const override { return rules().entering_log; }
};

template <int Kind>
class kawauso_t : public platform::behaviour_of<kawauso_t<Kind>, otter_visitor> {
 public:
  static_assert(Kind >= 0 && Kind < 16);
  kawauso_t() { this->kind_ = Kind; }
};

using kawauso_ken = kawauso_t<0>;
using kawauso_maegami = kawauso_t<1>;
using kawauso_fuziko = kawauso_t<2>;
using kawauso_futoshi = kawauso_t<3>;
using kawauso_hakase = kawauso_t<4>;
using kawauso_tarako = kawauso_t<5>;
using kawauso_ginji = kawauso_t<6>;
using kawauso_tarou = kawauso_t<7>;
using kawauso_kinniku = kawauso_t<8>;
using kawauso_gurasan = kawauso_t<9>;
using kawauso_tatsuya = kawauso_t<10>;
using kawauso_rika = kawauso_t<11>;
using kawauso_arisa = kawauso_t<12>;
using kawauso_afuro = kawauso_t<13>;
using kawauso_tosizou = kawauso_t<14>;
using kawauso_youkai = kawauso_t<15>;

// The reduced otter: wanders from its first frame, keeps its picture, no cry, no main otter
// reaction, no play count; pays as a ken.
class kawauso : public platform::behaviour_of<kawauso, wandering_otter<otter_of<visitor>>> {
 public:
  void on_first_frame() override;
  void delete_status() override;
};

// Attaches the visitor class of otter `kind` (0..15) to `obj`.
otter_visitor& add_otter_visitor(platform::scene_object& obj, int kind);

}  // namespace game
