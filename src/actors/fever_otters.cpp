// The fever otters' behaviour, written once for all sixteen kinds: enter like a visitor, run to
// the far side, vanish there about five seconds later unless tapped.
#include "actors/fever_otters.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace game {

void fever_otter::OBJ_move_point() {
  if (!target_set) return;
  const double x = flipped() ? random().range(4.0, 4.5) : random().range(-4.0, -4.5);
  const double y = random().range(0.5, -1.0);
  OBJ_target_point = {x, y, -1};
  OBJ_speed = step_length(rules().run_speed);
  target_set = false;
}

void fever_otter::OBJ_move() {
  if (!move_flag) return;
  // Standing at the target, it asks again every frame; the first call to fall due removes it.
  if (step_towards_target()) invoke("deleteOBJ", OBJ_speed + 5);
}

void fever_otter::on_pointer_enter() {
  react_to_touch(5);
}

void fever_otter::OBJpoint() {
  otter_calls::pay_points(*this, kind_);
  if (!rules().fever_paying_log.empty()) log().write(rules().fever_paying_log);
}

void fever_otter::delete_status() {
  destroy(object());
  otter_calls::count_play(*this, kind_);
  otter_calls::heart_moment(*this, kind_);
}

void fever_otter::deleteOBJ() {
  destroy(object());
}

const platform::operation_table& fever_otter::operations() const {
  static const auto table =
      with_operations<fever_otter>(shared_operations(), {{"deleteOBJ", &fever_otter::deleteOBJ}});
  return table;
}

fever_otter& add_fever_otter(platform::scene_object& obj, int kind) {
  return add_named_kind<F_kawauso_t, fever_otter>(obj, kind, "fever otter");
}

}  // namespace game
