// Small vector type and the movement helpers the actors use.
#pragma once

namespace platform {

struct vec3 {
  double x = 0, y = 0, z = 0;

  friend vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend vec3 operator*(vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
  friend vec3 operator*(double s, vec3 a) { return a * s; }
  // Exact comparison; use approximately_equal for game rules.
  friend bool operator==(vec3 a, vec3 b) = default;
};

double squared_length(vec3 v);
double length(vec3 v);
vec3 lerp(vec3 a, vec3 b, double t);

// Moves from `from` towards `to` by at most `max_distance`, landing exactly on `to` when nearer.
vec3 move_towards(vec3 from, vec3 to, double max_distance);

// The game's notion of "the same point": squared distance below 1e-10.
bool approximately_equal(vec3 a, vec3 b);

struct color {
  double r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(color, color) = default;
};

}  // namespace platform
