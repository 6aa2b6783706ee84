// The animal visitors: entering hop, walk between random points, and the tap reaction whose
// payment, count and removal fall 2, 5 and 6 seconds after the touch.
#include "actors/animals.h"

#include "book/entry_panels.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "shell/moments.h"
#include "sim/count_manager.h"
#include "sim/point_counter.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"

namespace game {

namespace {

// Kapi's row; the other kinds list only where they differ from it.
constexpr animal_kind kapi_row{
    .enter_y = {-1, 0.5},
    .enter = {1, 2, 1},
    .phase = {2, 4},
    .walk_y = {-1, 1.35},
    .speed = {3, 5},
    .leave_y = {0, 2},
};

// Fills all rows with Kapi's numbers at compile time, then overwrites single fields. The index is
// the Kind of animal_t, so row 3 belongs to animal_rat.
constexpr std::array<animal_kind, 16> make_animal_kinds() {
  std::array<animal_kind, 16> t;
  t.fill(kapi_row);
  auto& rat = t[3];
  rat.speed = {3, 8};
  auto& mom = t[10];
  mom.enter_y = {2, 3};
  mom.phase = {1, 1};
  mom.walk_y = {2, 3};
  mom.leave_y = {2, 3};
  auto& mmzc = t[13];
  mmzc.enter_y = {2, 2.2};
  mmzc.enter = {0.2, 2, 2};
  mmzc.phase = {1, 1};
  mmzc.walk_y = {3, 4};
  // The slowest walker: a factor of at most 0.3, where Kapi's row starts at 3.
  mmzc.speed = {0.1, 0.3};
  auto& tuti = t[14];
  tuti.phase = {1, 1};
  auto& tuti2 = t[15];
  tuti2.phase = {1, 1};
  return t;
}

constexpr double count_delay = 5;   // touch -> play counted, place freed
constexpr double remove_delay = 1;  // place freed -> object removed
constexpr jump_shape leave_hop{2, 1, 2};

}  // namespace

// constinit guarantees the table is ready before any run-time static initialiser can read it.
constinit const std::array<animal_kind, 16> animal_kinds = make_animal_kinds();

entering_rule animal_visitor::entering() const {
  const animal_kind& k = rules();
  return {k.enter, {-2.5, -1}, {1, 2.5}, k.enter_y, k.phase, false};
}

leave_rule animal_visitor::leave() const {
  return {leave_hop, rules().leave_y};
}

void animal_visitor::OBJ_move_point() {
  // A target is drawn only while the flag is set, and clearing it below keeps that target and
  // speed until the flag is raised again.
  if (!target_set) return;
  const double x = random().range(-2.5, 2.5);
  const double y = draw(rules().walk_y);
  OBJ_target_point = {x, y, -1};
  OBJ_speed = step_length(rules().speed);
  target_set = false;
}

void animal_visitor::on_pointer_enter() {
  react_to_touch(count_delay);
}

void animal_visitor::touched_calls() {
  main_otter_reacts();
}

void animal_visitor::OBJpoint() {
  if (auto* points = require_behaviour<point_counter>("Canvas")) points->Animal_tach_kind(kind_);
}

// Counts the play before reading the stored total for the friendship moment. A missing manager
// skips only its own step, so the removal is still scheduled.
void animal_visitor::delete_status() {
  if (auto* counts = require_behaviour<count_manager>("count_manager"))
    counts->Animalcount_kind(kind_);
  // The animal book's friendship levels for the animal's tier of four.
  static const zukan3_manager book;
  // Four kinds share a tier: kinds 0 to 3 give 0, and kind 13 gives 3.
  const int tier = kind_ / 4;
  // A count that was never stored reads as 0.
  friendship_moment(*this, store().read_int(keys::KEY_Animal_CURRNT(kind_), 0),
                    {book.heart2_level[tier], book.heart3_level[tier]}, touch_Position);
  if (auto* spawner = require_behaviour<realtime_manager>("realtime_manager"))
    spawner->Createanimal_decrement();
  // The name must match the entry in operations(). Removal comes 1 s after this call, so 5 + 1 = 6
  // s after the touch.
  invoke("_delete", remove_delay);
}

void animal_visitor::_delete() {
  destroy(object());
}

const platform::operation_table& animal_visitor::operations() const {
  // Built once on first use and shared by all animals; it adds the delayed removal to the walking
  // operations.
  static const auto table =
      with_operations<animal_visitor>(walk_operations(), {{"_delete", &animal_visitor::_delete}});
  return table;
}

// Turns a run-time kind into the matching animal_t class, so kind must lie between 0 and 15.
animal_visitor& add_animal_visitor(platform::scene_object& o, int kind) {
  return add_named_kind<animal_t, animal_visitor>(o, kind, "animal");
}

}  // namespace game
