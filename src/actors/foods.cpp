// The food items: the shared tap reaction and removal, and the motion of each family.
#include "actors/foods.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "shell/effects_player.h"
#include "sim/count_manager.h"
#include "sim/point_counter.h"
#include "sim/realtime_manager.h"

namespace game {

namespace {
constexpr double touch_delay = 2;  // from the touch to the removal
constexpr jump_shape small_hop{0.3, 1, 0.5};
constexpr leave_rule food_leave{{2, 1, 2}, {0, 2}};
}  // namespace

// --- Shared by every food ------------------------------------------------------------------------

void food_item::on_first_frame() {
  sr = own_sprite();
}

// The pop runs before the moves test, so a touched shellfish swells too although it skips
// visitor::on_update.
void food_item::on_update(double seconds) {
  if (pop_t_ < pop_seconds) {
    // A quick swell and back, as a caught otter's picture change answers its touch.
    pop_t_ = std::min(pop_seconds, pop_t_ + seconds);
    // Half a sine wave: at 0.15 s of the 0.3 s the scale is 1.3. Because pop_t_ is clamped to
    // pop_seconds, the last step lands on sin(pi) and brings the scale back to 1.
    const double k = 1 + 0.3 * std::sin(3.14159265358979323846 * pop_t_ / pop_seconds);
    object().local.scale = {k, k, 1};
  }
  if (rules().moves) visitor::on_update(seconds);
}

void food_item::on_pointer_enter() {
  // react_to_touch clears Hitflag when it accepts a touch, so a change from true to false marks
  // the accepted one. Later touches on a leaving item get no second splash or pop.
  const bool caught = Hitflag;
  react_to_touch(touch_delay);
  if (!caught || Hitflag) return;
  play_effect(*this, effect::splash);
  pop_t_ = 0;
}

leave_rule food_item::leave() const {
  return food_leave;
}

void food_item::OBJpoint() {
  if (auto* points = require_behaviour<point_counter>("Canvas")) points->item_tach_kind(kind_);
}

void food_item::delete_status() {
  // The two calls below still read kind_ and search from this behaviour, so they need it to
  // outlive the destroy request.
  destroy(object());
  free_place();
  count_play();
}

void food_item::free_place() {
  auto* spawner = require_behaviour<realtime_manager>("realtime_manager");
  if (!spawner) return;
  // The spawner clamps at 0 when it saves, so a count already at 0 stays 0.
  if (rules().fish_group)
    spawner->current_fish -= 1;
  else
    spawner->current_item -= 1;
  spawner->SaveGameData();
}

void food_item::count_play() {
  if (auto* counts = require_behaviour<count_manager>("count_manager"))
    counts->Itemcount_kind(kind_);
}

void food_item::choose_row_target(bool with_speed) {
  // The row is level: x is drawn, y stays at the item's own height. Clearing target_set keeps this
  // target through later frames until the flag is set again.
  OBJ_target_point = {draw(rules().row_x), object().local.position.y, -1};
  if (with_speed) OBJ_speed = step_length(rules().speed);
  target_set = false;
}

platform::operation_table food_item::shared_operations() {
  return with_operations<food_item>(visitor::shared_operations(),
                                    {{"OBJ_move_LandR", &food_item::OBJ_move_LandR}});
}

// --- Fish and shellfish --------------------------------------------------------------------------

void fish_or_shellfish::OBJ_move_point() {
  if (target_set) choose_row_target(true);
}

idle_rule fish_or_shellfish::idle() const {
  return {true, small_hop};
}

const platform::operation_table& fish_or_shellfish::operations() const {
  static const auto table = walk_operations();
  return table;
}

// --- Frogs ---------------------------------------------------------------------------------------

void frog_item::OBJ_move_point() {
  // A frog crosses by a timed hop, not by steps, so no step length is drawn.
  if (target_set) choose_row_target(false);
}

void frog_item::OBJ_move() {
  if (!move_flag) return;
  face(OBJ_target_point.x);
  // The first frame of a leg starts the hop; the following frames stop at move_jamp_wait until
  // jump2_flag_reset clears it. Only then does the leg end.
  if (move_jamp) {
    OBJ_move_jump2();
    move_jamp = false;
  }
  if (move_jamp_wait) return;
  move_flag = false;
  // Both flags are set again before the pause, so the next leg starts with a fresh hop.
  move_jamp = move_jamp_wait = true;
  OBJ_move_idling();
}

void frog_item::OBJ_move_jump2() {
  if (jump_flag) jump_to(OBJ_target_point, small_hop);
  // The wait lasts as long as the hop, whatever the distance. It is requested even if jump_flag
  // blocks the hop; otherwise OBJ_move would never get past move_jamp_wait.
  invoke("jump2_flag_reset", small_hop.seconds);
}

void frog_item::jump2_flag_reset() {
  move_jamp_wait = false;
}

idle_rule frog_item::idle() const {
  return {true, small_hop};
}

const platform::operation_table& frog_item::operations() const {
  using T = frog_item;
  static const auto table = with_operations<T>(
      walk_operations(),
      {{"OBJ_move_jump2", &T::OBJ_move_jump2}, {"jump2_flag_reset", &T::jump2_flag_reset}});
  return table;
}

// --- Crabs ---------------------------------------------------------------------------------------

void crab_item::OBJ_move_point() {
  if (target_set) choose_row_target(true);
}

// A crab books its play before its object goes; the end state is the same as the others'.
void crab_item::delete_status() {
  free_place();
  count_play();
  destroy(object());
}

const platform::operation_table& crab_item::operations() const {
  static const auto table = walk_operations();
  return table;
}

// --- The named classes ---------------------------------------------------------------------------

food_item& add_food_item(platform::scene_object& o, int kind) {
  // The item_t constructor sets the kind_ that rules(), the payment and the counting use.
  return add_named_kind<item_t, food_item>(o, kind, "food");
}

}  // namespace game
