// Honest shops: while the feed or facility window is open, what cannot be afforded is drawn
// disabled with the points missing, a facility at its top level shows a disabled button, the feed
// window says what a purchase replaces and the points stay in view.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace game {

class point_counter;

// "2 h 5 min" / "2時間5分" for the seconds left, rounded up to the minute; texts by language.
std::string time_left_text(double seconds, const std::string& minutes_form,
                           const std::string& hours_form);
// Puts `value` where the form says "{n}".
std::string with_number(const std::string& form, const std::string& value);

// On the feed window "esa_wind" or the facility window "kan_wind": refreshes it while it is open.
class shop_feel : public platform::behaviour_of<shop_feel> {
 public:
  void on_first_frame() override;
  void on_update(double seconds) override;

 private:
  // The points manager, found on the first frame: it lives as long as the scene.
  point_counter* points_manager_ = nullptr;

  void refresh_feed();
  void refresh_facilities();
};

}  // namespace game
