// The point pop-up: hops on the spot while spinning where an actor was touched, then flies along a
// curve to a fixed point below the play area and disappears.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class point_icon : public platform::behaviour_of<point_icon> {
 public:
  // Where every pop-up ends its flight.
  static constexpr platform::vec3 drop_end{-1.5, -3.5, -2};

  void on_first_frame() override;
  // point_drop.
  const platform::operation_table& operations() const override;

  void point_drop();
};

}  // namespace game
