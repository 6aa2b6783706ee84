// Music and effects through the engine's audio backend, and their stored on/off flags.
#include "shell/sound_manager.h"

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "state/keys.h"

namespace game {

// Hands the scene's audio sources to four fixed roles and plays them according to two stored
// flags, where 0 means on. The first frame fills the pointers and reads the flags, so it has to
// run before the sounds can be heard. After that the effects pass through effect(), which checks
// the effect flag, while the setting methods change a flag in memory and in the store together.
void sound_manager::on_first_frame() {
  // A scene object carries one audio source, so the four sit on the object and its children.
  std::vector<platform::audio_source*> sources;
  // The object's own source has to come first: position alone decides the role, so it becomes the
  // music and the children follow in scene order.
  if (object().audio) sources.push_back(&*object().audio);
  for (auto& child : object().children())
    if (child->audio) sources.push_back(&*child->audio);
  platform::audio_source** fields[] = {&BGM, &SE_dec, &SE_cry1, &SE_cry2};
  // Roles without a source become null, and the methods below test for that, so a scene with too
  // few sources is reported but still runs.
  for (std::size_t i = 0; i < 4; ++i) *fields[i] = i < sources.size() ? sources[i] : nullptr;
  if (sources.size() < 4)
    engine().programming_error("sound_manager: \"" + object().name() + "\" holds " +
                               std::to_string(sources.size()) +
                               " audio sources; music, decision sound and two cries need 4");

  BGM_setteing = store().read_int(keys::KEY_BGMFLAG, 0);
  SE_setteing = store().read_int(keys::KEY_SEFLAG, 0);
  // A flag that was never stored reads as 0, so music plays on a first start.
  if (BGM_setteing == 0 && BGM) engine().audio().play(*BGM);
}

void sound_manager::effect(platform::audio_source* source) {
  if (SE_setteing != 0 || !source) return;
  engine().audio().play_once(*source, source->clip);
}

void sound_manager::SE_dec_class() {
  effect(SE_dec);
}
void sound_manager::SE_cry1_class() {
  effect(SE_cry1);
}
void sound_manager::SE_cry2_class() {
  effect(SE_cry2);
}

void sound_manager::BGM_class() {
  if (BGM) engine().audio().play_once(*BGM, BGM->clip);
}

// Stops the music at once and saves the flag, so that the next start stays silent as well.
void sound_manager::BGM_class_setting() {
  if (BGM) engine().audio().stop(*BGM);
  BGM_setteing = 1;
  store().write_int(keys::KEY_BGMFLAG, 1);
  store().save();
}

void sound_manager::BGM_open_setting() {
  if (BGM) engine().audio().play(*BGM);
  BGM_setteing = 0;
  store().write_int(keys::KEY_BGMFLAG, 0);
  store().save();
}

// Only the flag changes here. It is looked at when the next effect is asked for, so a sound
// already playing is not cut off.
void sound_manager::SE_class_setting() {
  SE_setteing = 1;
  store().write_int(keys::KEY_SEFLAG, 1);
  store().save();
}

void sound_manager::SE_open_setting() {
  SE_setteing = 0;
  store().write_int(keys::KEY_SEFLAG, 0);
  store().save();
}

const platform::operation_table& sound_manager::operations() const {
  using s = sound_manager;
  static const platform::operation_table table = platform::operation_table::of<s>({
      {"SE_dec_class", &s::SE_dec_class},
      {"SE_cry1_class", &s::SE_cry1_class},
      {"SE_cry2_class", &s::SE_cry2_class},
      {"BGM_class", &s::BGM_class},
      {"BGM_class_setting", &s::BGM_class_setting},
      {"BGM_open_setting", &s::BGM_open_setting},
      {"SE_class_setting", &s::SE_class_setting},
      {"SE_open_setting", &s::SE_open_setting},
  });
  return table;
}

}  // namespace game
