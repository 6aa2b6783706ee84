// Main scene content for the notice that progress is not being saved: a strip over everything
// else (windows included), which lets every tap through to what lies under it.
#include "platform/core/scene.h"
#include "scenes/builders.h"
#include "scenes/main_parts.h"
#include "shell/save_notice.h"

namespace scenes {

namespace {

// Under the top advertising banner and the feed bar, across the whole width.
constexpr box strip{0, 2.05, 5.3, 0.9};
constexpr text_style notice_text{.size = 0.2, .tint = {1, 1, 1, 1}};

}  // namespace

void build_main_save_notice(platform::scene_object& canvas) {
  canvas.add<game::save_notice>();
  platform::scene_object& notice =
      add_image(canvas, "save_notice", "", {0.55, 0.16, 0.12, 0.88}, strip);
  for (const char* line : {"cannot_save", "cannot_load", "open_elsewhere", "not_kept"})
    add_label(notice, line, "", {0, 0, strip.w - 0.3, strip.h - 0.1}, notice_text).label->min_size =
        0.16;
  notice.set_active(false);
}

}  // namespace scenes
