// The sharing backend of desktop builds, through SDL: https addresses open in the system's browser
// (any other kind is refused). A desktop has no share sheet, so a share copies the text and link to
// the clipboard, writes them to the log and opens the picture's folder.
#pragma once

#include "platform/sharing.h"

namespace platform {

class log_sink;

class sdl_sharing final : public sharing {
 public:
  explicit sdl_sharing(log_sink& log) : log_(log) {}
  void share_picture(const std::filesystem::path& picture, std::string_view text,
                     std::string_view link) override;
  void open_address(std::string_view address) override;

 private:
  log_sink& log_;
};

}  // namespace platform
