// A dark outline for a label that must read on any background: copies of the label's text,
// drawn behind it a little off in every direction.
#pragma once

#include "platform/behaviour.h"

namespace platform {
class scene_object;
}

namespace game {

// On a group object built before `source` (so drawn behind it) whose children are the copies;
// each frame the copies take the source's text when it has changed.
class label_outline : public platform::behaviour_of<label_outline> {
 public:
  const platform::scene_object* source = nullptr;

  void on_update(double seconds) override;
};

}  // namespace game
