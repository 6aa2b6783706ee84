// The later sound effects (refusal, purchase, level-up, splash, page turn), played beside the
// sound manager's four sources and silenced by the same effects flag.
#pragma once

#include <string_view>

namespace platform {
class behaviour;
}

namespace game {

enum class effect { refusal, purchase, levelup, splash, page };

// The clip each effect plays, as named in the sound assets.
std::string_view effect_clip(effect e);

// The effects overlap on the audio source of the scene object "effects_player". Nothing plays
// when the effects are off or the scene has no such object or no sound manager.
void play_effect(const platform::behaviour& from, effect e);
// Decodes every effect's clip ahead of its first play; a clip not made yet is logged once by the
// audio backend and then stays silent.
void preload_effects(const platform::behaviour& from);

}  // namespace game
