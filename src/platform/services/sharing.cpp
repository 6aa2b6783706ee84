// Query escaping and the recording sharing backend.
#include "platform/services/sharing.h"

#include <utility>

namespace platform {

// Escapes text for a query, holds one pending screen capture and one chosen file, and records
// sharing requests. Each pending item is a single slot: a new value replaces the old, and taking
// it empties the slot, both under the same mutex. In recording_sharing, open_address, copy_text
// and paste_text work on one shared clipboard.
std::string escape_query_value(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, because a negative char would give a negative index into hex for bytes above 127.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first: '&' is 0x26 and becomes "%26".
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
  // Reads and clears under one lock, so each request is handed out once; nullopt means none is
  // waiting.
  return std::exchange(capture_, std::nullopt);
}

void sharing::deliver_chosen_file(std::string bytes) {
  std::lock_guard lock(capture_mutex_);
  chosen_ = std::move(bytes);
}

std::optional<std::string> sharing::take_chosen_file() {
  std::lock_guard lock(capture_mutex_);
  return std::exchange(chosen_, std::nullopt);
}

void recording_sharing::share_picture(const std::filesystem::path& picture, std::string_view text,
                                      std::string_view link) {
  history.push_back("share " + picture.string() + " | " + std::string(text) + " | " +
                    std::string(link));
}

bool recording_sharing::open_address(std::string_view address) {
  history.push_back("open " + std::string(address));
  // With a browser, the clipboard keeps what it held.
  if (!has_browser) clipboard = std::string(address);
  return has_browser;
}

void recording_sharing::offer_file(const std::filesystem::path& file) {
  history.push_back("offer " + file.string());
}

void recording_sharing::copy_text(std::string_view text) {
  history.push_back("copy " + std::to_string(text.size()) + " characters");
  clipboard = std::string(text);
}

std::optional<std::string> recording_sharing::paste_text() {
  history.push_back("paste");
  // Returns a copy, so pasting again gives the same text; nullopt until something has been put
  // there.
  return clipboard;
}

}  // namespace platform
