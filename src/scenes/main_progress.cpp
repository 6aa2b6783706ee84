// Main scene content (being written).
#include "platform/scene.h"
#include "scenes/main_parts.h"

namespace scenes {

void build_main_progress(platform::scene&) {}

}  // namespace scenes
