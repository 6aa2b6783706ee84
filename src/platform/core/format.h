// Number-to-text forms the game shows and logs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// "123", "-5".
std::string format_decimal(std::int64_t value);
// Whole percentage: rate x 100 rounded half away from zero, then "%": 0.125 -> "13%".
std::string format_percent(double rate);
// Shortest text that reads back as the same value: 0.0625 -> "0.0625", 1.0 -> "1", 0.0 -> "0".
std::string format_real(double value);
// The same for a single-precision value: 0.33f -> "0.33", not the double's "0.33000001311302185".
std::string format_single(float value);

// The shortest decimal digits that read back as `value` (finite, non-zero), and the power of ten
// of the first digit: 0.0625 -> {"625", -2}. What std::to_chars finds, on every standard library.
struct shortest_digits {
  std::string digits;
  int exponent = 0;
};
shortest_digits shortest_form(double value);

// A decimal real as std::from_chars reads it ("-1.5", "2e3", ".5"; no sign "+", no spaces); false
// when the text is not one whole number.
bool parse_real(std::string_view text, double& value);

}  // namespace platform
