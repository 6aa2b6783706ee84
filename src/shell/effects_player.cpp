// Plays the later effects once each over the player's own source, when the effects are on.
#include "shell/effects_player.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/sound_manager.h"

namespace game {

std::string_view effect_clip(effect e) {
  switch (e) {
    case effect::refusal:
      return "se_refusal";
    case effect::purchase:
      return "se_purchase";
    case effect::levelup:
      return "se_levelup";
    case effect::splash:
      return "se_splash";
    case effect::page:
      return "se_page";
  }
  return "se_refusal";
}

void effects_player::on_first_frame() {
  // Decoded now, so that the first refusal does not wait for the disk; a clip not yet made is
  // logged once by the backend and then stays silent.
  for (effect e : {effect::refusal, effect::purchase, effect::levelup, effect::splash, effect::page})
    engine().audio().preload(effect_clip(e));
}

void effects_player::play(effect e) {
  auto* sound = find_behaviour<sound_manager>("sound_manager");
  if (!sound || sound->SE_setteing != 0 || !object().audio) return;
  engine().audio().play_once(*object().audio, effect_clip(e));
}

effects_player* effects_of(const platform::behaviour& asker) {
  return asker.find_behaviour<effects_player>("effects_player");
}

}  // namespace game
