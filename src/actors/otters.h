// Otter visitors: the sixteen kinds that hop into the clearing, wander, and leave when tapped,
// plus the reduced `kawauso` that nothing creates. One implementation; the kinds differ only by
// their row of `otter_kinds`, which the fever otters share.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

// The shape of one jump tween.
struct jump_shape {
  double height;
  int hops;
  double seconds;
};

// A real range drawn by the random range rule (the ends in the order the rules give them).
struct real_range {
  double a, b;
};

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

// Fields and steps every otter shares: the leave hop, the pop-up, the touch guard.
class otter_core : public platform::behaviour {
 public:
  platform::sprite* sr = nullptr;  // its horizontal flip is the facing
  bool move_flag = true;
  bool target_set = true;
  platform::vec3 OBJ_target_point;
  double OBJ_speed = 0;
  bool jump_flag = true;
  bool frame_out = true;
  platform::vec3 endPos;
  // The pop-up template, set on the otter template.
  const platform::scene_object* point_icon = nullptr;
  platform::vec3 touch_Position;
  bool Hitflag = true;

  // Index in the otter order.
  virtual int kind() const = 0;
  const otter_kind& rules() const { return otter_kinds[kind()]; }

  // Chooses `endPos` on the side it faces and starts the leave hop.
  void kawauso_frame_out();

 protected:
  bool flipped() const { return sr && sr->flip_x; }
  void face(double towards_x);
  // The own sprite, or nullptr with a clear error when the template has none.
  platform::sprite* own_sprite();
  // Remembers the position and creates the pop-up there.
  void pop_up_here();
  // The calls out, each on the object found by name at the moment of the call.
  void pay_points();           // the kind's reward on the `point_counter` of "Canvas"
  void lower_spawner_count();  // `current_kawauso` minus one, then `SaveGameData`
  void count_play();           // the kind's play counter on "count_manager"
  void cry();                  // the kind's cry on "sound_manager"
  void main_otter_reacts();    // `main_kawauso_05` on "main_kawauso_manager"
  // The elapsed time of the current frame, for the step lengths chosen with a new target.
  double frame_seconds_ = 0;
};

// The wander between random points with a pause at each, shared by the visitors and `kawauso`.
template <class Base>
class otter_wander : public Base {
 public:
  void OBJ_move_point();
  void OBJ_move();
  void OBJ_move_idling();
  void OBJ_move_Wait();
  void OBJ_move_jump();
  void jump_flag_reset();
  void OBJ_move_LandR() {}
};

// The entering hop from the edge, shared by visitors and fever otters; and the touch reaction
// they have in common.
class otter_entrant : public otter_core {
 public:
  std::string sprite2;  // the picture shown once touched, set on the template
  platform::sprite* m_Image = nullptr;
  platform::vec3 s_OBJ_target_point;
  bool start_stert = true;
  bool in_start = true;

  void on_first_frame() override;

  void OBJ_instart();
  void in_start_flag();

 protected:
  virtual bool writes_entering_log() const = 0;
  // Picture swap, leave hop, pop-up, cry, main otter reaction; `delete_status` after
  // `removal_delay` s and `OBJpoint` after 2 s.
  void react_to_touch(double removal_delay);
};

class otter_visitor : public otter_wander<otter_entrant> {
 public:
  void on_update(double seconds) override;
  void on_pointer_enter() override;
  // in_start_flag, OBJ_instart, OBJ_move_point, OBJ_move, OBJ_move_idling, OBJ_move_Wait,
  // OBJ_move_jump, jump_flag_reset, OBJ_move_LandR, kawauso_frame_out, OBJpoint, delete_status.
  const platform::operation_table& operations() const override;

  void OBJpoint();
  // Removes the otter, lowers and saves the spawner's count, counts the play.
  void delete_status();

 protected:
  bool writes_entering_log() const override { return rules().entering_log; }
};

template <int Kind>
class kawauso_t : public platform::behaviour_of<kawauso_t<Kind>, otter_visitor> {
 public:
  static_assert(Kind >= 0 && Kind < 16);
  int kind() const override { return Kind; }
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
class kawauso : public platform::behaviour_of<kawauso, otter_wander<otter_core>> {
 public:
  int kind() const override { return 0; }

  void on_first_frame() override;
  void on_update(double seconds) override;
  void on_pointer_enter() override;
  const platform::operation_table& operations() const override;

  void OBJpoint();
  void delete_status();
};

// Attaches the visitor class of otter `kind` (0..15) to `obj`.
otter_visitor& add_otter_visitor(platform::scene_object& obj, int kind);

}  // namespace game
