// The notice that progress is not being saved right now.
#include "shell/save_notice.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"

namespace game {

void save_notice::on_update(double) {
  switch (store().state()) {
    case platform::store_state::read_only:
    case platform::store_state::save_failing:
      show(shown::cannot_save);
      break;
    case platform::store_state::unavailable:
      show(shown::cannot_load);
      break;
    case platform::store_state::saving:
    case platform::store_state::memory_only:
      show(shown::nothing);
      break;
  }
}

void save_notice::show(shown what) {
  if (what == showing_) return;
  platform::scene_object* notice = object().find_child("save_notice");
  if (!notice) {
    engine().programming_error("save_notice: \"" + object().name() + "\" has no save_notice");
    return;
  }
  showing_ = what;
  if (auto* save = notice->find_child("cannot_save")) save->set_active(what == shown::cannot_save);
  if (auto* load = notice->find_child("cannot_load")) load->set_active(what == shown::cannot_load);
  notice->set_active(what != shown::nothing);
}

}  // namespace game
