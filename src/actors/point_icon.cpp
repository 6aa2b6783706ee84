// The point pop-up's hop, spin and flight.
#include "actors/point_icon.h"

#include <vector>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/tween.h"

namespace game {

void point_icon::on_first_frame() {
  platform::scene_object& o = object();
  const platform::vec3 here = o.local.position;
  tweens().jump(o.id(), here, here, 2.5, 1, 1);
  // Two whole turns about the vertical axis, not the shortest way to 720 degrees.
  tweens().rotate(o.id(), o.local.rotation, {0, 720, 0}, 2);
  invoke("point_drop", 1.2);
}

void point_icon::point_drop() {
  platform::scene_object& o = object();
  const double x = random().range(-2.5, 2.5);
  const double y = random().range(-0.5, 0.5);
  // The flight starts where the pop-up is, as a path tween from the current position does.
  tweens().path(o.id(), {o.local.position, {x, y, -2}, drop_end}, 0.7);
  // Gone 1.95 s after it appeared, before its spin has finished.
  destroy(o, 0.75);
}

const platform::operation_table& point_icon::operations() const {
  static const platform::operation_table table =
      platform::operation_table::of<point_icon>({{"point_drop", &point_icon::point_drop}});
  return table;
}

}  // namespace game
