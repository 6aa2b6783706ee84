// Tells the player, in their language, when progress cannot reach the disk: the store could not
// be written (read-only, full, locked) or the saved progress could not be opened at all.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

// On "Canvas": shows its child "save_notice", with "cannot_save" or "cannot_load", while the store
// says so, and hides it once saves reach the disk again.
class save_notice : public platform::behaviour_of<save_notice> {
 public:
  void on_update(double seconds) override;

 private:
  enum class shown { nothing, cannot_save, cannot_load };
  void show(shown what);
  shown showing_ = shown::nothing;
};

}  // namespace game
