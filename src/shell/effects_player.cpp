// Plays the later effects once each over their own source, when the effects are on.
#include "shell/effects_player.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/sound_manager.h"

namespace game {

namespace {
// Turns an effect into a clip name and hands it to the engine's audio, to play on one scene
// object's source or to preload. Both ways go through effect_clip, so the name preloaded is the
// name played. This list feeds preloading alone: an effect left out of it still plays, but is not
// prepared ahead.
constexpr effect all_effects[] = {effect::refusal, effect::purchase, effect::levelup,
                                  effect::splash, effect::page};
}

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

void play_effect(const platform::behaviour& from, effect e) {
  auto* sound = from.find_behaviour<sound_manager>("sound_manager");
  platform::scene_object* player = from.find("effects_player");
  // SE_setteing counts as on at 0; every other value mutes.
  if (!sound || sound->SE_setteing != 0 || !player || !player->audio) return;
  from.engine().audio().play_once(*player->audio, effect_clip(e));
}

void preload_effects(const platform::behaviour& from) {
  for (effect e : all_effects) from.engine().audio().preload(effect_clip(e));
}

}  // namespace game
