// The feed bar: what was bought, when it runs out, and the spawn gate it holds open. The feed
// window's buy buttons are `timebar` (shell/timebar.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "state/keys.h"

namespace game {

class bar_manager : public platform::behaviour_of<bar_manager> {
 public:
  static constexpr std::string_view KEY_CLICK_TIME = keys::BAR_TIME;
  static constexpr std::string_view KEY_BAREND_TIME = keys::BAR_ENDTIME;
  static constexpr std::string_view KEY_TIME = keys::TIME;
  static constexpr std::string_view ITEM_KEY_TIME = keys::ITEM_TIME;
  static constexpr std::string_view FISH_KEY_TIME = keys::FISH_TIME;
  static constexpr std::string_view ANIMAL_KEY_TIME = keys::ANIMAL_TIME;
  // How long each option's feed lasts on the wall clock, in seconds.
  static constexpr std::array<std::int32_t, 5> option_span{900, 1800, 3600, 10800, 28800};

  // The object whose image is the bar; its own object when not set.
  platform::scene_object* UIobj = nullptr;
  bool roop = true;
  std::int32_t countTime = 0;
  std::array<std::int32_t, 5> bar_set{900, 1800, 3600, 10800, 28800};
  platform::utc_time clickTime;
  platform::utc_time endTime;
  float bar_imeage = 0;
  std::int32_t baricontype = 99;

  // The feed bar must resynchronise and set the gate before the spawner's creation step.
  bar_manager() { creation_order = -1; }

  void on_create() override;
  void on_update(double seconds) override;
  void on_app_resume() override;
  // The clock set while the game runs: the bar follows the wall clock again, as on a return.
  void on_wall_clock_step() override;
  const platform::operation_table& operations() const override;

  void bar_set0() { start_option(0); }
  void bar_set1() { start_option(1); }
  void bar_set2() { start_option(2); }
  void bar_set3() { start_option(3); }
  void bar_set4() { start_option(4); }
  void bar_debug();

  // Resynchronises the bar with the stored instants and the wall clock.
  void bat_start();
  // The used share of the stored feed into `bar_imeage`; 1 (all used) when the stored instants
  // are missing, unreadable or span no time.
  void bar_timeset();

  // The fill of the bar image, 0..1.
  double fill() const;

 private:
  void start_option(int n);
  // A purchase whose start lies in the future counts from now, and no feed lasts longer than its
  // option: corrects `clickTime` and `endTime` (and the store) when they say otherwise.
  void keep_within_option();
  void show_icon();
  void set_fill(double amount);
  platform::scene_object* canvas_child(std::string_view name) const;
  void set_shown(std::string_view name, bool shown) const;
  void open_gate(bool open) const;
  void main_otter_pose(bool normal) const;
};

}  // namespace game
