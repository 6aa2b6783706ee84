// The settings window's state words: while the window shows, every "state_on" and "state_off"
// label under it reads the setting's state in the stored language.
#pragma once

namespace platform {
class behaviour;
class scene_object;
}  // namespace platform

namespace game {

// Called by the press answer every frame while "setting_wind" shows.
void write_setting_states(const platform::behaviour& from, platform::scene_object& window);

}  // namespace game
