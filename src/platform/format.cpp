// Number-to-text forms the game shows and logs, built on std::to_chars (no std::format: the web
// toolchain's library lacks it).
#include "platform/format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

std::string format_decimal(std::int64_t value) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

std::string format_percent(double rate) {
  if (std::isnan(rate)) return "NaN";
  if (std::isinf(rate)) return rate > 0 ? "Infinity" : "-Infinity";
  // Rounds the shortest decimal form of the rate, not its binary value, so that 0.145 (stored as
  // 0.14499999...) gives "15%" as written and 29/200 gives the exact rational's "15%".
  char buf[40];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(rate), std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

  // The value is 0.d1d2d3... x 10^(exponent + 1); times 100 puts `whole` digits before the point.
  const long whole = static_cast<long>(exponent) + 1 + 2;
  std::string integer;
  int first_fraction_digit = 0;
  if (whole <= 0) {
    integer = "0";
    first_fraction_digit = whole == 0 ? digits[0] - '0' : 0;
  } else {
    const auto n = static_cast<std::size_t>(whole);
    integer = digits.substr(0, n);
    if (integer.size() < n) integer.append(n - integer.size(), '0');
    first_fraction_digit = n < digits.size() ? digits[n] - '0' : 0;
  }
  if (first_fraction_digit >= 5) {  // half away from zero: the magnitude goes up
    std::size_t i = integer.size();
    while (i > 0 && integer[i - 1] == '9') integer[--i] = '0';
    if (i == 0) {
      integer.insert(integer.begin(), '1');
    } else {
      ++integer[i - 1];
    }
  }
  const std::size_t lead = integer.find_first_not_of('0');
  integer = lead == std::string::npos ? "0" : integer.substr(lead);
  const bool negative = rate < 0 && integer != "0";
  return (negative ? "-" : "") + integer + "%";
}

std::string format_real(double value) {
  if (value == 0) return "0";  // also -0, which reads back equal
  char buf[40];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

}  // namespace platform
