// Fever otters: the sixteen kinds that pour in during fever time, run straight across the
// clearing and vanish at the far side unless tapped on the way.
#pragma once

#include "actors/otters.h"
#include "platform/core/behaviour.h"

namespace game {

class fever_otter : public otter_entrant {
 public:
  void on_pointer_enter() override;
  // in_start_flag, OBJ_instart, OBJ_move_point, OBJ_move, kawauso_frame_out, OBJpoint,
  // delete_status, deleteOBJ.
  const platform::operation_table& operations() const override;

  // Chooses the far-side target and the run speed, once.
  void OBJ_move_point() override;
  // One step of the run; once there, asks for `deleteOBJ` again every frame.
  void OBJ_move() override;
  void OBJpoint() override;
  // Removes a touched otter and counts its play.
  void delete_status() override;
  // Removes an otter that stood at the far side; nothing is counted or paid.
  void deleteOBJ();

 protected:
  bool writes_entering_log() const override { return rules().fever_entering_log; }
};

template <int Kind>
class F_kawauso_t : public platform::behaviour_of<F_kawauso_t<Kind>, fever_otter> {
 public:
  static_assert(Kind >= 0 && Kind < 16);
  F_kawauso_t() { this->kind_ = Kind; }
};

using F_kawauso_ken = F_kawauso_t<0>;
using F_kawauso_maegami = F_kawauso_t<1>;
using F_kawauso_fuziko = F_kawauso_t<2>;
using F_kawauso_futoshi = F_kawauso_t<3>;
using F_kawauso_hakase = F_kawauso_t<4>;
using F_kawauso_tarako = F_kawauso_t<5>;
using F_kawauso_ginji = F_kawauso_t<6>;
using F_kawauso_tarou = F_kawauso_t<7>;
using F_kawauso_kinniku = F_kawauso_t<8>;
using F_kawauso_gurasan = F_kawauso_t<9>;
using F_kawauso_tatsuya = F_kawauso_t<10>;
using F_kawauso_rika = F_kawauso_t<11>;
using F_kawauso_arisa = F_kawauso_t<12>;
using F_kawauso_afuro = F_kawauso_t<13>;
using F_kawauso_tosizou = F_kawauso_t<14>;
using F_kawauso_youkai = F_kawauso_t<15>;

// Attaches the fever otter class of otter `kind` (0..15) to `obj`.
fever_otter& add_fever_otter(platform::scene_object& obj, int kind);

}  // namespace game
