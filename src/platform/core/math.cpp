// Vector helpers.
#include "platform/core/math.h"

#include <cmath>

namespace platform {

// No square root is taken, so approximately_equal can compare against 1e-10 directly, which is a
// distance of 1e-5.
double squared_length(vec3 v) {
  return v.x * v.x + v.y * v.y + v.z * v.z;
}
double length(vec3 v) {
  return std::sqrt(squared_length(v));
}
vec3 lerp(vec3 a, vec3 b, double t) {
  return a + (b - a) * t;
}

vec3 move_towards(vec3 from, vec3 to, double max_distance) {
  const vec3 d = to - from;
  const double dist = length(d);
  // The zero test matters when max_distance is negative, where it prevents a division by zero.
  if (dist <= max_distance || dist == 0.0) return to;
  return from + d * (max_distance / dist);
}

bool approximately_equal(vec3 a, vec3 b) {
  return squared_length(a - b) < 1e-10;
}

}  // namespace platform
