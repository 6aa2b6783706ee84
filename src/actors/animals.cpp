// The animal visitors: entering hop, walk between random points, and the tap reaction whose
// payment, count and removal fall 2, 5 and 6 seconds after the touch.
#include "actors/animals.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "actors/main_kawauso.h"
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

constexpr bool names_follow_animal_order() {
  for (int i = 0; i < kinds_per_family; ++i)
    if (animal_kinds[i].name != animal_names[i]) return false;
  return true;
}
static_assert(names_follow_animal_order());

constexpr double points_delay = 2;  // touch -> payment
constexpr double count_delay = 5;   // touch -> play counted, place freed
constexpr double remove_delay = 1;  // place freed -> object removed

}  // namespace

void animal_visitor::on_first_frame() {
  sr = object().sprite ? &*object().sprite : nullptr;
  if (!sr)
    engine().programming_error("animal_" + std::string(kind().name) +
                               " has no sprite to face with");
  // Only its x matters: it decides which way the animal faces as it enters.
  s_OBJ_target_point = {random().range(-2.5, 2.5), random().range(-1.0, 1.35), -1};
}

void animal_visitor::on_update(double seconds) {
  frame_seconds_ = seconds;
  if (in_start) OBJ_instart();
  if (frame_out && !in_start) {
    OBJ_move_point();
    OBJ_move();
  }
}

void animal_visitor::OBJ_instart() {
  const animal_kind& k = kind();
  if (start_stert) {
    const platform::vec3 p = object().local.position;
    const bool flipped = s_OBJ_target_point.x - p.x >= 0;
    if (sr) sr->flip_x = flipped;
    const double x = flipped ? random().range(-2.5, -1.0) : random().range(1.0, 2.5);
    s_OBJ_target_point = {x, random().range(k.enter_y_a, k.enter_y_b), -1};
    tweens().jump(object().id(), p, s_OBJ_target_point, k.enter_height, k.enter_hops,
                  k.enter_seconds);
    start_stert = false;
  }
  // One call per frame of the entering phase; the first to run ends it.
  const double delay = k.phase_a == k.phase_b ? k.phase_a : random().range(k.phase_a, k.phase_b);
  invoke("in_start_flag", delay);
}

void animal_visitor::in_start_flag() {
  start_stert = in_start = false;
}

void animal_visitor::OBJ_move_point() {
  if (!target_set) return;
  const animal_kind& k = kind();
  OBJ_target_point = {random().range(-2.5, 2.5), random().range(k.walk_y_a, k.walk_y_b), -1};
  OBJ_speed = frame_seconds_ * random().range(k.speed_a, k.speed_b);
  target_set = false;
}

void animal_visitor::OBJ_move() {
  if (!move_flag) return;
  platform::vec3& position = object().local.position;
  const platform::vec3 p = position;
  if (sr) sr->flip_x = OBJ_target_point.x - p.x >= 0;
  position = platform::move_towards(p, OBJ_target_point, OBJ_speed);
  if (platform::approximately_equal(p, OBJ_target_point)) {
    move_flag = false;
    OBJ_move_Wait();
  }
}

void animal_visitor::OBJ_move_idling() {
  OBJ_move_Wait();
}

void animal_visitor::OBJ_move_Wait() {
  invoke("jump_flag_reset", 1);
}

void animal_visitor::jump_flag_reset() {
  target_set = move_flag = true;
}

void animal_visitor::on_pointer_enter() {
  if (!Hitflag) return;
  frame_out = false;
  kawauso_frame_out();
  invoke("delete_status", count_delay);
  touch_Position = object().local.position;
  if (point_icon)
    instantiate(*point_icon, touch_Position);
  else
    engine().programming_error("animal_" + std::string(kind().name) +
                               " has no point_icon template");
  invoke("OBJpoint", points_delay);
  if (auto* main_otter = require_behaviour<main_kawauso_manager>("main_kawauso_manager"))
    main_otter->main_kawauso_05();
  Hitflag = false;
}

void animal_visitor::kawauso_frame_out() {
  const animal_kind& k = kind();
  const bool flipped = sr && sr->flip_x;
  endPos = {flipped ? 4.0 : -4.0, random().range(k.leave_y_a, k.leave_y_b), 0};
  tweens().jump(object().id(), object().local.position, endPos, 2, 1, 2);
}

void animal_visitor::OBJpoint() {
  if (auto* points = require_behaviour<point_counter>("Canvas")) points->Animal_tach_kind(kind_);
}

void animal_visitor::delete_status() {
  if (auto* counts = require_behaviour<count_manager>("count_manager"))
    counts->Animalcount_kind(kind_);
  if (auto* spawner = require_behaviour<realtime_manager>("realtime_manager"))
    spawner->Createanimal_decrement();
  invoke("_delete", remove_delay);
}

void animal_visitor::_delete() {
  destroy(object());
}

const platform::operation_table& animal_visitor::operations() const {
  using T = animal_visitor;
  static const auto table = platform::operation_table::of<T>({
      {"OBJ_instart", &T::OBJ_instart},
      {"in_start_flag", &T::in_start_flag},
      {"OBJ_move_point", &T::OBJ_move_point},
      {"OBJ_move", &T::OBJ_move},
      {"OBJ_move_idling", &T::OBJ_move_idling},
      {"OBJ_move_Wait", &T::OBJ_move_Wait},
      {"jump_flag_reset", &T::jump_flag_reset},
      {"kawauso_frame_out", &T::kawauso_frame_out},
      {"OBJpoint", &T::OBJpoint},
      {"delete_status", &T::delete_status},
      {"_delete", &T::_delete},
  });
  return table;
}

namespace {
template <int... Kind>
animal_visitor& add_by_index(platform::scene_object& o, int kind,
                             std::integer_sequence<int, Kind...>) {
  using adder = animal_visitor& (*)(platform::scene_object&);
  static constexpr adder adders[] = {
      [](platform::scene_object& obj) -> animal_visitor& { return obj.add<animal_t<Kind>>(); }...};
  return adders[kind](o);
}
}  // namespace

animal_visitor& add_animal_visitor(platform::scene_object& o, int kind) {
  if (kind < 0 || kind >= static_cast<int>(animal_kinds.size()))
    throw std::out_of_range("add_animal_visitor: no animal kind " + std::to_string(kind));
  return add_by_index(o, kind, std::make_integer_sequence<int, 16>{});
}

}  // namespace game
