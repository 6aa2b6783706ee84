// Reading a script line's words and the numbers in them.
#include "scenario_words.h"

#include <cmath>
#include <string>

#include "platform/core/format.h"

namespace app {

// Splits a script line into trimmed words and finite numbers, working on views into the caller's
// text and throwing a script_error for a bad number or leftover words.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string_view next_word(std::string_view& rest) {
  rest = trim(rest);
  const auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  // With "  set  a 1" the word is "set" and `rest` becomes "a 1"; a blank line gives an empty word
  // and an empty `rest`.
  rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
  return word;
}

double parse_real(std::string_view text, const char* what) {
  double v = 0;
  if (!platform::parse_real(text, v))
    throw script_error(std::string("expected ") + what + ", got \"" + std::string(text) + "\"");
  if (!std::isfinite(v)) throw script_error(std::string(what) + " must be finite");
  return v;
}

void expect_end(std::string_view rest) {
  if (!rest.empty()) throw script_error("unexpected text \"" + std::string(rest) + "\"");
}

}  // namespace app
