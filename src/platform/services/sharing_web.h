// The sharing backend of the page: the browser's own share sheet (the Web Share API, on phones)
// with the picture, text and link; where it has none, the picture is downloaded and the text and
// link copied to the clipboard. https addresses open in a new tab; any other kind is refused.
#pragma once

#include "platform/services/sharing.h"

namespace platform {

class log_sink;

class web_sharing final : public sharing {
 public:
  explicit web_sharing(log_sink& log);
  ~web_sharing() override;
  void share_picture(const std::filesystem::path& picture, std::string_view text,
                     std::string_view link) override;
  bool open_address(std::string_view address) override;
  // Progress files are downloads and come back through the browser's file chooser; a code is
  // copied to the clipboard and pasted into the browser's own prompt.
  void offer_file(const std::filesystem::path& file) override;
  void copy_text(std::string_view text) override;
  std::optional<std::string> paste_text() override;
  bool chooses_files() const override { return true; }
  void choose_file() override;

 private:
  log_sink& log_;
};

}  // namespace platform
