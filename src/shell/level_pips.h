// The level pips of a facility row: one lit star per level reached, four in all.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"

namespace game {

// On a group whose children are the pips, first to fourth; lights as many as the stored level of
// `facility` (0 campfire, 1 playground, 2 tree nuts) while the group is shown.
class level_pips : public platform::behaviour_of<level_pips> {
 public:
  int facility = 0;

  void on_update(double seconds) override;

 private:
  std::int32_t shown_ = -1;
};

}  // namespace game
