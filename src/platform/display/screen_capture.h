// Writes what a renderer has drawn (before it is presented) to a PNG file: the window's answer to
// a capture the sharing service was asked for.
#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace platform {

class log_sink;

// False, logged with the reason, when reading the pixels or writing the file fails.
bool save_renderer_output(SDL_Renderer* renderer, const std::filesystem::path& png, log_sink& log);

}  // namespace platform
