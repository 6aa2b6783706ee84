// Honest shops: while the feed or facility window is open, what cannot be afforded is drawn
// disabled with the points missing, a facility at its top level shows a disabled button, the feed
// window says what a purchase replaces, the points stay in view, and a purchase or a level-up has
// its moment.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"

namespace platform {
class scene_object;
}

namespace game {

// "2 h 5 min" / "2時間5分" for the seconds left, rounded up to the minute; texts by language.
std::string time_left_text(double seconds, const std::string& minutes_form,
                           const std::string& hours_form);
// Puts `value` where the form says "{n}".
std::string with_number(const std::string& form, const std::string& value);

class shop_feel : public platform::behaviour_of<shop_feel> {
 public:
  void on_first_frame() override;
  void on_update(double seconds) override;

 private:
  platform::scene_object* feed_ = nullptr;      // "Canvas/esa_wind"
  platform::scene_object* facility_ = nullptr;  // "Canvas/kan_wind"
  platform::scene_object* pill_ = nullptr;      // "Canvas/points"
  // What the last frame saw, to tell a purchase and a level-up when they happen.
  std::int32_t points_ = 0;
  platform::utc_time bought_{};
  std::array<std::int32_t, 3> levels_{};
  bool seen_ = false;
  bool facility_was_open_ = false;

  void refresh_feed();
  void refresh_facilities();
  void notice_moments();
};

}  // namespace game
