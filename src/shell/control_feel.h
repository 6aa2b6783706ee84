// How the main scene's interface answers: every press with the decision sound, or for a control
// drawn disabled with a soft refusal and a shake; a purchase or a level-up the press made with its
// moment; the windows with a short pop-in and fade-out, and the shops and settings with what they
// say while they show; and a touch on the main otter with its reaction pose and a cry (nothing is
// stored). One behaviour does it all, on the main otter, so a frame pays for one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "platform/core/math.h"
#include "shell/moments.h"

namespace platform {
class scene_object;
}

namespace game {

class control_feel : public platform::behaviour_of<control_feel> {
 public:
  // How long a window takes to pop in and to fade out, and a refused control shakes.
  static constexpr double pop_seconds = 0.12, fade_seconds = 0.12, shake_seconds = 0.3;
  static constexpr double pop_from = 0.86;

  void on_create() override;
  void on_first_frame() override;
  void on_update(double seconds) override;
  void on_pointer_enter() override;

  void answer(platform::scene_object& control);
  void shake(platform::scene_object& control);
  moments& moments_now() { return moments_; }

 private:
  struct shaking {
    std::uint64_t id;
    double base_x, t;
  };
  struct window {
    platform::scene_object* object;
    platform::scene_object* backdrop;
    bool shown;
    double t;  // since it opened
    bool popping;
  };
  std::vector<shaking> shaking_;
  // What a press found, to tell on the next update whether it bought feed or raised a level.
  struct shop_state {
    std::int32_t points = 0;
    platform::utc_time bought;
    std::array<std::int32_t, 3> levels{};
  };
  shop_state before_press_;
  bool pressed_ = false;
  shop_state shop_now() const;
  void notice_moments();
  std::vector<window> windows_;
  platform::scene_object* fade_ = nullptr;  // a ghost of the window just closed, fading away
  double fade_alpha_[2] = {1, 1};           // its panel's and backdrop's opacity when it closed
  double fade_t_ = fade_seconds;            // since it closed

  moments moments_;

  void follow_windows(double seconds);
  // The shops' and the settings' content while they show.
  void refresh(platform::scene_object& window);
  void start_fade(const window& w);
};

}  // namespace game
