// The game's two scenes, registered with the engine by name.
#pragma once

namespace platform {
class engine;
class scene;
}  // namespace platform

namespace scenes {

void register_scenes(platform::engine& e);

void build_title(platform::scene& s);
void build_main(platform::scene& s);

}  // namespace scenes
