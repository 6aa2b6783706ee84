// Tells the player, in their language, when progress cannot reach the disk: the store could not
// be written (read-only, full, locked), the saved progress could not be opened at all, the game is
// open in another tab that does the saving, or the browser window keeps nothing; and, in the
// settings window, whether the browser promised to keep the saved progress.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

// On "Canvas": shows its child "save_notice", with "cannot_save", "cannot_load", "open_elsewhere"
// or "not_kept", while the store or the page says so, and hides it once saves reach the disk again.
class save_notice : public platform::behaviour_of<save_notice> {
 public:
  void on_update(double seconds) override;

 private:
  enum class shown { nothing, cannot_save, cannot_load, open_elsewhere, not_kept };
  void show(shown what);
  shown showing_ = shown::nothing;
};

// On the settings window "setting_wind": its label "STORAGE" says whether the browser granted
// persistent storage, in the language shown; hidden where nobody was asked (off the web).
class storage_line : public platform::behaviour_of<storage_line> {
 public:
  void on_update(double seconds) override;
};

}  // namespace game
