// Tweens in local coordinates: jump, rotation and path. Several may drive one object at once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class scene;

// Easing functions: stateless, t in [0, 1].
double ease_out_quad(double t);

// A point on the Catmull-Rom curve through `points` (ends duplicated), u in [0, 1].
vec3 catmull_rom_point(const std::vector<vec3>& points, double u);

class tween_system {
 public:
  // Hops to `target` (local): linear in x and z, `hops` arcs of `height` in y, exactly at the
  // target after `seconds`.
  void jump(std::uint64_t object_id, vec3 from, vec3 target, double height, int hops,
            double seconds);
  // Turns the local Euler angles to `angles`, the full way (720 degrees turns twice).
  void rotate(std::uint64_t object_id, vec3 from, vec3 angles, double seconds);
  // Along a Catmull-Rom path through `points` (resolution 10), with out-quadratic easing.
  void path(std::uint64_t object_id, std::vector<vec3> points, double seconds);

  // Advances every tween; tweens of objects gone from `s` are dropped.
  void update(scene& s, double seconds);
  void clear() { tweens_.clear(); }
  std::size_t active() const { return tweens_.size(); }

 private:
  enum class kind { jump, rotate, path };
  struct tween {
    kind what = kind::jump;
    std::uint64_t object_id = 0;
    double elapsed = 0, duration = 0;
    vec3 from, to;
    double height = 0;
    int hops = 1;
    std::vector<vec3> samples;  // path: the curve sampled by arc length
  };
  std::vector<tween> tweens_;
};

}  // namespace platform
