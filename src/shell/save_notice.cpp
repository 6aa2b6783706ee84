// The notice that progress is not being saved right now, and the settings line on how long it lasts.
#include "shell/save_notice.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "platform/storage/web_storage.h"
#include "shell/text_manager.h"

namespace game {

// Polls the storage state on each frame and turns it into what the player sees. save_notice asks
// the page first and the store only when the page keeps its data, then hands one outcome to
// show(), which touches the scene only when that outcome changes. storage_line shares no state
// with it: it reads the browser's persistence answer and keeps one label in step with the
// language.
void save_notice::on_update(double) {
  // The page's word comes first: its store writes fine, but into memory only.
  switch (platform::page_storage_state()) {
    case platform::page_storage::open_elsewhere:
      show(shown::open_elsewhere);
      return;
    case platform::page_storage::not_kept:
      show(shown::not_kept);
      return;
    // Only this case goes on to the store's own state; the other two have already shown their
    // notice and returned.
    case platform::page_storage::kept:
      break;
  }
  switch (store().state()) {
    case platform::store_state::read_only:
    case platform::store_state::save_failing:
      show(shown::cannot_save);
      break;
    case platform::store_state::unavailable:
      show(shown::cannot_load);
      break;
    // A store that works in memory only raises no notice, just like one that is saving.
    case platform::store_state::saving:
    case platform::store_state::memory_only:
      show(shown::nothing);
      break;
  }
}

void save_notice::show(shown what) {
  // showing_ starts as nothing, so the first quiet frames leave the scene alone: the notice has to
  // be inactive in the scene from the start.
  if (what == showing_) return;
  platform::scene_object* notice = object().find_child("save_notice");
  if (!notice) {
    engine().programming_error("save_notice: \"" + object().name() + "\" has no save_notice");
    return;
  }
  // Recorded only once the notice has been found, so a scene without it is tried again on the next
  // frame.
  showing_ = what;
  const std::array<std::pair<const char*, shown>, 4> lines{{{"cannot_save", shown::cannot_save},
                                                            {"cannot_load", shown::cannot_load},
                                                            {"open_elsewhere", shown::open_elsewhere},
                                                            {"not_kept", shown::not_kept}}};
  // At most one line matches and the other lines are switched off, so going from cannot_save to
  // not_kept never leaves both visible.
  for (const auto& [name, when] : lines)
    if (auto* line = notice->find_child(name)) line->set_active(what == when);
  notice->set_active(what != shown::nothing);
}

void storage_line::on_update(double) {
  platform::scene_object* line = object().find_child("STORAGE");
  if (!line || !line->label) return;
  const platform::storage_persistence p = platform::storage_persistence_state();
  line->set_active(p != platform::storage_persistence::unknown);
  if (p == platform::storage_persistence::unknown) return;
  // The text manager holds the shown language's texts; they change when the language does.
  const auto* texts = find_behaviour<TEXT_manager>("TEXT_manager");
  // Positions in EXTRA_menu_text; the table needs at least nine entries for both to be found. With
  // a shorter table the label keeps its old text.
  constexpr int kept_for_good = 7, may_be_cleared = 8;
  const int entry = p == platform::storage_persistence::granted ? kept_for_good : may_be_cleared;
  if (!texts || entry >= static_cast<int>(texts->EXTRA_menu_text.size())) return;
  const std::string& text = texts->EXTRA_menu_text[static_cast<std::size_t>(entry)];
  if (line->label->text != text) line->label->text = text;
}

}  // namespace game
