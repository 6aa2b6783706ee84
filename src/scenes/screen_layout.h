// Where the interface goes on each screen: under the banner at the top safe edge, on the bottom
// safe edge and centred between, while the world and every object's own position stay as built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/screen.h"

namespace platform {
class scene;
class scene_object;
}  // namespace platform

namespace scenes {

// The top banner's band: across the screen, hanging from the top safe edge.
platform::world_rect banner_band(const platform::screen_frame& f);

// What an object and its shown descendants draw (images, buttons, labels, canvas sprites), as
// placed on the screen now; none when nothing of it is shown.
std::optional<platform::world_rect> drawn_rect(const platform::scene_object& o);

struct named_rect {
  std::string name;
  platform::world_rect at;
};

// The clearing's ground the world's rules use: where visitors walk and pause, where fish, clams,
// frogs and crabs surface, and where the playground's pieces stand. World units; no screen moves
// them.
std::vector<named_rect> walk_areas();

// The pieces of the interface the player must see or tap: each a list of "Canvas" children drawn
// as one (a bar with its labels), in the order they are laid out.
struct interface_piece {
  std::string name;
  std::vector<std::string> parts;
  enum class edge { top, bottom, window, world } anchor;
};
const std::vector<interface_piece>& main_interface();

// The card's words while a phone is held sideways, by "KEY_LANGUAGE" (0 Japanese, 1 English).
std::string turn_upright_text(int language);

// The main scene's layout, run by the engine when the scene is built and when the screen changes
// (scene::set_layout). The title needs none: all it shows sits well inside the play area, which
// every screen shows whole.
void lay_out_main(platform::scene& s, const platform::screen_frame& f);

}  // namespace scenes
