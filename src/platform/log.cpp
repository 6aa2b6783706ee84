// The game's diagnostic log: each line goes to stderr, to the log file and to the recent list.
#include "platform/log.h"

namespace platform {

namespace {
// A run where nobody drains the recent list must not grow without end: past this many lines the
// older half is dropped.
constexpr std::size_t max_recent_lines = 10'000;
}  // namespace

log_sink::~log_sink() {
  if (file_) std::fclose(file_);
}

void log_sink::open_file(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    if (!file_failed_) {
      std::fprintf(stderr, "log: cannot open log file \"%s\"; logging to stderr only\n",
                   path.c_str());
      file_failed_ = true;
    }
    return;
  }
  if (file_) std::fclose(file_);
  file_ = f;
}

void log_sink::write(std::string_view line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line so that a crash keeps everything logged up to it.
    std::fflush(file_);
  }
  if (recent_.size() >= max_recent_lines) {
    recent_.erase(recent_.begin(), recent_.begin() + max_recent_lines / 2);
  }
  recent_.emplace_back(line);
}

std::vector<std::string> log_sink::take_recent() {
  std::vector<std::string> lines;
  lines.swap(recent_);
  return lines;
}

}  // namespace platform
