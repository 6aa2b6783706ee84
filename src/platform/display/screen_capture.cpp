// Capturing the drawn frame.
#include "platform/display/screen_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/core/log.h"

namespace platform {

bool save_renderer_output(SDL_Renderer* renderer, const std::filesystem::path& png, log_sink& log) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    log.write("screen capture: no drawn frame to capture");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log.write(std::string("screen capture: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                 surface->pitch) == 0;
  if (!ok)
    log.write(std::string("screen capture: cannot read the frame: ") + SDL_GetError());
  // Written beside and renamed into place: the sharer waits for the file to appear, and must
  // never take a half-written one (a full disk) for the picture.
  const std::filesystem::path partial = png.string() + ".partial";
  if (ok) {
    SDL_RWops* out = SDL_RWFromFile(partial.string().c_str(), "wb");
    ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    // IMG_SavePNG_RW does not look at the close, where a full disk shows.
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok) log.write("screen capture: cannot write " + png.string() + ": " + IMG_GetError());
  }
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(partial, png, ec);
    if (ec) {
      log.write("screen capture: cannot put the picture at " + png.string() + ": " + ec.message());
      ok = false;
    }
  }
  if (!ok) std::filesystem::remove(partial, ec);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
