// The game's one seedable random source and the random range rule.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class random_source {
 public:
  explicit random_source(std::uint64_t seed = 0x07732u) : gen_(seed) {}
  void seed(std::uint64_t seed) { gen_.seed(seed); }

  // [a, b) when a < b, (b, a] when a > b, a when equal: range(2, 0) yields 1 or 2.
  int range(int a, int b);
  // Uniform between the two ends, in either order.
  double range(double a, double b);
  // Uniform in [0, 1], both ends possible.
  double value01();

 private:
  // Uniform in [0, n), n > 0.
  std::uint64_t below(std::uint64_t n);
  std::mt19937_64 gen_;
};

}  // namespace platform
