// The game's diagnostic log: plain text lines to a file in the data folder (each after its UTC
// time), to the terminal and to the recent list.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class utc_clock;

class log_sink {
 public:
  log_sink() = default;
  ~log_sink();
  log_sink(const log_sink&) = delete;
  log_sink& operator=(const log_sink&) = delete;

  // Appends lines to this file from now on (created if missing). Once it grows past
  // `rotate_at_bytes` it is renamed to "<name>.1" (replacing the previous one) and started
  // afresh, so a long session keeps at most twice that; a line too long for a quarter of that is
  // cut in the file. Each file line starts with its UTC time ("2026-12-25T14:30:00Z "); the
  // terminal and the recent list get the line alone. Failure is reported on stderr once.
  void open_file(const std::filesystem::path& path, std::uintmax_t rotate_at_bytes = 1u << 20);
  // What reaches stderr: by default only problems; every line for a developer (--verbose); or
  // nothing, for tests that provoke problems on purpose.
  enum class echo { nothing, problems, everything };
  void set_echo(echo e) { echo_ = e; }
  // true: everything; false: nothing.
  void set_echo_to_stderr(bool all) { echo_ = all ? echo::everything : echo::nothing; }

  // One line, exactly as given (no level, no prefix).
  void write(std::string_view line);
  // A line about something that went wrong: like write, and echoed to stderr by default.
  void problem(std::string_view line);

  // The clock of the file lines' times; the system's when none is given.
  void set_clock(const utc_clock* clock) { clock_ = clock; }

  // Lines written since the previous call, oldest first.
  std::vector<std::string> take_recent();

 private:
  void put(std::string_view line, bool echo);
  void rotate();
  void put_in_file(std::string_view line);

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::uintmax_t rotate_at_ = 0, file_bytes_ = 0;
  echo echo_ = echo::problems;
  bool file_failed_ = false;
  const utc_clock* clock_ = nullptr;
  std::string buffer_;
  std::vector<std::string> recent_;
};

// True when the environment asks for every log line on the terminal (OTTERGLADE_VERBOSE set to
// anything but "" or "0").
bool verbose_from_environment();

}  // namespace platform
