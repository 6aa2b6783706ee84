// Number-to-text forms the game shows and logs. The shortest round-trip form of a real is found
// with printf and strtod rather than std::to_chars, which the web toolchain's library lacks; the
// rule for choosing plain or exponent form is std::to_chars's, so every platform prints the same.
#include "platform/core/format.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

// `digits` plus one in the last place; a carry out of the first digit raises `exponent`.
std::string next_up(const std::string& digits, int& exponent) {
  std::string up = digits;
  std::size_t i = up.size();
  while (i > 0 && up[i - 1] == '9') up[--i] = '0';
  if (i > 0) {
    ++up[i - 1];
  } else {
    up.insert(up.begin(), '1');
    up.pop_back();
    ++exponent;
  }
  return up;
}

// The shortest digits that read back through `read`, at most `max_digits` of them. The nearest
// decimal of each length is tried first; at a power of two the gap below is half the gap above,
// so there the next decimal up may read back when the nearest does not.
template <class Real, class Read>
shortest_digits shortest_of(Real value, int max_digits, Read read) {
  char buf[48];
  const auto text_of = [](const std::string& digits, int exponent) {
    std::string t = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    return t;
  };
  for (int precision = 1;; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
    shortest_digits out;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
      if (*p != '.') out.digits += *p;
    }
    out.exponent = std::atoi(p + 1);
    bool found = precision >= max_digits || read(buf) == value;
    if (!found && read(buf) < value) {
      int exponent = out.exponent;
      std::string up = next_up(out.digits, exponent);
      if (read(text_of(up, exponent).c_str()) == value) {
        out.digits = std::move(up);
        out.exponent = exponent;
        found = true;
      }
    }
    if (!found) continue;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
  }
}

// std::to_chars's plain form: the shorter of fixed and exponent notation, fixed on a tie. A whole
// number in fixed notation shows its exact digits (36028797018963968, not ...970), as it does.
std::string plain_text(double value, const shortest_digits& s) {
  const bool negative = value < 0;
  const int n = static_cast<int>(s.digits.size());
  const int e = s.exponent;
  std::string fixed;
  if (e >= n - 1) {
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(value));
    fixed = buf;
  } else if (e >= 0) {
    fixed = s.digits.substr(0, static_cast<std::size_t>(e) + 1) + "." +
            s.digits.substr(static_cast<std::size_t>(e) + 1);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + s.digits;
  }
  std::string sci = s.digits.substr(0, 1);
  if (n > 1) sci += "." + s.digits.substr(1);
  const int magnitude = e < 0 ? -e : e;
  sci += e < 0 ? "e-" : "e+";
  if (magnitude < 10) sci += '0';
  sci += std::to_string(magnitude);
  return (negative ? "-" : "") + (fixed.size() <= sci.size() ? fixed : sci);
}

std::string special_text(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value > 0 ? "inf" : "-inf";
}

}  // namespace

shortest_digits shortest_form(double value) {
  return shortest_of(std::fabs(value), 17,
                     [](const char* text) { return std::strtod(text, nullptr); });
}

std::string format_decimal(std::int64_t value) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

std::string format_percent(double rate) {
  if (std::isnan(rate)) return "NaN";
  if (std::isinf(rate)) return rate > 0 ? "Infinity" : "-Infinity";
  if (rate == 0) return "0%";
  // Rounds the shortest decimal form of the rate, not its binary value, so that 0.145 (stored as
  // 0.14499999...) gives "15%" as written and 29/200 gives the exact rational's "15%".
  const shortest_digits form = shortest_form(rate);
  const std::string& digits = form.digits;

  // The value is 0.d1d2d3... x 10^(exponent + 1); times 100 puts `whole` digits before the point.
  const long whole = static_cast<long>(form.exponent) + 1 + 2;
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
  if (!std::isfinite(value)) return special_text(value);
  return plain_text(value, shortest_form(value));
}

std::string format_single(float value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return special_text(value);
  return plain_text(value, shortest_of(std::fabs(value), 9, [](const char* text) {
                      return std::strtof(text, nullptr);
                    }));
}

bool parse_real(std::string_view text, double& value) {
  // strtod reads more than from_chars does (spaces, "+", hexadecimal): check the shape first.
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const std::string_view rest = text.substr(i);
  const auto is_word = [&](std::string_view w) {
    if (rest.size() != w.size()) return false;
    for (std::size_t k = 0; k < w.size(); ++k) {
      const char c = rest[k];
      if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != w[k]) return false;
    }
    return true;
  };
  if (!(is_word("inf") || is_word("infinity") || is_word("nan"))) {
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
      ++i;
      mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (digits() == 0) return false;
    }
    if (i != text.size()) return false;
  }
  const std::string copy(text);
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  // from_chars also refuses what overflows or underflows to zero (but reads a subnormal).
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
  value = v;
  return true;
}

}  // namespace platform
