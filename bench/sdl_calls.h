// Every SDL drawing call a frame makes, recorded at the link (og_bench wraps SDL's drawing and
// state functions) and replayed in the same order with nothing around it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// One texture copy, as SDL took it.
struct texture_copy {
  SDL_Texture* texture = nullptr;
  bool has_src = false;
  SDL_Rect src{};
  SDL_FRect dst{};
  bool turned = false;  // by CopyEx: angle, centre and flip below
  double angle = 0;
  bool has_centre = false;
  SDL_FPoint centre{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};

struct sdl_calls {
  std::vector<std::function<void(SDL_Renderer*)>> calls;
  std::vector<const char*> names;       // of each call's function
  std::vector<bool> is_copy;            // of each call
  std::vector<texture_copy> copy_list;  // the copies among the calls, in order
  std::size_t copies = 0;   // texture copies among the calls
  std::size_t uploads = 0;  // textures made or freed while recording: not replayable

  std::size_t other_calls() const { return calls.size() - copies; }
  // "SDL_RenderFillRect 12, SDL_SetRenderDrawColor 3, ..." in order of first use.
  std::string summary() const;
  // The calls again, on `r` (the renderer they were recorded from, or one holding the same
  // textures).
  void replay(SDL_Renderer* r) const {
    for (const auto& c : calls) c(r);
  }
  // Only the calls that are not copies (fills, lines, state): what drawing costs beyond copying.
  void replay_others(SDL_Renderer* r) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (!is_copy[i]) calls[i](r);
  }
};

// The copies alone, each texture first set back to what SDL gives a new one (blended when it has
// an alpha channel, no colour or alpha change, the default scaling): the plain loop, a floor no drawing of the same pictures beats.
void reset_to_new_texture_settings(const std::vector<texture_copy>& copies);
void replay_copies(SDL_Renderer* r, const std::vector<texture_copy>& copies);

// Records every call made on any renderer from now until `stop_recording`.
void start_recording(sdl_calls& into);
void stop_recording();

}  // namespace bench
