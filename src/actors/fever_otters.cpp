// The fever otters' behaviour, written once for all sixteen kinds: enter like a visitor, run to
// the far side, vanish there about five seconds later unless tapped.
#include "actors/fever_otters.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace game {

void fever_otter::on_update(double seconds) {
  frame_seconds_ = seconds;
  if (in_start) OBJ_instart();
  if (frame_out && !in_start) {
    OBJ_move_point();
    OBJ_move();
  }
}

void fever_otter::OBJ_move_point() {
  if (!target_set) return;
  const double x = flipped() ? random().range(4.0, 4.5) : random().range(-4.0, -4.5);
  const double y = random().range(0.5, -1.0);
  OBJ_target_point = {x, y, -1};
  const real_range f = rules().run_speed;
  OBJ_speed = frame_seconds_ * random().range(f.a, f.b);
  target_set = false;
}

void fever_otter::OBJ_move() {
  if (!move_flag) return;
  platform::scene_object& o = object();
  const platform::vec3 p = o.local.position;
  face(OBJ_target_point.x);
  o.local.position = platform::move_towards(p, OBJ_target_point, OBJ_speed);
  // Standing at the target, it asks again every frame; the first call to fall due removes it.
  if (platform::approximately_equal(p, OBJ_target_point)) invoke("deleteOBJ", OBJ_speed + 5);
}

void fever_otter::on_pointer_enter() {
  react_to_touch(5);
}

void fever_otter::OBJpoint() {
  pay_points();
  if (!rules().fever_paying_log.empty()) log().write(rules().fever_paying_log);
}

void fever_otter::delete_status() {
  destroy(object());
  count_play();
}

void fever_otter::deleteOBJ() {
  destroy(object());
}

const platform::operation_table& fever_otter::operations() const {
  using f = fever_otter;
  static const platform::operation_table table = platform::operation_table::of<f>({
      {"OBJ_instart", &f::OBJ_instart},
      {"in_start_flag", &f::in_start_flag},
      {"OBJ_move_point", &f::OBJ_move_point},
      {"OBJ_move", &f::OBJ_move},
      {"kawauso_frame_out", &f::kawauso_frame_out},
      {"OBJpoint", &f::OBJpoint},
      {"delete_status", &f::delete_status},
      {"deleteOBJ", &f::deleteOBJ},
  });
  return table;
}

namespace {

template <int... K>
fever_otter& add_fever(platform::scene_object& o, int kind, std::integer_sequence<int, K...>) {
  using adder = fever_otter& (*)(platform::scene_object&);
  static constexpr adder adders[] = {
      [](platform::scene_object& obj) -> fever_otter& { return obj.add<F_kawauso_t<K>>(); }...};
  return adders[kind](o);
}

}  // namespace

fever_otter& add_fever_otter(platform::scene_object& obj, int kind) {
  if (kind < 0 || kind >= 16)
    throw std::invalid_argument("fever otter kind " + std::to_string(kind) + " is not 0..15");
  return add_fever(obj, kind, std::make_integer_sequence<int, 16>{});
}

}  // namespace game
