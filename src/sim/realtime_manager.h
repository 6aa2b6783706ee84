// The clock of the clearing: brings otters, food items, fish and animals on wall-clock time and
// keeps their live counts and last-arrival instants in the store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "state/keys.h"
#include "state/names.h"

namespace game {

class realtime_manager : public platform::behaviour_of<realtime_manager> {
 public:
  static constexpr std::int32_t MAX_KAWAUSO = 20;
  static constexpr std::int32_t MAX_ITEM = 1;
  static constexpr std::int32_t MAX_FISH = 2;
  static constexpr std::int32_t MAX_ANIMAL = 1;

  static constexpr std::string_view KEY_TIME = keys::TIME;
  static constexpr std::string_view ITEM_KEY_TIME = keys::ITEM_TIME;
  static constexpr std::string_view FISH_KEY_TIME = keys::FISH_TIME;
  static constexpr std::string_view ANIMAL_KEY_TIME = keys::ANIMAL_TIME;

  // The template a kind text selects ("ken" -> "kawauso_ken"), for the scene builders; the
  // names themselves live in state/names.h.
  static std::string otter_template(std::string_view kind) {
    return names::otter_template_name(kind);
  }
  static std::string item_template(std::string_view kind) {
    return names::food_template_name(kind);
  }
  static std::string fish_template(std::string_view kind) {
    return names::food_template_name(kind);
  }
  static std::string animal_template(std::string_view kind) {
    return names::animal_template_name(kind);
  }

  // Live counts (clamped to 0..maximum whenever saved).
  std::int32_t current_kawauso = 0;
  std::int32_t current_item = 0;
  std::int32_t current_fish = 0;
  std::int32_t current_animal = 0;

  // Arrival intervals in whole seconds. The otter one follows the tree-nut level, read at start.
  std::int32_t RESPAWN_TIME = 150;
  std::int32_t RESPAWN_item_TIME = 60;
  std::int32_t RESPAWN_fish_TIME = 30;
  std::int32_t RESPAWN_Animal_TIME = 100;

  // Last arrival instants; zero ticks is the never-set time, stored as "0".
  platform::utc_time lastDateTime;
  platform::utc_time lastitemDateTime;
  platform::utc_time lastfishDateTime;
  platform::utc_time lastanimalDateTime;

  // The spawn gate: open while the feed bar has feed.
  bool bar_flag = false;

  void on_create() override;
  void on_first_frame() override;
  void on_update(double seconds) override;
  void on_app_pause() override;
  void on_app_resume() override;
  void on_wall_clock_step() override;
  const platform::operation_table& operations() const override;

  void BAR_COUNTER_FLAG_TRUE();
  void BAR_COUNTER_FLAG_FALSE();

  void CreateOBJ_decrement();
  void Createitem_decrement();
  void Createfish_decrement();
  void Createanimal_decrement();

  void SaveGameData();

  // One arrival attempt of the category.
  void CreateNewOBJ();
  void CreateNewitem();
  void CreateNewfish();
  void CreateNewanimal();

  // Place one object of a freshly drawn kind; counts are not touched.
  void CreateOBJ();
  void CreateITEM();
  void CreateFish();
  void Createanimal();

  // Places the objects counted at the last save.
  void re_corrent();

  // Whole intervals of `interval_seconds` from `from` to `to`; 0 when the span is shorter or
  // negative, or the interval is not positive.
  static std::int64_t whole_intervals(platform::utc_time from, platform::utc_time to,
                                      std::int32_t interval_seconds);
  // The stored form of an instant: "0" for the never-set time.
  static std::string encode_instant(platform::utc_time t);

 private:
  // One frame's catch-up for one category. `attempt` is the category's arrival attempt; the
  // attempts are counted directly and stop once the category is full, because from there on an
  // attempt would only set the timestamp again, which the first attempt already did.
  void catch_up(std::int32_t& count, std::int32_t max, platform::utc_time last,
                std::int32_t interval, bool gated, void (realtime_manager::*attempt)());
  // A timer in the future (a clock put back, a damaged text) becomes now, logged, so that
  // arrivals go on from now instead of freezing until the clock reaches it. At start, on the
  // return to the foreground (where a player who changed the clock comes back from), and when the
  // clock is set while the game runs.
  void timers_not_in_future();
  void not_in_future(platform::utc_time& last, std::string_view key);
  // Places an animal of a drawn kind; false when the draw yielded no kind at all.
  bool place_animal();
  platform::vec3 edge_position();
};

}  // namespace game
