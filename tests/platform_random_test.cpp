// The random source gives one sequence per seed on every platform: its range reduction is ours,
// pinned here by value, and on GCC's library it matches what the game drew before (the
// distribution it replaced), so saved games and seeded scenarios keep their meaning.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/random.h"

namespace {

TEST(random_source, one_seed_gives_these_numbers_everywhere) {
  platform::random_source r(5);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(r.range(0, 16));
  ints.push_back(r.range(INT_MIN, INT_MAX));
  ints.push_back(r.range(10, -10));
  EXPECT_EQ(ints, (std::vector<int>{10, 0, 3, 10, 1, 1, 2, 11, 1262612170, -5}));
  EXPECT_EQ(r.range(-2.0, 1.0), -1.8440993567843273);
  EXPECT_EQ(r.value01(), 0.57167922212881117);
}

#ifdef __GLIBCXX__
TEST(random_source, matches_the_gcc_library_distribution_it_replaced) {
  struct range {
    int a, b;
  };
  const range ranges[] = {
      {0, 2}, {2, 0},  {0, 16}, {-5, 5}, {0, 1000000}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN},
      {0, 3}, {100, 7}};
  platform::random_source ours(20251223);
  std::mt19937_64 theirs(20251223);
  for (int i = 0; i < 20000; ++i) {
    const range& rg = ranges[i % std::size(ranges)];
    long long expected = rg.a;
    if (rg.a < rg.b)
      expected = std::uniform_int_distribution<long long>(rg.a, rg.b - 1LL)(theirs);
    else if (rg.a > rg.b)
      expected = std::uniform_int_distribution<long long>(rg.b + 1LL, rg.a)(theirs);
    ASSERT_EQ(ours.range(rg.a, rg.b), expected) << "draw " << i;
    const std::uint64_t steps = std::uint64_t{1} << 53;
    const double unit =
        static_cast<double>(std::uniform_int_distribution<std::uint64_t>(0, steps)(theirs)) /
        static_cast<double>(steps);
    ASSERT_EQ(ours.value01(), unit) << "draw " << i;
  }
}
#endif

}  // namespace
