// The later sound effects (refusal, purchase, level-up, splash, page turn), played beside the
// sound manager's four sources and silenced by the same effects flag.
#pragma once

#include <string_view>

#include "platform/core/behaviour.h"

namespace game {

enum class effect { refusal, purchase, levelup, splash, page };

// The clip each effect plays, as named in the sound assets.
std::string_view effect_clip(effect e);

// Lives on an object with an audio source of its own; the effects overlap on it.
class effects_player : public platform::behaviour_of<effects_player> {
 public:
  void on_first_frame() override;
  // Nothing, when the effects are off or the scene has no sound manager.
  void play(effect e);
};

// The player of the current scene, or nullptr.
effects_player* effects_of(const platform::behaviour& asker);

}  // namespace game
