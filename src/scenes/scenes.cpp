// Scene registry.
#include "scenes/scenes.h"

#include "platform/core/engine.h"

namespace scenes {

// Each name is paired with the builder that fills that scene.
void register_scenes(platform::engine& e) {
  e.register_scene("title", build_title);
  e.register_scene("main", build_main);
}

}  // namespace scenes
