// The SDL sharing backend.
#include "platform/sharing_sdl.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/settings.h"

namespace platform {

void sdl_sharing::share_picture(const std::filesystem::path& picture, std::string_view text,
                                std::string_view link) {
  // A desktop has no share sheet: the text and link go to the clipboard, ready to paste where
  // the player shares, and the picture's folder opens beside the game.
  std::string message(text);
  if (!link.empty()) message += " " + std::string(link);
  log_.write("share: " + message + " (" + picture.string() + ")");
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(message.c_str()) != 0)
    log_.write(std::string("share: cannot copy to the clipboard: ") + SDL_GetError());
  const std::string folder = "file://" + std::filesystem::absolute(picture).parent_path().string();
  if (SDL_OpenURL(folder.c_str()) != 0)
    log_.write("share: cannot open the folder " + folder + ": " + SDL_GetError());
}

void sdl_sharing::open_address(std::string_view address) {
  const std::string url(address);
  // The browser follows javascript: and file: addresses as readily as web pages.
  if (!is_https_address(url)) {
    log_.write("open: refused an address that is not https");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log_.write("cannot open \"" + url + "\": " + SDL_GetError());
}

}  // namespace platform
