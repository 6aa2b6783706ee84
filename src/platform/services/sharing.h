// The ways out of the game: the device's share sheet (a picture with a text and a link) and its
// web browser. The desktop backend lives in sharing_sdl.h; the recording backend here serves tests
// and headless runs.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service_events.h"

namespace platform {

class sharing : public service_backend {
 public:
  // Opens the share sheet with the picture file, the text and the link.
  virtual void share_picture(const std::filesystem::path& picture, std::string_view text,
                             std::string_view link) = 0;
  // Opens the address in the device's web browser. False when no browser could be asked: the
  // address is then on the clipboard, for the player to paste where they like.
  virtual bool open_address(std::string_view address) = 0;

  // A share sheet the layer draws over the game, for backends that bring their own (a desktop has
  // none from its system). Frame thread only.
  // The sheet's own words in the player's language, given by the game before it shares.
  struct sheet_words {
    std::string title = "Share", copy = "Copy", open_folder = "Open folder", close = "Close";
  };
  struct sheet {
    bool open = false;
    std::filesystem::path picture;
    std::string text, link;
    sheet_words words;
  };
  virtual sheet open_sheet() const { return {}; }
  void set_sheet_words(sheet_words words) { words_ = std::move(words); }
  const sheet_words& words() const { return words_; }
  enum class sheet_action { copy, open_folder, close };
  virtual void act_on_sheet(sheet_action action) { (void)action; }

  // Progress the player carries to another device: a file they keep, or a code as text.
  // Shows where `file` went (a desktop opens its folder; a page downloads it).
  virtual void offer_file(const std::filesystem::path& file) { (void)file; }
  virtual void copy_text(std::string_view text) { (void)text; }
  // The text the player pasted, if there is one to take.
  virtual std::optional<std::string> paste_text() { return std::nullopt; }
  // True where the device has a file chooser of its own (a page); its file arrives later through
  // take_chosen_file. Elsewhere the game looks in its data folder and takes dropped files.
  virtual bool chooses_files() const { return false; }
  virtual void choose_file() {}
  // Any thread: a file the player chose or dropped on the window.
  void deliver_chosen_file(std::string bytes);
  std::optional<std::string> take_chosen_file();

  // Asks for the screen, as drawn, to be written to `png`. As on a device, the file appears some
  // time later: the host writes it after it has drawn the next frame. A newer request replaces one
  // not yet served.
  void capture_screen(std::filesystem::path png);
  // The host, after drawing: the capture to write now, if one was asked for.
  std::optional<std::filesystem::path> take_capture_request();

 private:
  sheet_words words_;
  std::mutex capture_mutex_;
  std::optional<std::filesystem::path> capture_;
  std::optional<std::string> chosen_;
};

// `text` made safe as one value of a web address's query: every byte but the letters, digits and
// "-._~" becomes %XX (UTF-8 bytes one by one), so " #カワウソ" gives "%20%23%E3%82%AB...".
std::string escape_query_value(std::string_view text);

// Shares nothing and remembers what it was asked: "share PICTURE | TEXT | LINK", "open ADDRESS",
// "offer FILE", "copy N characters", "paste".
class recording_sharing final : public sharing {
 public:
  void share_picture(const std::filesystem::path& picture, std::string_view text,
                     std::string_view link) override;
  bool open_address(std::string_view address) override;
  void offer_file(const std::filesystem::path& file) override;
  void copy_text(std::string_view text) override;
  std::optional<std::string> paste_text() override;

  std::vector<std::string> history;
  // What a paste gives; the copy puts its text here, as a clipboard would.
  std::optional<std::string> clipboard;
  // False: a device with no browser to open, whose addresses go on the clipboard instead.
  bool has_browser = true;
};

}  // namespace platform
