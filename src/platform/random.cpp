// Random range rule.
#include "platform/random.h"

namespace platform {

// Picks uniformly from the span that starts at a and stops short of b, in either direction:
// range(1, 4) gives 1, 2 or 3, range(4, 1) gives 4, 3 or 2, and equal bounds give a.
int random_source::range(int a, int b) {
  if (a == b) return a;
  if (a < b)
    return std::uniform_int_distribution<long long>(a, static_cast<long long>(b) - 1)(gen_);
  return std::uniform_int_distribution<long long>(static_cast<long long>(b) + 1, a)(gen_);
}

double random_source::range(double a, double b) {
  if (a == b) return a;
  const double t = value01();
  return a + (b - a) * t;
}

double random_source::value01() {
  // 2^53 + 1 equally likely steps, so both 0 and 1 can come out.
  constexpr std::uint64_t steps = (std::uint64_t{1} << 53);
  const std::uint64_t n = std::uniform_int_distribution<std::uint64_t>(0, steps)(gen_);
  return static_cast<double>(n) / static_cast<double>(steps);
}

}  // namespace platform
