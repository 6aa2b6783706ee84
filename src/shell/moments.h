// A moment of the game (a purchase, a level-up, a new entry, a heart, a letter): a sound, a small
// burst of sparkles where it happened and the change as a number rising from there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "shell/effects_player.h"

namespace platform {
class behaviour;
class scene;
class scene_object;
}  // namespace platform

namespace game {

// Plays on "Canvas/moment", which holds the sparkles ("spark1".."spark8") and the label "number";
// the press answer (control_feel) holds it and moves it on every frame.
class moments {
 public:
  static constexpr int sparks = 8;
  static constexpr double seconds = 0.8;

  void attach(platform::scene_object* holder);
  // `at` in world units on the canvas; a later moment replaces one still showing. The sparkles
  // wear `picture`; no sound plays without one.
  void celebrate(const platform::behaviour& from, platform::vec3 at, const std::string& number,
                 std::optional<effect> sound, std::string_view picture = "fever_sparkle");
  void update(double seconds);
  // Whether a moment still shows, and the number it shows.
  bool showing() const { return t_ < seconds; }
  const std::string& number() const { return number_; }

 private:
  platform::scene_object* holder_ = nullptr;
  std::array<platform::scene_object*, sparks> sparks_{};
  platform::scene_object* number_label_ = nullptr;
  double t_ = seconds;
  std::string number_;
};

// The moments of the scene, or nullptr.
moments* moments_of(const platform::behaviour& asker);
moments* moments_in(const platform::scene& s);

// A heart reached: `count` plays of a kind whose hearts come at `levels` (second, third heart)
// celebrates at `at` when it is exactly one of them.
void friendship_moment(const platform::behaviour& from, std::int32_t count,
                       const std::array<std::int32_t, 2>& levels, platform::vec3 at);

// What a moment says: celebrates when the scene has moments.
void celebrate(const platform::behaviour& from, platform::vec3 at, const std::string& number,
               std::optional<effect> sound, std::string_view picture = "fever_sparkle");

}  // namespace game
