// Number-to-text forms the game shows and logs.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// "123", "-5".
std::string format_decimal(std::int64_t value);
// Whole percentage: rate x 100 rounded half away from zero, then "%": 0.125 -> "13%".
std::string format_percent(double rate);
// Shortest text that reads back as the same value: 0.0625 -> "0.0625", 1.0 -> "1", 0.0 -> "0".
std::string format_real(double value);

}  // namespace platform
