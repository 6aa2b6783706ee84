// Reading a script line: its words one at a time and the numbers in them, a bad one a script_error.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "scenario_runner.h"

namespace app {

using script_error = scenario_runner::script_error;

std::string_view trim(std::string_view s);

// Splits off the first word; `rest` keeps what follows it (trimmed).
std::string_view next_word(std::string_view& rest);

template <class T>
T parse_number(std::string_view text, const char* what) {
  T value{};
  const auto* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || p != end)
    throw script_error(std::string("expected ") + what + ", got \"" + std::string(text) + "\"");
  return value;
}

double parse_real(std::string_view text, const char* what);

void expect_end(std::string_view rest);

// The words after a command's name, read one at a time.
struct arguments {
  std::string_view rest;
  std::string_view word() { return next_word(rest); }
  double real(const char* what) { return parse_real(word(), what); }
  void end() const { expect_end(rest); }
};

}  // namespace app
