// A dark outline for a label that must read on any background: copies of the label's text,
// drawn behind it a little off in every direction.
#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class scene_object;
}

namespace game {

// On a group object built before `source` (so drawn behind it) whose children are the copies;
// each frame the copies take the source's text when it has changed. With `fit_chars` set, a text
// longer than that many characters is drawn smaller (source and copies alike), so it stays on one
// line in its box instead of wrapping.
class label_outline : public platform::behaviour_of<label_outline> {
 public:
  platform::scene_object* source = nullptr;
  int fit_chars = 0;
  double full_size = 0.3;

  void on_update(double seconds) override;
};

}  // namespace game
