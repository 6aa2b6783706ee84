// A touch area larger than a small actor's picture: an invisible sprite on a child that hands
// every touch to the actor it belongs to.
#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class scene_object;
}

namespace game {

class touch_area : public platform::behaviour_of<touch_area> {
 public:
  void on_pointer_enter() override;
};

// Gives `actor` a child "touch" of at least `least` × `least` world units when its sprite is
// smaller in either direction; does nothing otherwise.
void widen_touch_area(platform::scene_object& actor, double least);

}  // namespace game
