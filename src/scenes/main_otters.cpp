// Main scene content (being written).
#include "platform/scene.h"
#include "scenes/main_parts.h"

namespace scenes {

void build_main_otters(platform::scene&) {}

}  // namespace scenes
