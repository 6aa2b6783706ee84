// The portable real-number texts against the standard library's own: the web build has no
// floating-point std::to_chars or std::from_chars, so these must print and read exactly as they do.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/format.h"

namespace {

using platform::format_real;
using platform::format_single;
using platform::parse_real;

// Checks the platform's number texts by using the standard library as the oracle: each sampled
// value is printed by both sides and the strings must be equal, and each listed text is read by
// both and must be accepted or refused alike. Samples mix chosen edge values with pseudo-random
// bit patterns from fixed seeds, so a failure repeats on the next run. Zero is the one value whose
// expected text is not taken from the library.
template <class Real>
std::string std_text(Real v) {
  // The shortest text of a double needs at most 24 characters, as in -1.7976931348623157e+308, so
  // 64 leaves ample room. to_chars writes no terminating null, hence the string is built from the
  // end pointer.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

// Random bit patterns cover every exponent; the listed values sit where shortest-digit searches
// go wrong: powers of two (an uneven gap below), the ends of the range, the plain/exponent switch.
std::vector<double> sample_doubles() {
  std::vector<double> v = {0.1,
                           0.2,
                           0.3,
                           1.0 / 3,
                           2.0 / 3,
                           5e-324,
                           1e-323,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           1e21,
                           1e22,
                           1e23,
                           9.5e21,
                           1e-5,
                           1e-4,
                           1e-3,
                           123456789012345680.0,
                           0.145,
                           29.0 / 200,
                           150,
                           4.35,
                           0.01,
                           1e15,
                           1e16,
                           1e17};
  // Exponent -1074 gives the smallest subnormal double and 1023 the largest power of two that is
  // still finite.
  for (int e = -1074; e <= 1023; ++e) v.push_back(std::ldexp(1.0, e));
  std::mt19937_64 gen(20251223);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = gen();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Random bits can also form infinities and NaNs, which are dropped here, so slightly fewer
    // than 20000 values are added.
    if (std::isfinite(d)) v.push_back(d);
  }
  // These are multiples of 0.001 from 0 to 99.999, short decimals that random bit patterns would
  // hardly ever produce.
  for (int i = 0; i < 5000; ++i) v.push_back(static_cast<double>(gen() % 100000) / 1000.0);
  return v;
}

TEST(PortableFormat, RealPrintsAsStdToChars) {
  for (double d : sample_doubles()) {
    // Negative zero also compares equal to 0, so both zeros must print as "0", whereas to_chars
    // would give "-0" for the negative one.
    const std::string expected = d == 0 ? "0" : std_text(d);
    ASSERT_EQ(format_real(d), expected) << "bits of a double: " << std::hexfloat << d;
  }
}

TEST(PortableFormat, SinglePrintsAsStdToChars) {
  std::vector<float> v = {0.33f, 1.0f, 0.1f, 1e-45f, 3.4028235e38f, 16777216.0f, 1e10f, 1e-7f};
  for (int e = -149; e <= 127; ++e) v.push_back(std::ldexp(1.0f, e));
  std::mt19937 gen(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = gen();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) v.push_back(f);
  }
  for (float f : v) {
    const std::string expected = f == 0 ? "0" : std_text(f);
    ASSERT_EQ(format_single(f), expected) << std::hexfloat << f;
  }
}

TEST(PortableFormat, ParseRealReadsWhatFromCharsReads) {
  const char* texts[] = {"0",       "-0",     "1.5",
                         "-2.25",   ".5",     "5.",
                         "2e3",     "2E-3",   "1e+2",
                         "inf",     "-INF",   "nan",
                         "",        "-",      ".",
                         "+1",      " 1",     "1 ",
                         "0x10",    "1e",     "1e+",
                         "1.2.3",   "e5",     "1e400",
                         "--1",     "1e-400", "123456789012345678901234567890",
                         "0.000001"};
  for (const char* t : texts) {
    const std::string text = t;
    double expected = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
    // The whole text has to be consumed: for "1 " from_chars succeeds but stops before the space,
    // so parse_real must refuse it. 1e400 and 1e-400 are refused through the out-of-range error
    // code.
    const bool std_ok = !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
    double got = 0;
    const bool ok = parse_real(text, got);
    EXPECT_EQ(ok, std_ok) << '"' << text << '"';
    // NaN is unequal even to itself, so for "nan" only the acceptance is compared.
    if (ok && std_ok && !std::isnan(expected)) {
      EXPECT_EQ(got, expected) << '"' << text << '"';
    }
  }
  // Printing and reading back must return the same double; 0.1 + 0.2 needs all 17 digits,
  // 0.30000000000000004, to do so.
  for (double d : {0.1 + 0.2, 1e-300, 6.02214076e23, -123.456, 1.0 / 7, 5e-324}) {
    double back = 0;
    ASSERT_TRUE(parse_real(format_real(d), back)) << format_real(d);
    EXPECT_EQ(back, d);
  }
}

}  // namespace
