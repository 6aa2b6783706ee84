// The visitor core, written once for otters, fever otters, foods and animals.
#include "actors/visitor.h"

#include "actors/main_kawauso.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/tween.h"

namespace game {

namespace {
constexpr double points_delay = 2;   // from the touch to the payment, for every family
constexpr double pause_seconds = 1;  // standing (or hopping) at a reached target
}  // namespace

// ---- visitor ---------------------------------------------------------------------------------

void visitor::on_update(double seconds) {
  frame_seconds_ = seconds;
  // frame_out is on while the visitor moves by itself. react_to_touch clears it, so wander steps
  // do not compete with the leave hop.
  if (frame_out) {
    OBJ_move_point();
    OBJ_move();
  }
}

void visitor::kawauso_frame_out() {
  const leave_rule rule = leave();
  // The visitor leaves the way it faces: to x 4 when flipped, otherwise to -4.
  endPos = {flipped() ? 4.0 : -4.0, draw(rule.y), 0};
  jump_to(endPos, rule.hop);
}

void visitor::react_to_touch(double removal_delay) {
  if (!Hitflag) return;
  frame_out = false;
  show_touched_picture();
  kawauso_frame_out();
  invoke("delete_status", removal_delay);
  // Kept now because the heart moment comes only with the removal, when the leave hop has carried
  // the otter off.
  touch_Position = object().world_position();
  if (point_icon)
    instantiate(*point_icon, touch_Position);
  else
    engine().programming_error("\"" + object().name() +
                               "\" has no point_icon template: set it on its template");
  invoke("OBJpoint", points_delay);
  touched_calls();
  Hitflag = false;
}

void visitor::face(double towards_x) {
  // At x 1, a target at 2.5 sets the flip and one at -2 clears it; a target at the same x counts
  // as to the right.
  if (sr) sr->flip_x = towards_x - object().local.position.x >= 0;
}

platform::sprite* visitor::own_sprite() {
  if (object().sprite) return &*object().sprite;
  engine().programming_error("\"" + object().name() + "\" has no sprite to face with");
  return nullptr;
}

bool visitor::step_towards_target() {
  platform::vec3& position = object().local.position;
  // The position from before the step is the one compared, so arrival is reported one call late:
  // from 0.03 away with a step of 0.05 the visitor reaches the target and returns false, then
  // returns true on the next call.
  const platform::vec3 p = position;
  face(OBJ_target_point.x);
  position = platform::move_towards(p, OBJ_target_point, OBJ_speed);
  return platform::approximately_equal(p, OBJ_target_point);
}

bool visitor::walk_towards_target() {
  // The flag is tested first, so a visitor with move_flag off takes no step. Clearing it on
  // arrival makes this return true once per leg.
  if (!move_flag || !step_towards_target()) return false;
  move_flag = false;
  return true;
}

double visitor::step_length(real_range factor) {
  // A 0.02 s frame and a factor of 2.5 give 0.05 units per step. The result rests on the frame in
  // which the target is chosen.
  return frame_seconds_ * draw(factor);
}

void visitor::pause_a_second() {
  invoke("jump_flag_reset", pause_seconds);
}

double visitor::draw(real_range r) {
  // The ends are passed on in the order given, and the frogs' row has the larger one first: -0.9,
  // then -2.
  return random().range(r.a, r.b);
}

void visitor::jump_to(platform::vec3 target, jump_shape j) {
  tweens().jump(object().id(), object().local.position, target, j.height, j.hops, j.seconds);
}

void visitor::main_otter_reacts() {
  // main_kawauso_05 ignores the request while a pose other than the normal one is set, so touches
  // in quick succession start one reaction.
  if (auto* m = require_behaviour<main_kawauso_manager>("main_kawauso_manager"))
    m->main_kawauso_05();
}

platform::operation_table visitor::shared_operations() {
  // Pointers to virtual methods call the override, so a derived class need not list these names
  // again.
  return platform::operation_table::of<visitor>({
      {"OBJ_move_point", &visitor::OBJ_move_point},
      {"OBJ_move", &visitor::OBJ_move},
      {"kawauso_frame_out", &visitor::kawauso_frame_out},
      {"OBJpoint", &visitor::OBJpoint},
      {"delete_status", &visitor::delete_status},
  });
}

// ---- entering_visitor ------------------------------------------------------------------------

void entering_visitor::on_first_frame() {
  sr = own_sprite();
  const double x = random().range(-2.5, 2.5);
  const double y = random().range(-1.0, 1.35);
  // This first point only decides which way the visitor faces; OBJ_instart then replaces it with
  // the landing point.
  s_OBJ_target_point = {x, y, -1};
}

void entering_visitor::on_update(double seconds) {
  frame_seconds_ = seconds;
  if (in_start) OBJ_instart();
  if (!in_start) visitor::on_update(seconds);
}

void entering_visitor::OBJ_instart() {
  const entering_rule rule = entering();
  if (start_stert) {
    if (rule.log) log().write("入場中");
    face(s_OBJ_target_point.x);
    // A ken facing right lands at x -2.5 to -1, so it enters on the left with the clearing ahead
    // of it.
    const double x = draw(flipped() ? rule.x_flipped : rule.x_unflipped);
    const double y = draw(rule.y);
    s_OBJ_target_point = {x, y, -1};
    jump_to(s_OBJ_target_point, rule.hop);
    start_stert = false;
  }
  // Asked again on every frame of the phase: the first to run ends it, the rest change nothing.
  invoke("in_start_flag", draw(rule.phase));
}

void entering_visitor::in_start_flag() {
  start_stert = false;
  in_start = false;
}

platform::operation_table entering_visitor::shared_operations() {
  using e = entering_visitor;
  return with_operations<e>(visitor::shared_operations(), {{"OBJ_instart", &e::OBJ_instart},
                                                           {"in_start_flag", &e::in_start_flag}});
}

}  // namespace game
