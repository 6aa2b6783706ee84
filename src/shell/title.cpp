// Title screen: the button wakes after a second; the first start picks the language from the
// device.
#include "shell/title.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "state/keys.h"

namespace game {

void apply_battery_saver(platform::engine& e, bool on) {
  e.frame_rate_cap = on ? battery_saver_fps : 0;
}

void title::on_first_frame() {
  engine().target_fps = 60;
  // Only switched on here: a cap asked for on the command line stays when the stored switch is off.
  if (store().read_int(keys::KEY_BATTERYFLAG, 0) == 1) apply_battery_saver(engine(), true);
  invoke("button_ON", 1.0);
}

void title::button_ON() {
  if (auto* b = scene().find_path("Canvas/title"); b && b->button) b->button->interactable = true;
}

void title::Onclick() {
  engine().load_scene("main");
}

const platform::operation_table& title::operations() const {
  static const auto table = platform::operation_table::of<title>({
      {"button_ON", &title::button_ON},
      {"Onclick", &title::Onclick},
  });
  return table;
}

void title_LANGUAGE::on_create() {
  if (store().read_int(keys::KEY_LANGUAGE_SET, 0) == 0)
    NO_LANGUAGESET();
  else
    _LANGUAGESET();
}

void title_LANGUAGE::NO_LANGUAGESET() {
  const bool japanese = engine().system_language == "Japanese";
  LANGUAGE = japanese ? 0 : 1;
  show(japanese, !japanese);
  // No save of its own: the main scene's next save writes these out.
  store().write_int(keys::KEY_LANGUAGE_SET, 1);
  store().write_int(keys::KEY_LANGUAGE, LANGUAGE);
}

void title_LANGUAGE::_LANGUAGESET() {
  LANGUAGE = store().read_int(keys::KEY_LANGUAGE, 0);
  show(LANGUAGE == 0, LANGUAGE == 1);
}

void title_LANGUAGE::show(bool japanese, bool english) {
  auto set = [&](const char* path, bool on) {
    if (auto* o = scene().find_path(path)) o->set_active(on);
  };
  set("Canvas/other/JP", japanese);
  set("Canvas/other/ENG", english);
  set("titleBG/titleBG_J", japanese);
  set("titleBG/titleBG_E", english);
}

const platform::operation_table& title_LANGUAGE::operations() const {
  static const auto table = platform::operation_table::of<title_LANGUAGE>({
      {"NO_LANGUAGESET", &title_LANGUAGE::NO_LANGUAGESET},
      {"_LANGUAGESET", &title_LANGUAGE::_LANGUAGESET},
  });
  return table;
}

}  // namespace game
