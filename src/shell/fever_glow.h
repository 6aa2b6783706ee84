// Fever time on screen from its start to its closing banner: a warm pulsing tint over the
// clearing, twinkling sparkles along the edges and the seconds left, bracketed by the "FEVER" and
// "FEVEREND" banners.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

// On the overlay object (children "tint", "sparkle1".., "countdown" with a label "Text"); reads
// the `fever_manager` of "fever_manager" and the banner "Canvas/FEVEREND" every frame.
class fever_glow : public platform::behaviour_of<fever_glow> {
 public:
  void on_first_frame() override;
  void on_update(double seconds) override;

  // Shown: from `fever_clear` until the closing banner has been shown and hidden again.
  bool shown() const { return shown_; }

 private:
  void show(bool shown);
  bool shown_ = false;
  bool end_banner_seen_ = false;
  double lingering_ = 0;  // seconds since the fever stopped releasing otters
  double clock_ = 0;      // drives the pulse and the twinkle
  std::int32_t shown_count_ = -1;
  platform::color resting_tint_{};
};

}  // namespace game
