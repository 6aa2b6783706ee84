// The core every visitor of the clearing shares (otters, fever otters, foods, animals): the named
// state, the step towards a target, the leave hop, the tap skeleton and the entering hop from an
// edge. Each family adds only its own rules and its table of kinds.
#pragma once

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/random.h"
#include "platform/core/widgets.h"

namespace game {

// The shape of one jump tween.
struct jump_shape {
  double height;
  int hops;
  double seconds;
};

// A real range drawn by the random range rule (the ends in the order the rules give them).
struct real_range {
  double a, b;
};

// The leave hop after a touch: towards x = +4 when facing right, -4 otherwise, at a y drawn from
// `y`, on the floor (z = 0).
struct leave_rule {
  jump_shape hop;
  real_range y;
};

class visitor : public platform::behaviour {
 public:
  platform::sprite* sr = nullptr;  // its horizontal flip is the facing
  bool move_flag = true;
  bool target_set = true;
  platform::vec3 OBJ_target_point;
  double OBJ_speed = 0;
  bool frame_out = true;  // free to move; false once touched
  platform::vec3 endPos;
  // The point pop-up template, set on the visitor's template.
  const platform::scene_object* point_icon = nullptr;
  platform::vec3 touch_Position;  // where it was touched: a heart reached shows there
  bool Hitflag = true;

  // Index in the family's kind order.
  int kind() const { return kind_; }

  // While untouched: a new target when one is due, then one move towards it.
  void on_update(double seconds) override;

  virtual void OBJ_move_point() = 0;
  virtual void OBJ_move() = 0;
  // Chooses `endPos` on the side it faces and starts the leave hop.
  void kawauso_frame_out();
  virtual void OBJpoint() = 0;
  virtual void delete_status() = 0;

 protected:
  // What every family publishes: OBJ_move_point, OBJ_move, kawauso_frame_out, OBJpoint,
  // delete_status; the family adds its own.
  static platform::operation_table shared_operations();
  // `base` with the class's own operations added.
  template <class T>
  static platform::operation_table with_operations(
      platform::operation_table base,
      std::initializer_list<std::pair<const char*, void (T::*)()>> own) {
    for (const auto& [name, fn] : own) base.add(name, fn);
    return base;
  }

  virtual leave_rule leave() const = 0;
  // The tap: picture, leave hop, `delete_status` after `removal_delay` s, pop-up, `OBJpoint`
  // after 2 s, the family's calls; once only.
  void react_to_touch(double removal_delay);
  virtual void show_touched_picture() {}
  virtual void touched_calls() {}

  bool flipped() const { return sr && sr->flip_x; }
  void face(double towards_x);
  // The own sprite, or nullptr with a clear error when the template has none.
  platform::sprite* own_sprite();
  // One step of `OBJ_speed` towards the target, facing it; true when the visitor already stood
  // on the target before the step, so arrival shows on the frame after the one that reached it.
  bool step_towards_target();
  // While walking, one step; true on the frame arrival is noticed, when the walk stops.
  bool walk_towards_target();
  // Frame time x a factor drawn from `factor`: fixed for the whole walk to a new target.
  double step_length(real_range factor);
  // `invoke("jump_flag_reset", 1)`: the pause at a reached target.
  void pause_a_second();
  double draw(real_range r);
  void jump_to(platform::vec3 target, jump_shape j);
  void main_otter_reacts();  // `main_kawauso_05` on "main_kawauso_manager"

  int kind_ = 0;
  double frame_seconds_ = 0;  // the current frame's time, for the step of a new target
};

// The entering hop of otters and animals placed at an edge: they face the centre, hop onto a
// point of their side and start walking once the entering phase is over.
struct entering_rule {
  jump_shape hop;
  real_range x_flipped, x_unflipped, y;  // the landing point, by the side it faces
  real_range phase;                      // delay of `in_start_flag`, drawn on every frame
  bool log;                              // writes "入場中" as the hop starts
};

class entering_visitor : public visitor {
 public:
  platform::vec3 s_OBJ_target_point;  // first decides the facing, then the landing point
  bool start_stert = true;
  bool in_start = true;

  // Takes `sr`; chooses the point that decides the facing.
  void on_first_frame() override;
  // The entering phase, then the walk.
  void on_update(double seconds) override;

  void OBJ_instart();
  void in_start_flag();

 protected:
  // The shared operations and OBJ_instart, in_start_flag.
  static platform::operation_table shared_operations();
  virtual entering_rule entering() const = 0;
};

// Two ways to walk to a target and pause there 1 s before the next: `pausing` stands or hops on
// the spot (otters, fish; frogs hop to their targets too), `standing` only stands (crabs,
// animals). `Base` provides `shared_operations()`; a pausing `Base` has `jump_flag`.
struct idle_rule {
  bool may_hop;  // otherwise every pause is a stand (a draw is still made)
  jump_shape hop;
};

template <class Base>
class pausing : public Base {
 public:
  void OBJ_move() override {
    if (this->walk_towards_target()) OBJ_move_idling();
  }
  void OBJ_move_idling() {
    if (this->random().range(2, 0) == 2 || !idle().may_hop)
      OBJ_move_Wait();
    else
      OBJ_move_jump();
  }
  void OBJ_move_Wait() { this->pause_a_second(); }
  void OBJ_move_jump() {
    if (this->jump_flag) this->jump_to(this->OBJ_target_point, idle().hop);
    this->pause_a_second();
  }
  void jump_flag_reset() { this->target_set = this->move_flag = this->jump_flag = true; }

 protected:
  virtual idle_rule idle() const = 0;
  // The base's operations and the pause's.
  static platform::operation_table walk_operations() {
    using p = pausing<Base>;
    return Base::template with_operations<p>(Base::shared_operations(),
                                             {{"OBJ_move_idling", &p::OBJ_move_idling},
                                              {"OBJ_move_Wait", &p::OBJ_move_Wait},
                                              {"OBJ_move_jump", &p::OBJ_move_jump},
                                              {"jump_flag_reset", &p::jump_flag_reset}});
  }
};

template <class Base>
class standing : public Base {
 public:
  void OBJ_move() override {
    if (this->walk_towards_target()) OBJ_move_Wait();
  }
  void OBJ_move_idling() { OBJ_move_Wait(); }
  void OBJ_move_Wait() { this->pause_a_second(); }
  void jump_flag_reset() { this->target_set = this->move_flag = true; }

 protected:
  static platform::operation_table walk_operations() {
    using p = standing<Base>;
    return Base::template with_operations<p>(Base::shared_operations(),
                                             {{"OBJ_move_idling", &p::OBJ_move_idling},
                                              {"OBJ_move_Wait", &p::OBJ_move_Wait},
                                              {"jump_flag_reset", &p::jump_flag_reset}});
  }
};

// A family's named class of kind `Kind`: `class kawauso_ken` is `Named<0>`.
template <template <int> class Named, class Base>
Base& add_named_kind(platform::scene_object& o, int kind, std::string_view family) {
  if (kind < 0 || kind >= 16)
    throw std::out_of_range(std::string(family) + " kind " + std::to_string(kind) +
                            " is not 0..15");
  using adder = Base& (*)(platform::scene_object&);
  static constexpr auto adders = []<int... K>(std::integer_sequence<int, K...>) {
    return std::array<adder, sizeof...(K)>{
        [](platform::scene_object& obj) -> Base& { return obj.add<Named<K>>(); }...};
  }
  (std::make_integer_sequence<int, 16>{});
  return adders[kind](o);
}

}  // namespace game
