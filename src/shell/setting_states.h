// The settings window's state words: while the window is open, every "state_on" and "state_off"
// label under it reads the setting's state in the stored language.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace platform {
class scene_object;
}

namespace game {

// On "setting_wind".
class setting_states : public platform::behaviour_of<setting_states> {
 public:
  void on_update(double seconds) override;

 private:
  void write(platform::scene_object& o, const std::string& on, const std::string& off);
};

}  // namespace game
