// The sharing backend of desktop builds, through SDL: https addresses open in the system's browser
// (any other kind is refused). A desktop has no share sheet of its own, so ours opens over the
// game (drawn by ad_view.h's service layer): the picture, the text and the link, with actions to
// copy the text and link to the clipboard and to open the picture's folder.
#pragma once

#include "platform/services/sharing.h"

namespace platform {

class log_sink;

class sdl_sharing final : public sharing {
 public:
  explicit sdl_sharing(log_sink& log) : log_(log) {}
  void share_picture(const std::filesystem::path& picture, std::string_view text,
                     std::string_view link) override;
  bool open_address(std::string_view address) override;
  sheet open_sheet() const override { return sheet_; }
  void act_on_sheet(sheet_action action) override;
  void offer_file(const std::filesystem::path& file) override;
  void copy_text(std::string_view text) override;
  std::optional<std::string> paste_text() override;

 private:
  log_sink& log_;
  sheet sheet_;
};

}  // namespace platform
