// The settings window's operations: music, effects, the battery saver and the language, each
// stored at once, and the controls that show the stored values.
#include <array>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/sound_manager.h"
#include "shell/text_manager.h"
#include "shell/title.h"
#include "shell/ui_manager.h"
#include "state/keys.h"

namespace game {

namespace {

// A row of two controls in one place: the one for stored value 0 and the one for value 1.
struct setting_row {
  std::string_view key;
  std::string_view for_0, for_1;
};
constexpr std::array<setting_row, 5> setting_rows{{
    {keys::KEY_BGMFLAG, "setting_wind/BGM/OFF", "setting_wind/BGM/ON"},
    {keys::KEY_SEFLAG, "setting_wind/SE/OFF", "setting_wind/SE/ON"},
    {keys::POP_SEFLAG, "setting_wind/POP/OFF", "setting_wind/POP/ON"},
    {keys::KEY_LANGUAGE, "setting_wind/LANGUAGE/ENG", "setting_wind/LANGUAGE/JP"},
    // Off shows the control that turns it on.
    {keys::KEY_BATTERYFLAG, "setting_wind/BATTERY/ON", "setting_wind/BATTERY/OFF"},
}};

}  // namespace

void UImanager::add_settings_operations(platform::operation_table& t) {
  t.add("setting_Wind_OP", &UImanager::setting_Wind_OP);
  t.add("setting_Wind_BGM_OFF", &UImanager::setting_Wind_BGM_OFF);
  t.add("setting_Wind_BGM_ON", &UImanager::setting_Wind_BGM_ON);
  t.add("setting_Wind_SE_OFF", &UImanager::setting_Wind_SE_OFF);
  t.add("setting_Wind_SE_ON", &UImanager::setting_Wind_SE_ON);
  t.add("setting_LANGUAGE_JP", &UImanager::setting_LANGUAGE_JP);
  t.add("setting_LANGUAGE_ENG", &UImanager::setting_LANGUAGE_ENG);
  t.add("setting_Wind_BATTERY_ON", &UImanager::setting_Wind_BATTERY_ON);
  t.add("setting_Wind_BATTERY_OFF", &UImanager::setting_Wind_BATTERY_OFF);
  t.add("setting_Wind_POP_OFF", &UImanager::setting_Wind_POP_OFF);
  t.add("setting_Wind_POP_ON", &UImanager::setting_Wind_POP_ON);
}

void UImanager::setting_Wind_OP() {
  platform::scene_object* canvas = look_up_canvas();
  set_shown(canvas, "setting_wind", true);
  for (const setting_row& row : setting_rows) {
    const std::int32_t value = store().read_int(row.key, 0);
    // Both controls follow the store, so a value changed while the window was closed (the
    // developer panel) never leaves the two showing at once.
    set_shown(canvas, row.for_0, value == 0);
    set_shown(canvas, row.for_1, value == 1);
  }
}

void UImanager::swap_controls(std::string_view hide, std::string_view show) {
  platform::scene_object* canvas = kept_canvas();
  set_shown(canvas, hide, false);
  set_shown(canvas, show, true);
}

void UImanager::setting_Wind_BGM_OFF() {
  swap_controls("setting_wind/BGM/OFF", "setting_wind/BGM/ON");
  if (auto* sound = require_behaviour<sound_manager>("sound_manager")) sound->BGM_class_setting();
}

void UImanager::setting_Wind_BGM_ON() {
  swap_controls("setting_wind/BGM/ON", "setting_wind/BGM/OFF");
  if (auto* sound = require_behaviour<sound_manager>("sound_manager")) sound->BGM_open_setting();
}

void UImanager::setting_Wind_SE_OFF() {
  swap_controls("setting_wind/SE/OFF", "setting_wind/SE/ON");
  if (auto* sound = require_behaviour<sound_manager>("sound_manager")) sound->SE_class_setting();
}

void UImanager::setting_Wind_SE_ON() {
  swap_controls("setting_wind/SE/ON", "setting_wind/SE/OFF");
  if (auto* sound = require_behaviour<sound_manager>("sound_manager")) sound->SE_open_setting();
}

// The new-friend pop-up's sound, as the music and effects rows switch theirs.
void UImanager::setting_Wind_POP_OFF() {
  swap_controls("setting_wind/POP/OFF", "setting_wind/POP/ON");
  store().write_int(keys::POP_SEFLAG, 1);
  store().save();
}

void UImanager::setting_Wind_POP_ON() {
  swap_controls("setting_wind/POP/ON", "setting_wind/POP/OFF");
  store().write_int(keys::POP_SEFLAG, 0);
  store().save();
}

void UImanager::setting_LANGUAGE_JP() {
  swap_controls("setting_wind/LANGUAGE/ENG", "setting_wind/LANGUAGE/JP");
  switch_language(1);
}

void UImanager::setting_LANGUAGE_ENG() {
  swap_controls("setting_wind/LANGUAGE/JP", "setting_wind/LANGUAGE/ENG");
  switch_language(0);
}

void UImanager::switch_language(std::int32_t language) {
  store().write_int(keys::KEY_LANGUAGE, language);
  store().write_int(keys::KEY_LANGUAGE_SET, 1);
  store().save();
  if (auto* texts = require_behaviour<TEXT_manager>("TEXT_manager")) {
    if (language == 1)
      texts->menu_message_list_ENG();
    else
      texts->menu_message_list_JP();
    texts->LANGUGE_SET();
  }
}

void UImanager::setting_Wind_BATTERY_ON() {
  swap_controls("setting_wind/BATTERY/ON", "setting_wind/BATTERY/OFF");
  store().write_int(keys::KEY_BATTERYFLAG, 1);
  store().save();
  apply_battery_saver(engine(), true);
}

void UImanager::setting_Wind_BATTERY_OFF() {
  swap_controls("setting_wind/BATTERY/OFF", "setting_wind/BATTERY/ON");
  store().write_int(keys::KEY_BATTERYFLAG, 0);
  store().save();
  apply_battery_saver(engine(), false);
}

}  // namespace game
