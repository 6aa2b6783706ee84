// The food items: the shared tap reaction and removal, and the motion of each family.
#include "actors/foods.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "sim/count_manager.h"
#include "sim/point_counter.h"
#include "sim/realtime_manager.h"
#include "state/kinds.h"

namespace game {

namespace {

constexpr bool names_follow_food_order() {
  for (int i = 0; i < kinds_per_family; ++i)
    if (food_kinds[i].name != food_names[i]) return false;
  return true;
}
static_assert(names_follow_food_order());

constexpr double touch_delay = 2;    // from the touch to the payment and the removal
constexpr double pause_seconds = 1;  // standing (or hopping) at a reached target

// What every food publishes, plus the pause steps of fish and frogs, plus the family's own.
template <class T>
platform::operation_table food_operations(
    std::initializer_list<std::pair<const char*, void (T::*)()>> own) {
  auto t = platform::operation_table::of<T>(own);
  if constexpr (std::is_base_of_v<pausing_food, T>) {
    t.template add<T>("OBJ_move_idling", &T::OBJ_move_idling);
    t.template add<T>("OBJ_move_Wait", &T::OBJ_move_Wait);
    t.template add<T>("OBJ_move_jump", &T::OBJ_move_jump);
    t.template add<T>("jump_flag_reset", &T::jump_flag_reset);
  }
  t.template add<T>("OBJ_move_point", &T::OBJ_move_point);
  t.template add<T>("OBJ_move", &T::OBJ_move);
  t.template add<T>("OBJ_move_LandR", &T::OBJ_move_LandR);
  t.template add<T>("kawauso_frame_out", &T::kawauso_frame_out);
  t.template add<T>("OBJpoint", &T::OBJpoint);
  t.template add<T>("delete_status", &T::delete_status);
  return t;
}

}  // namespace

// --- Shared by every food ------------------------------------------------------------------------

void food_item::on_first_frame() {
  sr = object().sprite ? &*object().sprite : nullptr;
  if (!sr)
    engine().programming_error("item_" + std::string(kind().name) + " has no sprite to face with");
}

void food_item::on_pointer_enter() {
  if (!Hitflag) return;
  frame_out = false;
  kawauso_frame_out();
  invoke("delete_status", touch_delay);
  touch_Position = object().local.position;
  if (point_icon)
    instantiate(*point_icon, touch_Position);
  else
    engine().programming_error("item_" + std::string(kind().name) + " has no point_icon template");
  invoke("OBJpoint", touch_delay);
  Hitflag = false;
}

void food_item::kawauso_frame_out() {
  const bool flipped = sr && sr->flip_x;
  endPos = {flipped ? 4.0 : -4.0, random().range(0.0, 2.0), 0};
  tweens().jump(object().id(), object().local.position, endPos, 2, 1, 2);
}

void food_item::OBJpoint() {
  if (auto* points = require_behaviour<point_counter>("Canvas")) points->item_tach_kind(kind_);
}

void food_item::delete_status() {
  destroy(object());
  free_place();
  count_play();
}

void food_item::free_place() {
  auto* spawner = require_behaviour<realtime_manager>("realtime_manager");
  if (!spawner) return;
  // The spawner clamps at 0 when it saves, so a count already at 0 stays 0.
  if (kind().fish_group)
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
  const food_kind& k = kind();
  OBJ_target_point = {random().range(k.row_x_a, k.row_x_b), object().local.position.y, -1};
  if (with_speed) OBJ_speed = frame_seconds_ * random().range(k.speed_a, k.speed_b);
  target_set = false;
}

bool food_item::stride() {
  platform::vec3& position = object().local.position;
  const platform::vec3 p = position;
  if (sr) sr->flip_x = OBJ_target_point.x - p.x >= 0;
  position = platform::move_towards(p, OBJ_target_point, OBJ_speed);
  return platform::approximately_equal(p, OBJ_target_point);
}

void food_item::on_update(double seconds) {
  frame_seconds_ = seconds;
  if (!kind().moves) return;
  if (frame_out) {
    OBJ_move_point();
    OBJ_move();
  }
}

// --- Pauses of fish and frogs --------------------------------------------------------------------

void pausing_food::OBJ_move_idling() {
  if (random().range(2, 0) == 2)
    OBJ_move_Wait();
  else
    OBJ_move_jump();
}

void pausing_food::OBJ_move_Wait() {
  invoke("jump_flag_reset", pause_seconds);
}

void pausing_food::OBJ_move_jump() {
  if (jump_flag)
    tweens().jump(object().id(), object().local.position, OBJ_target_point, 0.3, 1, 0.5);
  invoke("jump_flag_reset", pause_seconds);
}

void pausing_food::jump_flag_reset() {
  target_set = move_flag = jump_flag = true;
}

// --- Fish and shellfish --------------------------------------------------------------------------

void fish_or_shellfish::OBJ_move_point() {
  if (target_set) choose_row_target(true);
}

void fish_or_shellfish::OBJ_move() {
  if (!move_flag) return;
  if (stride()) {
    move_flag = false;
    OBJ_move_idling();
  }
}

const platform::operation_table& fish_or_shellfish::operations() const {
  using T = fish_or_shellfish;
  static const auto table = food_operations<T>({});
  return table;
}

// --- Frogs ---------------------------------------------------------------------------------------

void frog_item::OBJ_move_point() {
  if (target_set) choose_row_target(false);
}

void frog_item::OBJ_move() {
  if (!move_flag) return;
  const platform::vec3 p = object().local.position;
  if (sr) sr->flip_x = OBJ_target_point.x - p.x >= 0;
  if (move_jamp) {
    OBJ_move_jump2();
    move_jamp = false;
  }
  if (move_jamp_wait) return;
  move_flag = false;
  move_jamp = move_jamp_wait = true;
  OBJ_move_idling();
}

void frog_item::OBJ_move_jump2() {
  if (jump_flag)
    tweens().jump(object().id(), object().local.position, OBJ_target_point, 0.3, 1, 0.5);
  invoke("jump2_flag_reset", 0.5);
}

void frog_item::jump2_flag_reset() {
  move_jamp_wait = false;
}

const platform::operation_table& frog_item::operations() const {
  using T = frog_item;
  static const auto table = food_operations<T>({
      {"OBJ_move_jump2", &T::OBJ_move_jump2},
      {"jump2_flag_reset", &T::jump2_flag_reset},
  });
  return table;
}

// --- Crabs ---------------------------------------------------------------------------------------

void crab_item::OBJ_move_point() {
  if (target_set) choose_row_target(true);
}

void crab_item::OBJ_move() {
  if (!move_flag) return;
  if (stride()) {
    move_flag = false;
    OBJ_move_Wait();
  }
}

void crab_item::OBJ_move_idling() {
  OBJ_move_Wait();
}

void crab_item::OBJ_move_Wait() {
  invoke("jump_flag_reset", pause_seconds);
}

void crab_item::jump_flag_reset() {
  target_set = move_flag = true;
}

// A crab books its play before its object goes; the end state is the same as the others'.
void crab_item::delete_status() {
  free_place();
  count_play();
  destroy(object());
}

const platform::operation_table& crab_item::operations() const {
  using T = crab_item;
  static const auto table = food_operations<T>({
      {"OBJ_move_idling", &T::OBJ_move_idling},
      {"OBJ_move_Wait", &T::OBJ_move_Wait},
      {"jump_flag_reset", &T::jump_flag_reset},
  });
  return table;
}

// --- The named classes ---------------------------------------------------------------------------

namespace {
template <int... Kind>
food_item& add_by_index(platform::scene_object& o, int kind, std::integer_sequence<int, Kind...>) {
  using adder = food_item& (*)(platform::scene_object&);
  static constexpr adder adders[] = {
      [](platform::scene_object& obj) -> food_item& { return obj.add<item_t<Kind>>(); }...};
  return adders[kind](o);
}
}  // namespace

food_item& add_food_item(platform::scene_object& o, int kind) {
  if (kind < 0 || kind >= static_cast<int>(food_kinds.size()))
    throw std::out_of_range("add_food_item: no food kind " + std::to_string(kind));
  return add_by_index(o, kind, std::make_integer_sequence<int, 16>{});
}

}  // namespace game
