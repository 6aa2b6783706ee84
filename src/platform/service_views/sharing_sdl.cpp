// The SDL sharing backend.
#include "platform/service_views/sharing_sdl.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/storage/settings.h"

namespace platform {
namespace {

// Turns sharing requests into SDL clipboard and open-URL calls. A shared picture opens nothing
// outside the game at first: share_picture fills sheet_, the view reads it through open_sheet, and
// a pressed button comes back through act_on_sheet. The sheet's folder button and offer_file share
// one helper that opens the folder holding a file.
void open_folder_of(const std::filesystem::path& file, log_sink& log) {
  // Each name of the path escaped, so a folder named with "#", "?" or "%" opens itself.
  std::string folder = "file://";
  for (const auto& part : std::filesystem::absolute(file).parent_path().relative_path())
    folder += "/" + escape_query_value(part.string());
  if (SDL_OpenURL(folder.c_str()) != 0)
    log.write("share: cannot open the folder " + folder + ": " + SDL_GetError());
}

}  // namespace

void sdl_sharing::share_picture(const std::filesystem::path& picture, std::string_view text,
                                std::string_view link) {
  log_.write("share: " + std::string(text) + " " + std::string(link) + " (" + picture.string() +
             ")");
  // The whole record is replaced, so a second share takes over a sheet that is still open.
  sheet_ = {true, picture, std::string(text), std::string(link), words()};
}

void sdl_sharing::act_on_sheet(sheet_action action) {
  // Closing clears only the open flag; the last picture and text stay in sheet_, so late actions
  // must stop here.
  if (!sheet_.open) return;
  switch (action) {
    case sheet_action::copy: {
      const std::string message =
          sheet_.link.empty() ? sheet_.text : sheet_.text + " " + sheet_.link;
      if (SDL_SetClipboardText(message.c_str()) != 0)
        log_.write(std::string("share: cannot copy to the clipboard: ") + SDL_GetError());
      break;
    }
    case sheet_action::open_folder:
      open_folder_of(sheet_.picture, log_);
      break;
    case sheet_action::close:
      sheet_.open = false;
      break;
  }
}

bool sdl_sharing::open_address(std::string_view address) {
  const std::string url(address);
  // The browser follows javascript: and file: addresses as readily as web pages.
  if (!is_https_address(url)) {
    log_.write("open: refused an address that is not https");
    return false;
  }
  // Success means the system accepted the address, not that a page loaded.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log_.write("cannot open \"" + url + "\": " + SDL_GetError() + "; the address is on the clipboard");
  SDL_SetClipboardText(url.c_str());
  return false;
}

}  // namespace platform

namespace platform {

void sdl_sharing::offer_file(const std::filesystem::path& file) {
  log_.write("transfer: progress written to " + file.string());
  open_folder_of(file, log_);
}

void sdl_sharing::copy_text(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
    log_.write(std::string("transfer: cannot copy to the clipboard: ") + SDL_GetError());
}

std::optional<std::string> sdl_sharing::paste_text() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  // Copied before the free: SDL allocated the buffer and the caller must return it with SDL_free.
  std::string out = text;
  SDL_free(text);
  return out;
}

}  // namespace platform
