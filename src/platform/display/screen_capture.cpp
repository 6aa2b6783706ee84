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
  else if (!(ok = IMG_SavePNG(surface, png.string().c_str()) == 0))
    log.write("screen capture: cannot write " + png.string() + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
