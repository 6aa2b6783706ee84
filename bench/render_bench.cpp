// The cost of drawing: the game's renderer against a bare loop of the same texture copies in the
// same order, frame by frame in one run; the frames entering the clearing from the title; and the
// CPU a windowed game idles at.
//   og_bench --benchmark_filter=draw_             (offscreen software, and a window's accelerated
//                                                  renderer where a display is open)
//   og_bench --benchmark_filter=enter_clearing
//   og_bench --benchmark_filter=idle_cpu          (60 s each; OTTERGLADE_IDLE_SECONDS shortens)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clearing.h"
#include "game_app.h"
#include "platform/audio/audio_sdl.h"
#include "platform/display/render.h"
#include "platform/storage/store.h"
#include "platform/display/window.h"

namespace {

using bench::game_run;
using clock_type = std::chrono::steady_clock;

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// A full clearing in fever with pop-ups in flight: twenty otters, an item, two fish, an animal,
// fever otters and the coins of a few taps.
std::unique_ptr<game_run> busy_clearing() {
  auto g = std::make_unique<game_run>();
  g->run(bench::full_clearing_script());
  g->run("run 11\ncall fever_manager fever_clear\nrun 60");
  for (int i = 0; i < 3; ++i) {
    g->touch_one("F_kawauso_");
    g->touch_one("kawauso_");
    for (int f = 0; f < 8; ++f) g->frame();
  }
  return g;
}

// The copies of one frame, replayed with nothing but SDL calls. No clear: in the clearing the first
// copy, the background, covers the play area.
void bare_frame(SDL_Renderer* r, const std::vector<platform::recorded_copy>& copies) {
  for (const platform::recorded_copy& c : copies) {
    const SDL_Rect src{c.src_x, c.src_y, c.src_w, c.src_h};
    const SDL_FRect dst{c.x, c.y, c.w, c.h};
    const SDL_FPoint pivot{c.pivot_x, c.pivot_y};
    if (c.angle == 0 && c.flip == 0)
      SDL_RenderCopyF(r, c.texture, c.src_w ? &src : nullptr, &dst);
    else
      SDL_RenderCopyExF(r, c.texture, c.src_w ? &src : nullptr, &dst, c.angle,
                        c.has_pivot ? &pivot : nullptr, static_cast<SDL_RendererFlip>(c.flip));
  }
}

// Game frame and bare frame alternate, so both see the same machine at the same moment. `finish`
// ends a frame (a flush for a surface, a present for a window).
void game_against_bare(benchmark::State& state, SDL_Renderer* r, int w, int h,
                       void (*finish)(SDL_Renderer*)) {
  auto g = busy_clearing();
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::scene_renderer drawer(r, log);
  for (int i = 0; i < 3; ++i) drawer.draw(g->scene(), w, h);  // every picture rasterised
  std::vector<platform::recorded_copy> copies;
  std::size_t other = 0;
  drawer.record_copies(&copies, &other);
  drawer.draw(g->scene(), w, h);
  drawer.record_copies(nullptr);
  finish(r);

  double game_wall = 0, bare_wall = 0, game_cpu = 0, bare_cpu = 0;
  for (auto _ : state) {
    auto t0 = clock_type::now();
    double c0 = cpu_seconds();
    drawer.draw(g->scene(), w, h);
    finish(r);
    game_wall += since(t0);
    game_cpu += cpu_seconds() - c0;

    t0 = clock_type::now();
    c0 = cpu_seconds();
    bare_frame(r, copies);
    finish(r);
    bare_wall += since(t0);
    bare_cpu += cpu_seconds() - c0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = 1000 * game_wall / n;
  state.counters["bare_ms"] = 1000 * bare_wall / n;
  state.counters["ratio"] = game_wall / bare_wall;
  state.counters["game_cpu_ms"] = 1000 * game_cpu / n;
  state.counters["bare_cpu_ms"] = 1000 * bare_cpu / n;
  state.counters["cpu_ratio"] = game_cpu / bare_cpu;
  state.counters["copies"] = static_cast<double>(copies.size());
  state.counters["other_calls"] = static_cast<double>(other);
}

void BM_draw_software_offscreen(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  game_against_bare(state, r, 540, 960, [](SDL_Renderer* r) { SDL_RenderFlush(r); });
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_draw_software_offscreen)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_draw_accelerated_window(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  SDL_Window* win = SDL_CreateWindow("render bench", SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  if (r) SDL_GetRendererInfo(r, &info);
  if (!r || (info.flags & SDL_RENDERER_SOFTWARE)) {
    state.SkipWithError("no accelerated renderer here (a window needs a display)");
  } else {
    state.SetLabel(info.name);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    game_against_bare(state, r, w, h, [](SDL_Renderer* r) {
      SDL_PumpEvents();
      SDL_RenderPresent(r);
    });
  }
  if (r) SDL_DestroyRenderer(r);
  if (win) SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_draw_accelerated_window)->Unit(benchmark::kMillisecond)->Iterations(300);

// ================================================================================================
// The windowed game
// ================================================================================================

// The full clearing's store in a data folder, then the game in a window over it, on a clock held
// at the store's moment so the clearing stays as full as it was saved.
struct windowed_game {
  bench::fs::path dir;
  platform::log_sink log;
  platform::manual_utc_clock clock;
  std::unique_ptr<platform::key_value_store> store;
  std::unique_ptr<platform::sdl_mixer_audio> audio;
  std::unique_ptr<app::game_app> game;
  std::unique_ptr<platform::window_host> window;

  windowed_game() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    {
      game_run g;
      g.run(bench::full_clearing_script());
      g.run("run 2\nquit");
      dir = g.dir;
      bench::fs::path keep = dir.string() + "-window";
      bench::fs::remove_all(keep);
      bench::fs::copy(dir, keep, bench::fs::copy_options::recursive);
      dir = keep;
    }
    log.set_echo_to_stderr(false);
    clock.set(platform::make_utc(2026, 1, 1, 12));
    store = platform::key_value_store::open(app::store_file(dir), log);
    audio = std::make_unique<platform::sdl_mixer_audio>(log);
    game = std::make_unique<app::game_app>(clock, *store, log, *audio, dir, "English");
    window = std::make_unique<platform::window_host>(game->engine(), log);
  }
  ~windowed_game() {
    window.reset();
    game.reset();
    audio.reset();
    store.reset();
    std::error_code ec;
    bench::fs::remove_all(dir, ec);
  }
  SDL_Window* sdl_window() const {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
  // Frames with the loop's own sleeping, for `seconds` of wall time.
  void run_for(double seconds) {
    const auto start = clock_type::now();
    while (since(start) < seconds && window->frame()) window->wait_for_next_frame();
  }
};

void click(SDL_Window* w, int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.windowID = SDL_GetWindowID(w);
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
  }
}

// The title for its button's first second and a bit, a click on the button, then the first ten
// frames of the clearing: the work of each (events, step, drawing, presenting).
void BM_enter_clearing_from_title(benchmark::State& state) {
  for (auto _ : state) {
    windowed_game g;
    if (!g.window->open()) {
      state.SkipWithError("no window");
      return;
    }
    g.game->start("title");
    g.run_for(1.3);
    SDL_Window* w = g.sdl_window();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    const auto box = platform::letterbox::fit(ww, wh);
    const auto* button = g.game->engine().current_scene()->find_path("Canvas/title");
    click(w, static_cast<int>(box.to_pixel_x(button->world_position().x)),
          static_cast<int>(box.to_pixel_y(button->world_position().y)));
    double worst = 0;
    int frame = 0;
    // The click's frame loads the clearing; the clearing's own frames follow.
    g.window->frame();
    state.counters["load_frame_ms"] = g.window->last_frame_work_ms();
    state.counters["load_frame_step_ms"] = g.window->last_frame_step_ms();
    g.window->wait_for_next_frame();
    state.counters["pictures_pending_at_entry"] =
        static_cast<double>(g.window->drawer()->pictures_pending());
    for (frame = 1; frame <= 10; ++frame) {
      g.window->frame();
      const double ms = g.window->last_frame_work_ms();
      worst = std::max(worst, ms);
      const std::string name = "frame" + std::string(frame < 10 ? "0" : "") + std::to_string(frame);
      state.counters[name + "_ms"] = ms;
      state.counters[name + "_step_ms"] = g.window->last_frame_step_ms();
      g.window->wait_for_next_frame();
    }
    state.counters["worst_ms"] = worst;
    state.SetLabel(g.game->engine().current_scene()->name());
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    state.counters["peak_rss_mb"] = use.ru_maxrss / 1024.0;
  }
}
BENCHMARK(BM_enter_clearing_from_title)->Unit(benchmark::kMillisecond)->Iterations(1);

double idle_seconds() {
  const char* s = std::getenv("OTTERGLADE_IDLE_SECONDS");
  const double v = s ? std::atof(s) : 0;
  return v > 0 ? v : 60;
}

// The windowed game on the full clearing for a minute at the given rate (0: the window hidden),
// beside a bare loop presenting the same copies at the same rate in a window of its own. CPU in
// percent of one core.
void BM_idle_cpu(benchmark::State& state) {
  const int fps = static_cast<int>(state.range(0));
  const double seconds = idle_seconds();
  for (auto _ : state) {
    windowed_game g;
    if (fps == 30) g.game->engine().frame_rate_cap = 30;
    if (!g.window->open()) {
      state.SkipWithError("no window");
      return;
    }
    g.game->start("main");
    g.run_for(2);  // settle: pictures rasterised, music started
    if (fps == 0) SDL_HideWindow(g.sdl_window());
    g.run_for(0.3);
    double c0 = cpu_seconds();
    auto t0 = clock_type::now();
    g.run_for(seconds);
    state.counters["game_cpu_pct"] = 100 * (cpu_seconds() - c0) / since(t0);
    const double frames_before = static_cast<double>(g.game->engine().frame_count());
    (void)frames_before;
    if (fps == 0) continue;

    // The bare loop: the same copies, presented at the same rate, sleeping between frames.
    SDL_Window* bw = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* br = SDL_CreateRenderer(bw, -1, SDL_RENDERER_ACCELERATED);
    if (!br) br = SDL_CreateRenderer(bw, -1, SDL_RENDERER_SOFTWARE);
    SDL_HideWindow(g.sdl_window());
    {
      platform::scene_renderer drawer(br, g.log);
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(br, &w, &h);
      for (int i = 0; i < 3; ++i) drawer.draw(*g.game->engine().current_scene(), w, h);
      std::vector<platform::recorded_copy> copies;
      drawer.record_copies(&copies);
      drawer.draw(*g.game->engine().current_scene(), w, h);
      drawer.record_copies(nullptr);
      const auto period = std::chrono::duration_cast<clock_type::duration>(
          std::chrono::duration<double>(1.0 / fps));
      c0 = cpu_seconds();
      t0 = clock_type::now();
      auto due = t0;
      while (since(t0) < seconds) {
        SDL_PumpEvents();
        bare_frame(br, copies);
        SDL_RenderPresent(br);
        due += period;
        std::this_thread::sleep_until(due);
      }
      state.counters["bare_cpu_pct"] = 100 * (cpu_seconds() - c0) / since(t0);
      state.counters["cpu_ratio"] = state.counters["game_cpu_pct"] / state.counters["bare_cpu_pct"];
    }
    SDL_DestroyRenderer(br);
    SDL_DestroyWindow(bw);
  }
  state.SetLabel(fps == 0 ? "window hidden" : std::to_string(fps) + " fps");
}
BENCHMARK(BM_idle_cpu)->Arg(60)->Arg(30)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
