// The SDL sharing backend.
#include "platform/sharing_sdl.h"

#include <SDL.h>

#include "platform/log.h"

namespace platform {

void sdl_sharing::share_picture(const std::filesystem::path& picture, std::string_view text,
                                std::string_view link) {
  log_.write("share: " + std::string(text) + " " + std::string(link));
  open_address("file://" + std::filesystem::absolute(picture).string());
}

void sdl_sharing::open_address(std::string_view address) {
  const std::string url(address);
  if (SDL_OpenURL(url.c_str()) != 0) log_.write("cannot open \"" + url + "\": " + SDL_GetError());
}

}  // namespace platform
