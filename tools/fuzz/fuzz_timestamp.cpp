// Fuzz target: stored timestamp texts and ISO 8601 clock texts, as a damaged store or a script
// could give them. Whatever decodes must encode back to the same instant and print as a date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static log_sink log;
  log.set_echo_to_stderr(false);

  const decoded_timestamp d = decode_timestamp(text, &log);
  log.take_recent();
  if (d.kind == timestamp_text::valid) {
    // Only the low 62 bits count: any readable text is an instant the game can work with.
    if (d.time.ticks < 0 || d.time.ticks >= (std::int64_t{1} << 62)) std::abort();
    const decoded_timestamp again = decode_timestamp(encode_timestamp(d.time));
    if (again.kind != timestamp_text::valid || again.time != d.time) std::abort();
    const std::string printed = to_iso8601(d.time);
    if (printed.size() < 20) std::abort();
    // What the spawner and feed bar do with a stored instant.
    const utc_time now = make_utc(2026, 12, 23, 19, 0, 0);
    const double elapsed = seconds_between(d.time, now);
    const utc_time back = add_seconds(now, -elapsed);
    if (back.ticks < 0) std::abort();
    (void)add_seconds(d.time, 28'800);
  } else if (text.empty() != (d.kind == timestamp_text::empty)) {
    std::abort();
  }

  if (const auto t = parse_iso8601(text)) {
    if (to_iso8601(*t) != text) std::abort();  // the one accepted form prints back as itself
  }
  return 0;
}
