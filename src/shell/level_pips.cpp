// Facility level pips, lit from the stored level.
#include "shell/level_pips.h"

#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "state/keys.h"

namespace game {

// Reads the stored level on each update but recolours the pips only when it differs from shown_,
// whose initial -1 makes a level of 0 get drawn too.
void level_pips::on_update(double) {
  const std::int32_t level = store().read_int(keys::LEVEL_SET(facility), 0);
  if (level == shown_) return;
  shown_ = level;
  int n = 0;
  for (auto& pip : object().children()) {
    if (!pip->image) continue;
    // Children without an image do not advance n; level 2 lights the pips at n 0 and 1.
    const bool lit = n++ < level;
    pip->image->tint = lit ? platform::color{1, 1, 1, 1} : platform::color{0.55, 0.5, 0.45, 0.4};
  }
}

}  // namespace game
