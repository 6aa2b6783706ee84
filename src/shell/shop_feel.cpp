// Keeps a shop window honest while it is open.
#include "shell/shop_feel.h"

#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/text_manager.h"
#include "sim/point_counter.h"
#include "state/keys.h"

namespace game {

namespace {

// Rebuilds what an open shop window shows from the current points, the stored levels and the
// stored feed end time. Both refresh functions take the points from the counter on "Canvas", work
// out what is missing for each row, and set the button and the label to match. They keep no state
// between calls, so they have to be called again after each change. Texts come from the text
// manager through feel_text, which gives an empty string when there is none.
const std::string& feel_text(const platform::behaviour& b, feel_text_entry e) {
  static const std::string none;
  auto* t = b.find_behaviour<TEXT_manager>("TEXT_manager");
  if (!t || static_cast<std::size_t>(e) >= t->FEEL_menu_text.size()) return none;
  return t->FEEL_menu_text[static_cast<std::size_t>(e)];
}

const point_counter* points_of(const platform::behaviour& from) {
  platform::scene_object* canvas = from.find("Canvas");
  return canvas ? canvas->get<point_counter>() : nullptr;
}

// Accepts a null object, so callers can pass the result of find_child straight in. The label is
// written only when the text differs.
void set_text(platform::scene_object* o, const std::string& text) {
  if (o && o->label && o->label->text != text) o->label->text = text;
}

}  // namespace

std::string with_number(const std::string& form, const std::string& value) {
  std::string out = form;
  // Only the first "{n}" is replaced; 3 is the length of that mark. A form without it comes back
  // unchanged.
  if (auto at = out.find("{n}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

std::string time_left_text(double seconds, const std::string& minutes_form,
                           const std::string& hours_form) {
  // Rounds up: 300 s gives 5 minutes and 301 s gives 6. The small subtraction keeps a quotient a
  // hair above a whole number from costing an extra minute, and negative time counts as 0.
  const auto minutes = static_cast<std::int64_t>(std::ceil(std::max(0.0, seconds) / 60 - 1e-9));
  // The choice is made after rounding, so 3541 s is already 60 minutes and reads as 1 hour 0
  // minutes. 7500 s is 125 minutes, so 2 hours 5.
  if (minutes < 60) return with_number(minutes_form, platform::format_decimal(minutes));
  std::string out = hours_form;
  if (auto at = out.find("{h}"); at != std::string::npos)
    out.replace(at, 3, platform::format_decimal(minutes / 60));
  if (auto at = out.find("{m}"); at != std::string::npos)
    out.replace(at, 3, platform::format_decimal(minutes % 60));
  return out;
}

void refresh_feed_window(const platform::behaviour& from, platform::scene_object& window) {
  const point_counter* points = points_of(from);
  if (!points) return;
  set_text(window.find_child("points/count"), platform::format_decimal(points->point));
  for (int n = 0; n < 5; ++n) {
    platform::scene_object* row = window.find_child("tabemono" + std::to_string(n + 1));
    if (!row) continue;
    // With a cost of 30 and 12 points, 18 are missing; with 30 points or more the result is zero
    // or negative, the button looks normal and the label is cleared.
    const std::int32_t missing = points->bar_cost[n] - points->point;
    if (platform::scene_object* b = row->find_child("Button"); b && b->button)
      b->button->looks_disabled = missing > 0;
    set_text(row->find_child("missing"),
             missing > 0 ? with_number(feel_text(from, feel_text_entry::points_short),
                                       platform::format_decimal(missing))
                         : std::string());
  }
  // A purchase starts its feed afresh: what is left now is lost.
  const auto end = platform::decode_timestamp(from.store().read_text(keys::BAR_ENDTIME, ""));
  // An absent or unreadable end time counts as nothing left, the same as a feed that has run out.
  const double left = end.kind == platform::timestamp_text::valid
                          ? platform::seconds_between(from.clock().now(), end.time)
                          : 0;
  std::string line;
  if (left > 0)
    line = with_number(feel_text(from, feel_text_entry::replaces_left),
                       time_left_text(left, feel_text(from, feel_text_entry::minutes),
                                      feel_text(from, feel_text_entry::hours_minutes)));
  // Written even when empty, so the warning disappears once the feed has ended.
  set_text(window.find_child("replaces"), line);
}

void refresh_facility_window(const platform::behaviour& from, platform::scene_object& window) {
  const point_counter* points = points_of(from);
  if (!points) return;
  set_text(window.find_child("points/count"), platform::format_decimal(points->point));
  for (int n = 0; n < 3; ++n) {
    platform::scene_object* row = window.find_child("set" + std::to_string(n + 1));
    if (!row) continue;
    const std::int32_t level = from.store().read_int(keys::LEVEL_SET(n), 0);
    // Prices are read for levels 0 to 3 only. A negative stored level is treated as the top too,
    // which keeps it from being used as an index below.
    const bool top = level >= 4 || level < 0;
    const std::int32_t missing = top ? 0 : points->kan_level_set0[level] - points->point;
    if (platform::scene_object* b = row->find_child("button"); b && b->button) {
      // At the top level nothing is missing, so looks_disabled is off and interactable alone
      // blocks the button. Below the top the button stays interactable even when points are short.
      b->button->interactable = !top;
      b->button->looks_disabled = missing > 0;
    }
    set_text(row->find_child("missing"),
             missing > 0 ? with_number(feel_text(from, feel_text_entry::points_short),
                                       platform::format_decimal(missing))
                         : std::string());
  }
}

}  // namespace game
