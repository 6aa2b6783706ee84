// What the advertising layer costs a frame at 540 x 960 in software: the house top banner (one
// texture copy once composed) against the simulated network's placeholder (its letters as dots).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/service_views/ad_view.h"
#include "platform/service_views/house_view.h"
#include "platform/services/ad_network_sim.h"
#include "platform/services/advertising_house.h"

namespace {

// Times draw_ad_layer on a 540 x 960 software renderer, once with a house banner and once with the
// simulated network's. Each benchmark shows its banner before the loop, so only drawing is timed.
// The surface is declared before the renderer because the renderer draws into it, and the
// destructor goes the other way: house textures, renderer, surface.
struct software_frame {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ~software_frame() {
    platform::release_house_textures(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
};

void BM_ad_layer_house_banner(benchmark::State& state) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  // The clock stays at zero, so no time passes for the house ads during the run.
  double now = 0;
  platform::house_advertising ads(log, [&] { return now; });
  platform::house_content c;
  c.banners = {{"otter_ken_touch", "Tip: tap an otter", "It hops away and pays you points."}};
  ads.set_house_content(c);
  ads.show_top_banner("unit");
  software_frame f;
  platform::draw_ad_layer(f.r, ads, 540, 960);  // composes its texture
  // Taken after the warm-up draw, so the counter reports only textures composed inside the timed
  // loop; zero means every timed draw reused what was there.
  const long composed = platform::house_textures_composed();
  for (auto _ : state) platform::draw_ad_layer(f.r, ads, 540, 960);
  state.counters["composed_while_timed"] =
      static_cast<double>(platform::house_textures_composed() - composed);
}
BENCHMARK(BM_ad_layer_house_banner)->Unit(benchmark::kMicrosecond);

void BM_ad_layer_placeholder_banner(benchmark::State& state) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::simulated_ad_network ads(log, platform::simulated_ad_network::time_kind::virtual_);
  ads.show_top_banner("unit");
  software_frame f;
  for (auto _ : state) platform::draw_ad_layer(f.r, ads, 540, 960);
}
BENCHMARK(BM_ad_layer_placeholder_banner)->Unit(benchmark::kMicrosecond);

}  // namespace
