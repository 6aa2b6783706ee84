// The sharing backend of desktop builds, through SDL: addresses open in the system's browser. A
// desktop has no share sheet, so a share opens the picture in the system's viewer and writes the
// text and link to the log, where the player can copy them.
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
