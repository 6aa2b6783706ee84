// Random range rule. The engine's draws come from mt19937_64, whose sequence the standard fixes;
// the reduction to a range is ours, since std::uniform_int_distribution's differs between standard
// libraries and the same seed must give the same game on every platform.
#include "platform/core/random.h"

namespace platform {

namespace {

// The high and low halves of the 128-bit product, written out so no compiler needs __int128.
void multiply(std::uint64_t x, std::uint64_t y, std::uint64_t& high, std::uint64_t& low) {
  const std::uint64_t x_lo = x & 0xffffffffu, x_hi = x >> 32;
  const std::uint64_t y_lo = y & 0xffffffffu, y_hi = y >> 32;
  const std::uint64_t lo_lo = x_lo * y_lo, hi_lo = x_hi * y_lo, lo_hi = x_lo * y_hi;
  const std::uint64_t middle = (lo_lo >> 32) + (hi_lo & 0xffffffffu) + lo_hi;
  low = (middle << 32) | (lo_lo & 0xffffffffu);
  high = x_hi * y_hi + (hi_lo >> 32) + (middle >> 32);
}

}  // namespace

std::uint64_t random_source::below(std::uint64_t n) {
  // Lemire's multiply-and-reject: the high half of draw x n, drawing again while the low half
  // falls in the 2^64 mod n values that would favour some results. GCC's library reduces the
  // same way, so the desktop game keeps the sequences it always had.
  std::uint64_t high = 0, low = 0;
  multiply(gen_(), n, high, low);
  if (low < n) {
    const std::uint64_t threshold = (0 - n) % n;
    while (low < threshold) multiply(gen_(), n, high, low);
  }
  return high;
}

int random_source::range(int a, int b) {
  if (a == b) return a;
  const long long lo = a < b ? a : static_cast<long long>(b) + 1;
  const long long hi = a < b ? static_cast<long long>(b) - 1 : a;
  return static_cast<int>(lo +
                          static_cast<long long>(below(static_cast<std::uint64_t>(hi - lo) + 1)));
}

double random_source::range(double a, double b) {
  if (a == b) return a;
  const double t = value01();
  return a + (b - a) * t;
}

double random_source::value01() {
  // 2^53 + 1 equally likely steps, so both 0 and 1 can come out.
  constexpr std::uint64_t steps = (std::uint64_t{1} << 53);
  return static_cast<double>(below(steps + 1)) / static_cast<double>(steps);
}

}  // namespace platform
