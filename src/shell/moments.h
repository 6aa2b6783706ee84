// A moment of the game (a purchase, a level-up, a new entry, a letter): a sound, a small burst of
// sparkles where it happened and the change as a number rising from there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "shell/effects_player.h"

namespace game {

// On "Canvas/moment", which holds the sparkles ("spark1".."spark8") and the label "number".
class moments : public platform::behaviour_of<moments> {
 public:
  static constexpr int sparks = 8;
  static constexpr double seconds = 0.8;

  // `at` in world units on the canvas; a later moment replaces one still showing. The sparkles
  // wear `picture`; no sound plays without one.
  void celebrate(platform::vec3 at, const std::string& number, std::optional<effect> sound,
                 std::string_view picture = "fever_sparkle");
  // Whether a moment still shows, and the number it shows.
  bool showing() const { return t_ < seconds; }
  const std::string& number() const { return number_; }

  void on_create() override;
  void on_update(double seconds) override;

 private:
  std::array<platform::scene_object*, sparks> sparks_{};
  platform::scene_object* number_label_ = nullptr;
  double t_ = seconds;
  std::string number_;
};

// The moments of the current scene, or nullptr.
moments* moments_of(const platform::behaviour& asker);

// A heart reached: `count` plays of a kind whose hearts come at `levels` (second, third heart)
// celebrates at `at` when it is exactly one of them.
void friendship_moment(const platform::behaviour& from, std::int32_t count,
                       const std::array<std::int32_t, 2>& levels, platform::vec3 at);

}  // namespace game
