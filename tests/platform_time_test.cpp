// Calendar arithmetic, the stored timestamp form, number texts and the log.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "support/log_file.h"

namespace {

using namespace platform;

// ---- calendar ----

struct civil_case {
  // One instant in three forms: calendar fields, ticks and ISO text.
  int y, mo, d, h, mi, s;
  // Ticks of 100 ns counted from 0001-01-01T00:00:00Z. The last second of year 1 is 365 * 86,400 -
  // 1 = 31,535,999 s, which gives 315359990000000.
  std::int64_t ticks;
  const char* iso;
};

constexpr civil_case civil_cases[] = {
    {1, 1, 1, 0, 0, 0, 0, "0001-01-01T00:00:00Z"},
    {1, 12, 31, 23, 59, 59, 315359990000000, "0001-12-31T23:59:59Z"},
    {1900, 3, 1, 0, 0, 0, 599317056000000000, "1900-03-01T00:00:00Z"},
    {1970, 1, 1, 0, 0, 0, 621355968000000000, "1970-01-01T00:00:00Z"},
    {2000, 2, 29, 12, 34, 56, 630874244960000000, "2000-02-29T12:34:56Z"},
    {2020, 1, 1, 0, 0, 0, 637134336000000000, "2020-01-01T00:00:00Z"},
    {2024, 12, 31, 0, 0, 0, 638712000000000000, "2024-12-31T00:00:00Z"},
    {9999, 12, 31, 23, 59, 59, 3155378975990000000, "9999-12-31T23:59:59Z"},
};

// Each row is checked from fields to ticks, from ticks to text and from text back to ticks, so an
// error in one direction can't be hidden by a matching error in the other.
TEST(Calendar, CivilTimeTicksAndIsoTextAgree) {
  for (const auto& c : civil_cases) {
    SCOPED_TRACE(c.iso);
    const utc_time t = make_utc(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ticks, c.ticks);
    EXPECT_EQ(to_iso8601(t), c.iso);
    EXPECT_EQ(parse_iso8601(c.iso), t);
  }
}

// Walks day by day at 06:00 and sends each instant through text and back. The asserts stop at the
// first bad day, which also keeps an empty result from being dereferenced.
TEST(Calendar, EveryDayOfFourCenturiesRoundTrips) {
  // 1900..2299 covers a skipped leap century, a kept one (2000) and ordinary years.
  utc_time t = make_utc(1900, 1, 1, 6);
  int days = 0;
  for (; t < make_utc(2300, 1, 1); t = add_seconds(t, 86'400), ++days) {
    const auto back = parse_iso8601(to_iso8601(t));
    ASSERT_TRUE(back) << to_iso8601(t);
    ASSERT_EQ(*back, t);
  }
  // Of the 100 years divisible by 4 in this span, 1900, 2100 and 2200 are not leap years, which
  // leaves 97 leap days and 146,097 days in all.
  EXPECT_EQ(days, 400 * 365 + 97);
}

// Only the exact form with a capital T and Z, full-width fields and whole seconds may parse. The
// other texts have the right form but name a date or time that doesn't exist, such as 29 February
// 1900 or second 60.
TEST(Calendar, IsoParseRejectsMalformedText) {
  for (const char* text : {"",
                           "2020-01-01",
                           "2020-01-01T00:00:00",
                           "2020-01-01 00:00:00Z",
                           "2020-01-01T00:00:00+00:00",
                           "2020-1-01T00:00:00Z",
                           "2020-01-01T00:00:00.5Z",
                           "2020-13-01T00:00:00Z",
                           "2020-00-10T00:00:00Z",
                           "2020-02-30T00:00:00Z",
                           "2019-02-29T00:00:00Z",
                           "1900-02-29T00:00:00Z",
                           "2020-04-31T00:00:00Z",
                           "2020-01-01T24:00:00Z",
                           "2020-01-01T00:60:00Z",
                           "2020-01-01T00:00:60Z",
                           "0000-01-01T00:00:00Z",
                           "2020-01-0xT00:00:00Z",
                           " 2020-01-01T00:00:00Z",
                           "2020-01-01t00:00:00z"}) {
    EXPECT_FALSE(parse_iso8601(text)) << '"' << text << '"';
  }
  // A year divisible by 400 is a leap year, so the rule that rejects 1900 must still let 2000
  // through.
  EXPECT_TRUE(parse_iso8601("2000-02-29T00:00:00Z"));
}

TEST(Calendar, SecondsBetweenAndAddSeconds) {
  const utc_time t0 = make_utc(2020, 1, 1);
  EXPECT_EQ(seconds_between(t0, make_utc(2020, 1, 1, 0, 2, 30)), 150.0);
  EXPECT_EQ(seconds_between(make_utc(2020, 1, 1, 0, 2, 30), t0), -150.0);
  EXPECT_EQ(seconds_between(t0, make_utc(2021, 1, 1)), 366.0 * 86'400);  // 2020 is leap
  EXPECT_EQ(seconds_between(t0, utc_time{t0.ticks + 1}), 1e-7);
  // Far spans keep the sub-second part.
  EXPECT_EQ(seconds_between(utc_time{0}, utc_time{make_utc(9000, 1, 1).ticks + 5'000'000}),
            static_cast<double>(make_utc(9000, 1, 1).ticks / ticks_per_second) + 0.5);

  EXPECT_EQ(add_seconds(t0, 150), make_utc(2020, 1, 1, 0, 2, 30));
  EXPECT_EQ(add_seconds(t0, -1), make_utc(2019, 12, 31, 23, 59, 59));
  EXPECT_EQ(add_seconds(t0, 0.5).ticks, t0.ticks + 5'000'000);
  // The same step from 28 February lands on the 29th in 2020 but on 1 March in 2019.
  EXPECT_EQ(add_seconds(make_utc(2020, 2, 28, 12), 86'400), make_utc(2020, 2, 29, 12));
  EXPECT_EQ(add_seconds(make_utc(2019, 2, 28, 12), 86'400), make_utc(2019, 3, 1, 12));
  EXPECT_EQ(add_seconds(make_utc(2020, 1, 1, 0, 0, 7), 28'800), make_utc(2020, 1, 1, 8, 0, 7));
}

TEST(Clock, SystemClockAgreesWithTheUnixClock) {
  const double unix_now = static_cast<double>(std::time(nullptr));
  const double ours = seconds_between(make_utc(1970, 1, 1), system_utc_clock().now());
  // The Unix time is cut to whole seconds and the two clocks are read one after the other, so a
  // small gap is normal.
  EXPECT_NEAR(ours, unix_now, 2.0);
}

// Starts at 2020-01-01 without being set, and reading it doesn't move it.
TEST(Clock, ManualClockMovesOnlyWhenTold) {
  manual_utc_clock clock;
  EXPECT_EQ(clock.now(), make_utc(2020, 1, 1));
  clock.advance(90);
  EXPECT_EQ(clock.now(), make_utc(2020, 1, 1, 0, 1, 30));
  clock.set(make_utc(2031, 5, 6));
  EXPECT_EQ(clock.now(), make_utc(2031, 5, 6));
}

// ---- stored timestamp form ----

TEST(Timestamp, EncodesWithTheUtcMarker) {
  // The marker is bit 62, worth 4611686018427387904. Added to the 637134336000000000 ticks of this
  // date it gives the text expected here, and tick 0 encodes as the marker alone.
  EXPECT_EQ(encode_timestamp(make_utc(2020, 1, 1)), "5248820354427387904");
  EXPECT_EQ(encode_timestamp(utc_time{0}), "4611686018427387904");
}

TEST(Timestamp, DecodesValidEmptyAndUnreadableText) {
  struct row {
    const char* text;
    timestamp_text kind;
    // Compared only when the kind is valid.
    std::int64_t ticks;
  };
  // Decoding keeps the low 62 bits of a signed 64-bit number, so -1 and 9223372036854775807 both
  // become 2^62 - 1. One more than the latter no longer fits in 64 signed bits and is unreadable.
  // Spaces, a plus sign or trailing characters also make a text unreadable, since the whole of it
  // must be the number.
  const row rows[] = {
      {"5248820354427387904", timestamp_text::valid, 637134336000000000},
      {"637134336000000000", timestamp_text::valid, 637134336000000000},  // no marker
      {"0", timestamp_text::valid, 0},
      {"-1", timestamp_text::valid, (std::int64_t{1} << 62) - 1},  // low 62 bits of the pattern
      {"9223372036854775807", timestamp_text::valid, (std::int64_t{1} << 62) - 1},
      {"", timestamp_text::empty, 0},
      {"abc", timestamp_text::unreadable, 0},
      {"12x", timestamp_text::unreadable, 0},
      {"99999999999999999999", timestamp_text::unreadable, 0},
      {"9223372036854775808", timestamp_text::unreadable, 0},
      {" 5", timestamp_text::unreadable, 0},
      {"5 ", timestamp_text::unreadable, 0},
      {"+5", timestamp_text::unreadable, 0},
      {"-", timestamp_text::unreadable, 0},
      {"1.5", timestamp_text::unreadable, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string("text \"") + r.text + "\"");
    log_sink log;
    log.set_echo_to_stderr(false);
    const decoded_timestamp d = decode_timestamp(r.text, &log);
    EXPECT_EQ(d.kind, r.kind);
    const auto lines = log.take_recent();
    if (r.kind == timestamp_text::valid) {
      EXPECT_EQ(d.time.ticks, r.ticks);
    }
    // Only unreadable text is logged, as one line quoting it exactly. Empty text is a kind of its
    // own and stays silent.
    if (r.kind == timestamp_text::unreadable) {
      EXPECT_EQ(lines, std::vector<std::string>{"unreadable timestamp text: \"" +
                                                std::string(r.text) + "\""});
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
  EXPECT_EQ(decode_timestamp("abc").kind, timestamp_text::unreadable);  // no log given
}

// The largest instant is 2^62 - 1, because the bits above hold the marker. The end of year 9999,
// at 3155378975990000000 ticks, fits below that.
TEST(Timestamp, RoundTripsEveryEncodableInstant) {
  for (const utc_time t :
       {utc_time{0}, utc_time{1}, make_utc(2020, 1, 1), make_utc(2025, 7, 14, 3, 4, 5),
        utc_time{make_utc(2030, 1, 1).ticks + 7}, make_utc(9999, 12, 31, 23, 59, 59),
        utc_time{(std::int64_t{1} << 62) - 1}}) {
    const decoded_timestamp d = decode_timestamp(encode_timestamp(t));
    EXPECT_EQ(d.kind, timestamp_text::valid);
    EXPECT_EQ(d.time, t) << encode_timestamp(t);
  }
}

// ---- number texts ----

TEST(Format, Decimal) {
  EXPECT_EQ(format_decimal(0), "0");
  EXPECT_EQ(format_decimal(123), "123");
  EXPECT_EQ(format_decimal(-5), "-5");
  EXPECT_EQ(format_decimal(99999), "99999");
  EXPECT_EQ(format_decimal(INT64_MAX), "9223372036854775807");
  // The smallest value has no positive counterpart in 64 bits, so its digits can't come from
  // simply negating it.
  EXPECT_EQ(format_decimal(INT64_MIN), "-9223372036854775808");
}

// Halves are judged on the decimal value as written. The double nearest 0.145 lies slightly below
// it, yet the text must be 15%. Negative halves move away from zero too, so -0.125 gives -13%,
// while -0.004 rounds to 0% with no minus sign.
TEST(Format, PercentRoundsHalfAwayFromZero) {
  const std::pair<double, const char*> cases[] = {
      {0, "0%"},          {1, "100%"},         {0.125, "13%"},   {0.005, "1%"},
      {0.0049, "0%"},     {0.004, "0%"},       {0.0625, "6%"},   {0.3125, "31%"},
      {0.145, "15%"},     {29.0 / 200, "15%"}, {0.285, "29%"},   {0.995, "100%"},
      {0.9949, "99%"},    {0.5, "50%"},        {1.5, "150%"},    {12.345, "1235%"},
      {1e-12, "0%"},      {-0.125, "-13%"},    {-0.004, "0%"},   {0.999999, "100%"},
      {47.0 / 64, "73%"}, {5.0 / 16, "31%"},   {1e3, "100000%"}, {9.995, "1000%"},
  };
  for (const auto& [rate, text] : cases) EXPECT_EQ(format_percent(rate), text) << rate;
}

// Negative zero loses its sign, and very large values switch to an exponent.
TEST(Format, RealIsTheShortestRoundTripText) {
  const std::pair<double, const char*> cases[] = {
      {0.0625, "0.0625"}, {1, "1"},        {0, "0"},
      {-0.0, "0"},        {0.1, "0.1"},    {-2.25, "-2.25"},
      {150, "150"},       {1e21, "1e+21"}, {1.0 / 3, "0.3333333333333333"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format_real(value), text) << value;
  // Reading the text back must give the identical double. 0.1 + 0.2 needs all 17 digits for that,
  // since 0.3 is a different double.
  for (double v : {0.1 + 0.2, 1e-300, 6.02214076e23, -123.456, 1.0 / 7}) {
    const std::string text = format_real(v);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, v) << text;
  }
}

// ---- log ----

class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X characters in place, so this must be a writable array and not a
    // pointer to a literal. Each test gets a folder of its own.
    char pattern[] = "/tmp/og-log-test-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string contents(const std::filesystem::path& p) {
    return testing_support::log_text_without_times(p);
  }
  std::filesystem::path dir_;
};

TEST_F(LogFile, LinesReachFileStderrAndRecentExactly) {
  const auto path = dir_ / "game.log";
  const std::vector<std::string> lines = {"カワウソ出現レベル3", "図鑑開いた！",
                                          "HandleRewardBasedVideoLoaded event received", ""};
  log_sink log;
  log.set_echo_to_stderr(true);  // a developer's --verbose; by default only problems are echoed
  log.open_file(path);
  ::testing::internal::CaptureStderr();
  for (const auto& l : lines) log.write(l);
  // Ends the capture, so the checks below run with stderr back to normal.
  const std::string err = ::testing::internal::GetCapturedStderr();

  // The fourth line is empty and still gets its newline, hence the two at the end.
  const std::string expected =
      "カワウソ出現レベル3\n図鑑開いた！\n"
      "HandleRewardBasedVideoLoaded event received\n\n";
  EXPECT_EQ(err, expected);
  // Read while the sink is still open: each line is on disk as soon as it is written.
  EXPECT_EQ(contents(path), expected);
  EXPECT_EQ(log.take_recent(), lines);
  // Taking the recent lines also empties the list.
  EXPECT_TRUE(log.take_recent().empty());

  log.set_echo_to_stderr(false);
  ::testing::internal::CaptureStderr();
  log.write("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Turning the echo off silences stderr only; the line is still kept among the recent ones.
  EXPECT_EQ(log.take_recent(), std::vector<std::string>{"quiet"});
}

TEST_F(LogFile, ReopeningAppends) {
  const auto path = dir_ / "game.log";
  {
    // The inner scope destroys the first sink before the second opens the same file, as two runs
    // in a row would.
    log_sink log;
    log.set_echo_to_stderr(false);
    log.open_file(path);
    log.write("first run");
  }
  log_sink log;
  log.set_echo_to_stderr(false);
  log.open_file(path);
  log.write("second run");
  EXPECT_EQ(contents(path), "first run\nsecond run\n");
}

TEST_F(LogFile, UnopenableFileIsReportedOnceAndLoggingGoesOn) {
  log_sink log;
  log.set_echo_to_stderr(false);
  ::testing::internal::CaptureStderr();
  // The parent folder doesn't exist, so the file can't be created. The echo is off, yet the
  // problem must still reach stderr.
  log.open_file(dir_ / "missing" / "game.log");
  log.open_file(dir_ / "missing" / "game.log");
  log.write("still here");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("missing/game.log"), std::string::npos) << err;
  // The first and last match are at the same place only if the name appears once, although the
  // open was tried twice.
  EXPECT_EQ(err.find("game.log"), err.rfind("game.log")) << "reported twice: " << err;
  // The failure report itself doesn't join the recent lines.
  EXPECT_EQ(log.take_recent(), std::vector<std::string>{"still here"});
}

}  // namespace
