// The game's diagnostic log: plain text lines to stderr and to a file in the data folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class log_sink {
 public:
  log_sink() = default;
  ~log_sink();
  log_sink(const log_sink&) = delete;
  log_sink& operator=(const log_sink&) = delete;

  // Appends lines to this file from now on (created if missing). Failure is reported on stderr
  // once.
  void open_file(const std::filesystem::path& path);
  void set_echo_to_stderr(bool echo) { echo_ = echo; }

  // One line, exactly as given (no level, no prefix).
  void write(std::string_view line);

  // Lines written since the previous call, oldest first.
  std::vector<std::string> take_recent();

 private:
  std::FILE* file_ = nullptr;
  bool echo_ = true;
  bool file_failed_ = false;
  std::vector<std::string> recent_;
};

}  // namespace platform
