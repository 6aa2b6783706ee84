// The self-removing pop-up and the pop-up picture that follows the stored language.
#include "shell/popups.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/moments.h"
#include "state/keys.h"

namespace game {

void new_popupwind::on_first_frame() {
  invoke("Destroy", lifetime_seconds);
  // A new entry in the book: sparkles round the pop-up, with a sound unless the settings' pop-up
  // row has turned it off.
  const bool sound = store().read_int(keys::POP_SEFLAG, 0) == 0;
  celebrate(*this, object().world_position(), "",
            sound ? std::optional<effect>(effect::page) : std::nullopt);
}

void new_popupwind::Destroy() {
  destroy(object());
}

const platform::operation_table& new_popupwind::operations() const {
  static const auto table =
      platform::operation_table::of<new_popupwind>({{"Destroy", &new_popupwind::Destroy}});
  return table;
}

void Newpop::on_first_frame() {
  Sprite_change();
}

void Newpop::Sprite_change() {
  const std::int32_t language = store().read_int(keys::KEY_LANGUAGE, 0);
  if (language != 0 && language != 1) return;  // any other value keeps the scene's picture
  if (!object().sprite) {
    engine().programming_error("Newpop on \"" + object().name() + "\" has no sprite");
    return;
  }
  m_Image = &*object().sprite;
  m_Image->picture = language == 0 ? sprite1 : sprite2;
}

const platform::operation_table& Newpop::operations() const {
  static const auto table =
      platform::operation_table::of<Newpop>({{"Sprite_change", &Newpop::Sprite_change}});
  return table;
}

}  // namespace game
