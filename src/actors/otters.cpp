// The otter visitors' behaviour, written once for all sixteen kinds and the reduced `kawauso`.
#include "actors/otters.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

#include "actors/main_kawauso.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "shell/sound_manager.h"
#include "sim/count_manager.h"
#include "sim/point_counter.h"
#include "sim/realtime_manager.h"

namespace game {

namespace {

// Ken's row; the other kinds list only where they differ from it.
constexpr otter_kind ken_row{
    .enter = {1, 2, 1},
    .enter_phase = 1,
    .enter_x_flipped = {-2.5, -1},
    .enter_x_unflipped = {1, 2.5},
    .leave = {2, 1, 2},
    .cry2 = false,
    .speed = {2, 2.5},
    .idle_hops = true,
    .idle = {1, 1, 0.5},
    .entering_log = true,
    .run_speed = {4, 8},
    .fever_entering_log = false,
    .fever_paying_log = {},
};

constexpr std::array<otter_kind, 16> make_otter_kinds() {
  std::array<otter_kind, 16> t;
  t.fill(ken_row);
  auto& maegami = t[1];
  maegami.fever_paying_log = "Fマエガミポイント加算";
  auto& fuziko = t[2];
  fuziko.entering_log = false;
  fuziko.cry2 = true;
  fuziko.run_speed = {6, 8};
  auto& futoshi = t[3];
  futoshi.enter = {0.5, 4, 2};
  futoshi.enter_phase = 2;
  futoshi.speed = {1, 1.2};
  futoshi.idle = {0.5, 1, 0.5};
  futoshi.leave = {1, 1, 3};
  futoshi.run_speed = {4, 6};
  auto& tarako = t[5];
  tarako.entering_log = false;
  auto& ginji = t[6];
  ginji.enter = {0.2, 2, 2};
  ginji.enter_phase = 2;
  ginji.enter_x_flipped = {-3, -2.5};
  ginji.enter_x_unflipped = {2.5, 3};
  ginji.idle_hops = false;
  ginji.run_speed = {4, 6};
  auto& tarou = t[7];
  tarou.enter = {1, 4, 1};
  tarou.speed = {3, 4};
  tarou.idle = {0.6, 2, 0.8};
  tarou.leave = {2, 2, 2};
  auto& tatsuya = t[10];
  tatsuya.enter = {1, 3, 1};
  tatsuya.speed = {3, 4};
  tatsuya.idle = {0.8, 2, 0.7};
  tatsuya.leave = {2, 2, 2};
  tatsuya.fever_entering_log = true;
  auto& rika = t[11];
  rika.run_speed = {6, 8};
  auto& tosizou = t[14];
  tosizou.enter = {0.5, 1, 2};
  tosizou.enter_phase = 2;
  tosizou.speed = {0.5, 1};
  tosizou.idle = {0.3, 1, 0.5};
  tosizou.leave = {0.5, 1, 2};
  tosizou.run_speed = {1, 1.5};
  auto& youkai = t[15];
  youkai.run_speed = {6, 8};
  return t;
}

double draw(platform::random_source& r, real_range range) {
  return r.range(range.a, range.b);
}

void jump(platform::tween_system& tw, platform::scene_object& o, platform::vec3 target,
          jump_shape j) {
  tw.jump(o.id(), o.local.position, target, j.height, j.hops, j.seconds);
}

}  // namespace

constinit const std::array<otter_kind, 16> otter_kinds = make_otter_kinds();

// ---- otter_core ------------------------------------------------------------------------------

void otter_core::kawauso_frame_out() {
  const double y = random().range(0.0, 2.0);
  endPos = {flipped() ? 4.0 : -4.0, y, 0};
  jump(tweens(), object(), endPos, rules().leave);
}

void otter_core::face(double towards_x) {
  if (sr) sr->flip_x = towards_x - object().local.position.x >= 0;
}

platform::sprite* otter_core::own_sprite() {
  if (object().sprite) return &*object().sprite;
  engine().programming_error("otter \"" + object().name() + "\" has no sprite to show");
  return nullptr;
}

void otter_core::pop_up_here() {
  touch_Position = object().world_position();
  if (!point_icon) {
    engine().programming_error("otter \"" + object().name() +
                               "\" has no point_icon template: set it on the otter template");
    return;
  }
  instantiate(*point_icon, touch_Position);
}

void otter_core::pay_points() {
  if (auto* p = require_behaviour<point_counter>("Canvas")) p->kawauso_tach_kind(kind());
}

void otter_core::lower_spawner_count() {
  if (auto* r = require_behaviour<realtime_manager>("realtime_manager")) {
    if (r->current_kawauso > INT32_MIN) r->current_kawauso -= 1;
    r->SaveGameData();
  }
}

void otter_core::count_play() {
  if (auto* c = require_behaviour<count_manager>("count_manager")) c->OBJcount_kind(kind());
}

void otter_core::cry() {
  auto* s = require_behaviour<sound_manager>("sound_manager");
  if (!s) return;
  if (rules().cry2)
    s->SE_cry2_class();
  else
    s->SE_cry1_class();
}

void otter_core::main_otter_reacts() {
  if (auto* m = require_behaviour<main_kawauso_manager>("main_kawauso_manager"))
    m->main_kawauso_05();
}

// ---- the wander ------------------------------------------------------------------------------

template <class Base>
void otter_wander<Base>::OBJ_move_point() {
  if (!this->target_set) return;
  const double x = this->random().range(-2.5, 2.5);
  const double y = this->random().range(-1.0, 1.35);
  this->OBJ_target_point = {x, y, -1};
  // Fixed for the whole walk to this target, from the frame time at the moment of choice.
  this->OBJ_speed = this->frame_seconds_ * draw(this->random(), this->rules().speed);
  this->target_set = false;
}

template <class Base>
void otter_wander<Base>::OBJ_move() {
  if (!this->move_flag) return;
  platform::scene_object& o = this->object();
  const platform::vec3 p = o.local.position;
  this->face(this->OBJ_target_point.x);
  o.local.position = platform::move_towards(p, this->OBJ_target_point, this->OBJ_speed);
  // Measured before the step: arrival shows on the frame after the one that reached the target.
  if (platform::approximately_equal(p, this->OBJ_target_point)) {
    this->move_flag = false;
    OBJ_move_idling();
  }
}

template <class Base>
void otter_wander<Base>::OBJ_move_idling() {
  const int n = this->random().range(2, 0);
  if (n == 2 || !this->rules().idle_hops)
    OBJ_move_Wait();
  else
    OBJ_move_jump();
}

template <class Base>
void otter_wander<Base>::OBJ_move_Wait() {
  this->invoke("jump_flag_reset", 1);
}

template <class Base>
void otter_wander<Base>::OBJ_move_jump() {
  if (this->jump_flag)
    jump(this->tweens(), this->object(), this->OBJ_target_point, this->rules().idle);
  this->invoke("jump_flag_reset", 1);
}

template <class Base>
void otter_wander<Base>::jump_flag_reset() {
  this->target_set = true;
  this->move_flag = true;
  this->jump_flag = true;
}

template class otter_wander<otter_core>;
template class otter_wander<otter_entrant>;

// ---- otter_entrant ---------------------------------------------------------------------------

void otter_entrant::on_first_frame() {
  sr = own_sprite();
  const double x = random().range(-2.5, 2.5);
  const double y = random().range(-1.0, 1.35);
  s_OBJ_target_point = {x, y, -1};
}

void otter_entrant::OBJ_instart() {
  if (start_stert) {
    if (writes_entering_log()) log().write("入場中");
    face(s_OBJ_target_point.x);
    const double x =
        draw(random(), flipped() ? rules().enter_x_flipped : rules().enter_x_unflipped);
    const double y = random().range(-1.0, 0.5);
    s_OBJ_target_point = {x, y, -1};
    jump(tweens(), object(), s_OBJ_target_point, rules().enter);
    start_stert = false;
  }
  // Asked again on every frame of the phase: the first to run ends it, the rest change nothing.
  invoke("in_start_flag", rules().enter_phase);
}

void otter_entrant::in_start_flag() {
  start_stert = false;
  in_start = false;
}

void otter_entrant::react_to_touch(double removal_delay) {
  if (!Hitflag) return;
  frame_out = false;
  m_Image = own_sprite();
  if (m_Image) m_Image->picture = sprite2;
  kawauso_frame_out();
  invoke("delete_status", removal_delay);
  pop_up_here();
  invoke("OBJpoint", 2);
  cry();
  main_otter_reacts();
  Hitflag = false;
}

// ---- otter_visitor ---------------------------------------------------------------------------

void otter_visitor::on_update(double seconds) {
  frame_seconds_ = seconds;
  if (in_start) OBJ_instart();
  if (frame_out && !in_start) {
    OBJ_move_point();
    OBJ_move();
  }
}

void otter_visitor::on_pointer_enter() {
  react_to_touch(2);
}

void otter_visitor::OBJpoint() {
  pay_points();
}

void otter_visitor::delete_status() {
  destroy(object());
  lower_spawner_count();
  count_play();
}

const platform::operation_table& otter_visitor::operations() const {
  using v = otter_visitor;
  static const platform::operation_table table = platform::operation_table::of<v>({
      {"OBJ_instart", &v::OBJ_instart},
      {"in_start_flag", &v::in_start_flag},
      {"OBJ_move_point", &v::OBJ_move_point},
      {"OBJ_move", &v::OBJ_move},
      {"OBJ_move_idling", &v::OBJ_move_idling},
      {"OBJ_move_Wait", &v::OBJ_move_Wait},
      {"OBJ_move_jump", &v::OBJ_move_jump},
      {"jump_flag_reset", &v::jump_flag_reset},
      {"OBJ_move_LandR", &v::OBJ_move_LandR},
      {"kawauso_frame_out", &v::kawauso_frame_out},
      {"OBJpoint", &v::OBJpoint},
      {"delete_status", &v::delete_status},
  });
  return table;
}

// ---- kawauso ---------------------------------------------------------------------------------

void kawauso::on_first_frame() {
  sr = own_sprite();
}

void kawauso::on_update(double seconds) {
  frame_seconds_ = seconds;
  if (frame_out) {
    OBJ_move_point();
    OBJ_move();
  }
}

void kawauso::on_pointer_enter() {
  if (!Hitflag) return;
  frame_out = false;
  kawauso_frame_out();
  invoke("delete_status", 2);
  pop_up_here();
  invoke("OBJpoint", 2);
  Hitflag = false;
}

void kawauso::OBJpoint() {
  pay_points();
}

void kawauso::delete_status() {
  destroy(object());
  lower_spawner_count();
}

const platform::operation_table& kawauso::operations() const {
  static const platform::operation_table table = platform::operation_table::of<kawauso>({
      {"OBJ_move_point", &kawauso::OBJ_move_point},
      {"OBJ_move", &kawauso::OBJ_move},
      {"OBJ_move_idling", &kawauso::OBJ_move_idling},
      {"OBJ_move_Wait", &kawauso::OBJ_move_Wait},
      {"OBJ_move_jump", &kawauso::OBJ_move_jump},
      {"jump_flag_reset", &kawauso::jump_flag_reset},
      {"OBJ_move_LandR", &kawauso::OBJ_move_LandR},
      {"kawauso_frame_out", &kawauso::kawauso_frame_out},
      {"OBJpoint", &kawauso::OBJpoint},
      {"delete_status", &kawauso::delete_status},
  });
  return table;
}

// ---- the sixteen classes ---------------------------------------------------------------------

namespace {

template <int... K>
otter_visitor& add_visitor(platform::scene_object& o, int kind, std::integer_sequence<int, K...>) {
  using adder = otter_visitor& (*)(platform::scene_object&);
  static constexpr adder adders[] = {
      [](platform::scene_object& obj) -> otter_visitor& { return obj.add<kawauso_t<K>>(); }...};
  return adders[kind](o);
}

}  // namespace

otter_visitor& add_otter_visitor(platform::scene_object& obj, int kind) {
  if (kind < 0 || kind >= 16)
    throw std::invalid_argument("otter kind " + std::to_string(kind) + " is not 0..15");
  return add_visitor(obj, kind, std::make_integer_sequence<int, 16>{});
}

}  // namespace game
