// UTC instants, their arithmetic, the stored 64-bit text form, and the injectable UTC clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class log_sink;

// Ticks of 100 ns since 0001-01-01 00:00:00 UTC.
struct utc_time {
  std::int64_t ticks = 0;
  friend auto operator<=>(utc_time, utc_time) = default;
};

constexpr std::int64_t ticks_per_second = 10'000'000;

utc_time make_utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// "YYYY-MM-DDTHH:MM:SSZ"; nullopt when malformed.
std::optional<utc_time> parse_iso8601(std::string_view text);
std::string to_iso8601(utc_time t);

double seconds_between(utc_time from, utc_time to);  // to - from
utc_time add_seconds(utc_time t, double seconds);

// Stored form: decimal text of the ticks with bit 62 set (the UTC marker).
std::string encode_timestamp(utc_time t);

enum class timestamp_text { valid, empty, unreadable };
struct decoded_timestamp {
  timestamp_text kind = timestamp_text::empty;
  utc_time time;  // meaningful only when kind == valid
};
// Takes the low 62 bits of a decimal signed 64-bit integer. Text that is not such a number is
// reported as unreadable (and logged with the text when a log is given); callers treat it as empty.
decoded_timestamp decode_timestamp(std::string_view text, log_sink* log = nullptr);

class utc_clock {
 public:
  virtual ~utc_clock() = default;
  virtual utc_time now() const = 0;
};

class system_utc_clock final : public utc_clock {
 public:
  utc_time now() const override;
};

// A clock that only moves when told: headless runs and tests.
class manual_utc_clock final : public utc_clock {
 public:
  explicit manual_utc_clock(utc_time start = make_utc(2020, 1, 1)) : now_(start) {}
  utc_time now() const override { return now_; }
  void set(utc_time t) { now_ = t; }
  void advance(double seconds) { now_ = add_seconds(now_, seconds); }

 private:
  utc_time now_;
};

}  // namespace platform
