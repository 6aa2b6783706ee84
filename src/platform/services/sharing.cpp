// Query escaping and the recording sharing backend.
#include "platform/services/sharing.h"

#include <utility>

namespace platform {

std::string escape_query_value(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

void sharing::capture_screen(std::filesystem::path png) {
  std::lock_guard lock(capture_mutex_);
  capture_ = std::move(png);
}

std::optional<std::filesystem::path> sharing::take_capture_request() {
  std::lock_guard lock(capture_mutex_);
  return std::exchange(capture_, std::nullopt);
}

void recording_sharing::share_picture(const std::filesystem::path& picture, std::string_view text,
                                      std::string_view link) {
  history.push_back("share " + picture.string() + " | " + std::string(text) + " | " +
                    std::string(link));
}

void recording_sharing::open_address(std::string_view address) {
  history.push_back("open " + std::string(address));
}

}  // namespace platform
