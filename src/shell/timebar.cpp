// The feed window's buy buttons, handing each purchase to the points manager, and the feed time
// left under the bar.
#include "shell/timebar.h"

#include <array>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/bar_manager.h"
#include "sim/point_counter.h"
#include "state/keys.h"

namespace game {

// Passes each buy button's option to the matching point_counter method, and turns the feed bar's
// fill into a short text of the time left. The two halves share no state: buying ends in
// point_counter, while bar_time_left reads bar_manager each frame and rewrites its label only on a
// change. Without a point_counter on "Canvas" a press does nothing; with one, an option outside 0
// to 4 throws from at.
void timebar::buy(int option) {
  static constexpr std::array<void (point_counter::*)(), 5> cost{
      &point_counter::bar_cost0, &point_counter::bar_cost1, &point_counter::bar_cost2,
      &point_counter::bar_cost3, &point_counter::bar_cost4};
  if (auto* points = find_behaviour<point_counter>("Canvas")) (points->*cost.at(option))();
}

const platform::operation_table& timebar::operations() const {
  static const auto table = platform::operation_table::of<timebar>({
      {"fish_set0", &timebar::fish_set0},
      {"fish_set1", &timebar::fish_set1},
      {"fish_set2", &timebar::fish_set2},
      {"fish_set3", &timebar::fish_set3},
      {"fish_set4", &timebar::fish_set4},
  });
  return table;
}

std::string feed_time_left_text(double seconds, std::int32_t language) {
  // Written as a negation so that NaN also gives the empty text.
  if (!(seconds > 0)) return {};
  const bool english = language == 1;
  const auto whole = static_cast<std::int64_t>(std::ceil(seconds));
  if (whole < 60)
    return english ? std::to_string(whole) + " s left" : "のこり " + std::to_string(whole) + "秒";
  // Rounds up to whole minutes before splitting off the hours: 3601 seconds become 61 minutes, "1h
  // 1m left", while 3600 give "1h left" with no minutes part.
  const std::int64_t minutes = (whole + 59) / 60, hours = minutes / 60, rest = minutes % 60;
  if (english) {
    if (hours == 0) return std::to_string(minutes) + " min left";
    return std::to_string(hours) + "h" + (rest ? " " + std::to_string(rest) + "m" : "") + " left";
  }
  if (hours == 0) return "のこり " + std::to_string(minutes) + "分";
  return "のこり " + std::to_string(hours) + "時間" + (rest ? std::to_string(rest) + "分" : "");
}

void bar_time_left::on_update(double seconds) {
  platform::scene_object& self = object();
  if (!self.label) return;
  const platform::scene_object* bar_object = scene().find_path("Canvas/bar_fish");
  const bar_manager* bar = bar_object ? bar_object->get<bar_manager>() : nullptr;
  // A missing bar counts as no time left, which empties the label.
  const double left = bar ? bar->fill() * bar->countTime : 0;
  // The language is a store read: look at it once a second, not every frame.
  since_language_check_ += seconds;
  // The counter starts far above 1, so the first update reads the language before it writes any
  // text.
  if (since_language_check_ >= 1) {
    since_language_check_ = 0;
    const std::int32_t language = store().read_int(keys::KEY_LANGUAGE, 0);
    if (language != shown_language_) {
      shown_language_ = language;
      // No remaining time rounds to -1, so the text is rebuilt in the new language even if the
      // seconds have not moved.
      shown_seconds_ = -1;
    }
  }
  const auto whole = static_cast<std::int64_t>(std::ceil(left));
  if (whole == shown_seconds_) return;
  shown_seconds_ = whole;
  self.label->text = feed_time_left_text(left, shown_language_);
}

}  // namespace game
