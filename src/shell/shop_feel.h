// Honest shops: while the feed or facility window is open, what cannot be afforded is drawn
// disabled with the points missing, a facility at its top level shows a disabled button, the feed
// window says what a purchase replaces and the points stay in view.
#pragma once

#include <string>

namespace platform {
class behaviour;
class scene_object;
}  // namespace platform

namespace game {

// "2 h 5 min" / "2時間5分" for the seconds left, rounded up to the minute; texts by language.
std::string time_left_text(double seconds, const std::string& minutes_form,
                           const std::string& hours_form);
// Puts `value` where the form says "{n}".
std::string with_number(const std::string& form, const std::string& value);

// While the feed window ("esa_wind") or the facility window ("kan_wind") shows, the press answer
// refreshes it every frame: `from` is the behaviour that asks.
void refresh_feed_window(const platform::behaviour& from, platform::scene_object& window);
void refresh_facility_window(const platform::behaviour& from, platform::scene_object& window);

}  // namespace game
