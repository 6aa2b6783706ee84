// The letter road up to the rewarded video and back: the prompt behind the letter icon, the
// "video not ready" window, the random letter a watched video pays out, and the letter beside the
// main otter.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"
#include "state/kinds.h"

namespace platform {
class scene_object;
}

namespace game {

// On "letter_manager". Called when the player has earned a video's reward.
class letter_manager : public platform::behaviour_of<letter_manager> {
 public:
  // The read count of each letter as last loaded (index 0 is letter 1).
  std::array<std::int32_t, kinds_per_family> Tipscount{};
  platform::scene_object* CANVAS = nullptr;

  // on_letter.
  const platform::operation_table& operations() const override;

  // Opens one of the sixteen letters at random in "zukan4" with its closing control, and counts
  // it. A letter read before is drawn and counted again.
  void on_letter();
};

// The prompt window "letter_pop": yes asks the rewarded-video holder to play, no closes it.
class letter_pop : public platform::behaviour_of<letter_pop> {
 public:
  platform::scene_object* CANVAS = nullptr;

  void on_first_frame() override;
  // letter_pop_yes, letter_pop_no.
  const platform::operation_table& operations() const override;

  void letter_pop_yes();
  // The icon stays hidden until the ad checks show it again.
  void letter_pop_no();

  // The rewarded-video holder and the operation the yes button asks of it.
  static constexpr std::string_view video_holder = "Admob_reward";
  static constexpr std::string_view watch_operation = "UserChoseToWatchAd";
};

// The information window "letter_pop_inf" (the video is not ready).
class letter_pop_inf : public platform::behaviour_of<letter_pop_inf> {
 public:
  // inf_off.
  const platform::operation_table& operations() const override;

  // Its close button: closes the prompt behind it and the window itself.
  void inf_off();
};

// The letter beside the main otter: the child "letter_wind" of "main_kawauso".
class letter_wind : public platform::behaviour_of<letter_wind> {
 public:
  platform::scene_object* MAIN_KAWAUSO = nullptr;

  void on_first_frame() override;
  // letter_ON, letter_OFF.
  const platform::operation_table& operations() const override;

  void letter_ON();
  void letter_OFF();

 private:
  void show(bool shown);
};

}  // namespace game
