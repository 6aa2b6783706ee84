// The feed window's five buy buttons, each asking the points manager to sell one feed option; and
// the small label under the feed bar that tells the feed time left in the player's language.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class timebar : public platform::behaviour_of<timebar> {
 public:
  const platform::operation_table& operations() const override;

  // Feed options 0 to 4 (15 minutes to 8 hours); the price check and the purchase are
  // `point_counter`'s `bar_cost0` .. `bar_cost4` on "Canvas".
  void fish_set0() { buy(0); }
  void fish_set1() { buy(1); }
  void fish_set2() { buy(2); }
  void fish_set3() { buy(3); }
  void fish_set4() { buy(4); }

 private:
  void buy(int option);
};

// "のこり 1時間5分" / "1h 5m left": whole minutes rounded up, seconds in the last minute; empty
// for no time left. Languages other than English (1) read Japanese.
std::string feed_time_left_text(double seconds, std::int32_t language);

// On the label it is attached to: the time the feed bar "Canvas/bar_fish" has left, from the same
// fill and drain time the bar is drawn with, so label and bar always agree. Empty while the bar
// is empty (its empty mark shows then).
class bar_time_left : public platform::behaviour_of<bar_time_left> {
 public:
  void on_update(double seconds) override;

 private:
  // The text is rebuilt only when the shown whole seconds or the language change.
  std::int64_t shown_seconds_ = -1;
  std::int32_t shown_language_ = -1;
  double since_language_check_ = 1e9;
};

}  // namespace game
