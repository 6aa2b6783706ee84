// The game's diagnostic log: each line goes to the log file in one write, to stderr when asked or
// when it is a problem, and to the recent list.
#include "platform/core/log.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/datetime.h"

namespace platform {

namespace {
// A run where nobody drains the recent list must not grow without end: past this many lines the
// older half is dropped.
constexpr std::size_t max_recent_lines = 10'000;
}  // namespace

bool verbose_from_environment() {
  const char* v = std::getenv("OTTERGLADE_VERBOSE");
  return v && *v && std::string_view(v) != "0";
}

log_sink::~log_sink() {
  if (file_) std::fclose(file_);
}

void log_sink::open_file(const std::filesystem::path& path, std::uintmax_t rotate_at_bytes) {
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
  path_ = path;
  rotate_at_ = rotate_at_bytes;
  std::error_code ec;
  file_bytes_ = std::filesystem::file_size(path, ec);
  if (ec) file_bytes_ = 0;
  if (rotate_at_ && file_bytes_ >= rotate_at_) rotate();
}

void log_sink::rotate() {
  std::fclose(file_);
  file_ = nullptr;
  std::filesystem::path old = path_;
  old += ".1";
  std::error_code ec;
  std::filesystem::rename(path_, old, ec);
  file_ = std::fopen(path_.c_str(), ec ? "ab" : "wb");
  file_bytes_ = 0;
  if (!file_) std::fprintf(stderr, "log: cannot reopen log file \"%s\"\n", path_.c_str());
}

void log_sink::write(std::string_view line) {
  put(line, echo_ == echo::everything);
}

void log_sink::problem(std::string_view line) {
  put(line, echo_ != echo::nothing);
}

void log_sink::put(std::string_view line, bool echo) {
  buffer_.assign(line);
  buffer_ += '\n';
  if (echo) std::fwrite(buffer_.data(), 1, buffer_.size(), stderr);
  if (file_) put_in_file(line);
  if (recent_.size() >= max_recent_lines) {
    recent_.erase(recent_.begin(), recent_.begin() + max_recent_lines / 2);
  }
  recent_.emplace_back(line);
}

void log_sink::put_in_file(std::string_view line) {
  const system_utc_clock system_clock;
  buffer_ = to_iso8601((clock_ ? *clock_ : static_cast<const utc_clock&>(system_clock)).now());
  buffer_ += ' ';
  // One line must not fill the file by itself (a settings line of a gigabyte would make a log of a
  // gigabyte): past a quarter of the bound it is cut, and says how much was left out.
  const std::size_t most = rotate_at_ ? static_cast<std::size_t>(rotate_at_ / 4) : line.size();
  if (line.size() > most) {
    buffer_.append(line.substr(0, most));
    buffer_ += "... (" + std::to_string(line.size() - most) + " more bytes not logged)";
  } else {
    buffer_.append(line);
  }
  buffer_ += '\n';
  // Rotating first keeps the file within its bound whatever the line.
  if (rotate_at_ && file_bytes_ > 0 && file_bytes_ + buffer_.size() > rotate_at_) rotate();
  if (!file_) return;
  // One write per line, flushed, so that a crash keeps everything logged up to it.
  std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  std::fflush(file_);
  file_bytes_ += buffer_.size();
  if (rotate_at_ && file_bytes_ >= rotate_at_) rotate();
}

std::vector<std::string> log_sink::take_recent() {
  std::vector<std::string> lines;
  lines.swap(recent_);
  return lines;
}

}  // namespace platform
