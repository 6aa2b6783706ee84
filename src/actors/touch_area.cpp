// Hands a touch on the widened area to the actor's own behaviours.
#include "actors/touch_area.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace game {

void touch_area::on_pointer_enter() {
  if (platform::scene_object* actor = object().parent()) actor->pointer_enter();
}

void widen_touch_area(platform::scene_object& actor, double least) {
  if (!actor.sprite || !actor.sprite->touchable) return;
  if (actor.sprite->width >= least && actor.sprite->height >= least) return;
  platform::scene_object& area = actor.add_child("touch");
  area.sprite = platform::sprite{"", std::max(least, actor.sprite->width),
                                 std::max(least, actor.sprite->height)};
  area.add<touch_area>();
}

}  // namespace game
