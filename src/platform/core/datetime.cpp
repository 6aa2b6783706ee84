// UTC instants on the proleptic Gregorian calendar, counted in 100 ns ticks from 0001-01-01.
#include "platform/core/datetime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr std::int64_t ticks_per_day = 86'400 * ticks_per_second;
// Bit 62 marks UTC and the 62 bits below it hold the ticks, enough for roughly 14,600 years from
// year 1.
constexpr std::int64_t utc_marker = std::int64_t{1} << 62;
constexpr std::int64_t tick_mask = utc_marker - 1;

// Days from 0001-01-01 to the given civil date (Hinnant's algorithm, shifted from 1970 to year 1).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the very end of the shifted year.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before each month: 0, 31, 61 and so
  // on. For 0001-01-01 the shifted month is 10, so doy is 306, and the final - 306 brings the
  // result to 0.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 306;  // 0000-03-01 is day -306 counted from 0001-01-01
}

struct civil_date {
  std::int64_t year;
  int month, day;
};

// The inverse of days_from_civil, through the same years that begin in March.
civil_date civil_from_days(std::int64_t z) {
  z += 306;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t doe = z - era * 146'097;
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999, which still gives year 399 and not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

bool is_leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; parse_iso8601 tests it first.
int days_in_month(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

// Reads exactly `width` ASCII digits.
bool read_digits(std::string_view text, std::size_t at, std::size_t width, int& out) {
  out = 0;
  // There is no bounds check: the caller must know that the text reaches at + width.
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// Rounds down where plain division rounds toward zero. Tick -1 thus falls on day -1, with a time
// of day that is not negative.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// Fields are not range-checked. The hour and minute are widened before multiplying to keep the sum
// in 64 bits.
utc_time make_utc(int year, int month, int day, int hour, int minute, int second) {
  return {days_from_civil(year, month, day) * ticks_per_day +
          (std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second) * ticks_per_second};
}

std::optional<utc_time> parse_iso8601(std::string_view text) {
  // 0123456789012345678 9
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  int y, mo, d, h, mi, s;
  if (!read_digits(text, 0, 4, y) || !read_digits(text, 5, 2, mo) || !read_digits(text, 8, 2, d) ||
      !read_digits(text, 11, 2, h) || !read_digits(text, 14, 2, mi) ||
      !read_digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) || h > 23 || mi > 59 ||
      s > 59) {
    return std::nullopt;
  }
  return make_utc(y, mo, d, h, mi, s);
}

// Fractions of a second are dropped. A year above 9999 prints with five digits, which
// parse_iso8601 does not accept.
std::string to_iso8601(utc_time t) {
  const std::int64_t days = floor_div(t.ticks, ticks_per_day);
  const std::int64_t secs = (t.ticks - days * ticks_per_day) / ticks_per_second;
  const civil_date c = civil_from_days(days);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(c.year),
                c.month, c.day, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                static_cast<int>(secs % 60));
  return buf;
}

double seconds_between(utc_time from, utc_time to) {
  // Whole seconds and the remainder apart, so large spans keep their sub-second part.
  const std::int64_t diff = to.ticks - from.ticks;
  // Both parts carry the same sign: -15,000,000 ticks give -1 and -0.5, so -1.5.
  return static_cast<double>(diff / ticks_per_second) +
         static_cast<double>(diff % ticks_per_second) / ticks_per_second;
}

utc_time add_seconds(utc_time t, double seconds) {
  // NaN would fail both range tests below and reach the integer cast, which is undefined for it.
  if (!std::isfinite(seconds)) return t;
  // Saturates at the ends of the range the stored form can hold.
  const long double ticks = static_cast<long double>(t.ticks) +
                            std::round(static_cast<long double>(seconds) * ticks_per_second);
  if (ticks <= 0) return {0};
  if (ticks >= static_cast<long double>(tick_mask)) return {tick_mask};
  return {static_cast<std::int64_t>(ticks)};
}

std::string encode_timestamp(utc_time t) {
  // Clamping comes first so that setting bit 62 cannot alter the ticks; a negative number would
  // already have its high bits set.
  const std::int64_t ticks = t.ticks < 0 ? 0 : t.ticks > tick_mask ? tick_mask : t.ticks;
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, ticks | utc_marker);
  return std::string(buf, end);
}

decoded_timestamp decode_timestamp(std::string_view text, log_sink* log) {
  if (text.empty()) return {timestamp_text::empty, {}};
  std::int64_t raw = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), raw);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12x" is
  // unreadable, not 12.
  if (ec != std::errc() || end != text.data() + text.size()) {
    if (log) log->write("unreadable timestamp text: \"" + std::string(text) + "\"");
    return {timestamp_text::unreadable, {}};
  }
  return {timestamp_text::valid, {raw & tick_mask}};
}

utc_time system_utc_clock::now() const {
  using ticks_duration = std::chrono::duration<std::int64_t, std::ratio<1, ticks_per_second>>;
  static const std::int64_t unix_epoch = make_utc(1970, 1, 1).ticks;
  // The system clock counts from 1970, so the ticks from year 1 to 1970 are added below.
  const auto since_epoch =
      std::chrono::floor<ticks_duration>(std::chrono::system_clock::now().time_since_epoch());
  return {unix_epoch + since_epoch.count()};
}

}  // namespace platform
