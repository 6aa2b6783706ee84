// A bare SDL program that opens the game's window (same size, flags and renderer) and presents one
// cleared frame: the floor for the game's first frame (tools/first_frame.sh runs the pair).
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// As the game's window measures it: from the process's start as the kernel recorded it.
double process_age_ms() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  const std::size_t close = line.rfind(')');
  std::istringstream fields(line.substr(close + 2));
  std::string skip;
  for (int field = 3; field < 22; ++field) fields >> skip;
  unsigned long long start_ticks = 0;
  timespec now{};
  if (!(fields >> start_ticks) || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double started =
      static_cast<double>(start_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return 1000 * (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started);
}

}  // namespace

int main() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("Otter Glade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
  }
  SDL_SetRenderDrawColor(r, 18, 38, 26, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("bare: first frame presented %ld ms after the process started\n",
              static_cast<long>(process_age_ms() + 0.5));
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
