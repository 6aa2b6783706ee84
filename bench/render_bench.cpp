// The cost of drawing: the game's renderer against the replay of every SDL call it made for the
// same frame and against a plain loop of its copies, frame by frame in one run; the frames entering
// the clearing from the title; and the CPU a windowed game idles at.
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
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clearing.h"
#include "sdl_calls.h"
#include "windowed_game.h"
#include "game_app.h"
#include "platform/audio/audio_sdl.h"
#include "platform/display/render.h"
#include "platform/storage/store.h"
#include "platform/display/window.h"

namespace {

using bench::game_run;
using bench::windowed_game;
using clock_type = std::chrono::steady_clock;

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Fever otters on screen now.
std::size_t fever_otters(platform::scene& s) {
  std::size_t n = 0;
  for (auto name : game::otter_names)
    for (auto* o : s.find_all("F_kawauso_" + std::string(name)))
      if (o->active_in_hierarchy() && !o->is_template()) ++n;
  return n;
}

// A full clearing with the coins of a few taps in flight: twenty otters, an item, two fish and an
// animal; in fever, 5 s into it, with its tint and fever otters crossing too.
std::unique_ptr<game_run> busy_clearing(bool fever) {
  auto g = std::make_unique<game_run>();
  // The banner a player gets where no ad network is set up: the house's, one texture.
  g->run("ads backend house");
  g->run(bench::full_clearing_script());
  g->run("run 11");
  if (fever) g->run("call fever_manager fever_clear\nrun 5");
  for (int i = 0; i < 3; ++i) {
    if (fever) g->touch_one("F_kawauso_");
    g->touch_one("kawauso_");
    for (int f = 0; f < 8; ++f) g->frame();
  }
  return g;
}

struct draw_target {
  SDL_Renderer* renderer = nullptr;
  int w = 0, h = 0;
  void (*finish)(SDL_Renderer*) = nullptr;  // a flush for a surface, a present for a window
};

// The game's frame, the replay of every SDL call it made and the plain loop of its copies on a
// fresh renderer alternate, so all three see the same machine at the same moment; a replay of the
// calls that are not copies (fills and state) shows what those cost alone.
void game_replay_plain(benchmark::State& state, const draw_target& game_out,
                       const draw_target& plain_out) {
  const bool fever = state.range(0) != 0;
  auto g = busy_clearing(fever);
  const std::size_t in_fever = fever_otters(g->scene());
  if (fever && in_fever == 0) {
    state.SkipWithError("no fever otters on screen");
    return;
  }
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::scene_renderer drawer(game_out.renderer, log);
  for (int i = 0; i < 3; ++i) drawer.draw(g->scene(), game_out.w, game_out.h);  // all rasterised
  bench::sdl_calls calls;
  bench::start_recording(calls);
  drawer.draw(g->scene(), game_out.w, game_out.h);
  bench::stop_recording();
  game_out.finish(game_out.renderer);
  if (std::getenv("OTTERGLADE_BENCH_CALLS")) std::fprintf(stderr, "%s\n", calls.summary().c_str());

  // The floor: the same pictures, made on a renderer of their own and left as SDL makes them.
  platform::scene_renderer plain_drawer(plain_out.renderer, log);
  for (int i = 0; i < 3; ++i) plain_drawer.draw(g->scene(), plain_out.w, plain_out.h);
  bench::sdl_calls plain;
  bench::start_recording(plain);
  plain_drawer.draw(g->scene(), plain_out.w, plain_out.h);
  bench::stop_recording();
  bench::reset_to_new_texture_settings(plain.copy_list);
  plain_out.finish(plain_out.renderer);

  double wall[4] = {}, cpu[4] = {};
  auto timed = [&](int k, auto&& f) {
    const auto t0 = clock_type::now();
    const double c0 = cpu_seconds();
    f();
    wall[k] += since(t0);
    cpu[k] += cpu_seconds() - c0;
  };
  auto game_frame = [&] {
    timed(0, [&] {
      drawer.draw(g->scene(), game_out.w, game_out.h);
      game_out.finish(game_out.renderer);
    });
  };
  auto replay_frame = [&] {
    timed(1, [&] {
      calls.replay(game_out.renderer);
      game_out.finish(game_out.renderer);
    });
  };
  // Whichever follows the other finds the same textures warm in the caches: the order alternates.
  bool game_first = true;
  for (auto _ : state) {
    if (game_first) {
      game_frame();
      replay_frame();
    } else {
      replay_frame();
      game_frame();
    }
    game_first = !game_first;
    timed(2, [&] {
      bench::replay_copies(plain_out.renderer, plain.copy_list);
      plain_out.finish(plain_out.renderer);
    });
    timed(3, [&] {
      calls.replay_others(game_out.renderer);
      game_out.finish(game_out.renderer);
    });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = 1000 * wall[0] / n;
  state.counters["replay_ms"] = 1000 * wall[1] / n;
  state.counters["plain_ms"] = 1000 * wall[2] / n;
  state.counters["others_ms"] = 1000 * wall[3] / n;
  state.counters["vs_replay"] = wall[0] / wall[1];
  state.counters["vs_plain"] = wall[0] / wall[2];
  state.counters["game_cpu_ms"] = 1000 * cpu[0] / n;
  state.counters["replay_cpu_ms"] = 1000 * cpu[1] / n;
  state.counters["plain_cpu_ms"] = 1000 * cpu[2] / n;
  state.counters["cpu_vs_replay"] = cpu[0] / cpu[1];
  state.counters["cpu_vs_plain"] = cpu[0] / cpu[2];
  state.counters["copies"] = static_cast<double>(calls.copies);
  state.counters["other_calls"] = static_cast<double>(calls.other_calls());
  state.counters["uploads"] = static_cast<double>(calls.uploads);
  state.counters["fever_otters"] = static_cast<double>(in_fever);
  state.SetLabel(fever ? "busy clearing in fever" : "busy clearing");
}

void flush(SDL_Renderer* r) {
  SDL_RenderFlush(r);
}
void present(SDL_Renderer* r) {
  SDL_PumpEvents();
  SDL_RenderPresent(r);
}

void BM_draw_software_offscreen(benchmark::State& state) {
  SDL_Surface* surfaces[2] = {
      SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888),
      SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)};
  SDL_Renderer* game_r = SDL_CreateSoftwareRenderer(surfaces[0]);
  SDL_Renderer* plain_r = SDL_CreateSoftwareRenderer(surfaces[1]);
  game_replay_plain(state, {game_r, 540, 960, flush}, {plain_r, 540, 960, flush});
  SDL_DestroyRenderer(game_r);
  SDL_DestroyRenderer(plain_r);
  for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
}
BENCHMARK(BM_draw_software_offscreen)
    ->ArgName("fever")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// Two windows of the same size, each with its own accelerated renderer: the game's, and the plain
// loop's.
void BM_draw_accelerated_window(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  SDL_Window* wins[2] = {};
  SDL_Renderer* rs[2] = {};
  bool ok = true;
  SDL_RendererInfo info{};
  for (int i = 0; i < 2; ++i) {
    wins[i] = SDL_CreateWindow(i ? "plain loop" : "render bench", i * 560, 0, 540, 960, 0);
    rs[i] = wins[i] ? SDL_CreateRenderer(wins[i], -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (rs[i]) SDL_GetRendererInfo(rs[i], &info);
    ok = ok && rs[i] && !(info.flags & SDL_RENDERER_SOFTWARE);
  }
  if (!ok) {
    state.SkipWithError("no accelerated renderer here (a window needs a display)");
  } else {
    draw_target t[2];
    for (int i = 0; i < 2; ++i) {
      t[i] = {rs[i], 0, 0, present};
      SDL_GetRendererOutputSize(rs[i], &t[i].w, &t[i].h);
    }
    game_replay_plain(state, t[0], t[1]);
    state.SetLabel(std::string(info.name) + ", " + (state.range(0) ? "in fever" : "clearing"));
  }
  for (int i = 0; i < 2; ++i) {
    if (rs[i]) SDL_DestroyRenderer(rs[i]);
    if (wins[i]) SDL_DestroyWindow(wins[i]);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_draw_accelerated_window)
    ->ArgName("fever")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// ================================================================================================
// The windowed game
// ================================================================================================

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

// The clearing settled, then each window of the menu opened in turn: the work of the frame that
// first shows it, which makes the textures of its pictures held packed until then, and of the
// frame after.
void BM_first_frame_of_each_window(benchmark::State& state) {
  static const char* const windows[] = {"Esa_Wind_OP", "Set_Wind_OP", "setting_Wind_OP",
                                        "Zukan_OP",    "Zukan2_OP",   "Zukan3_OP", "Zukan4_OP"};
  static const char* const closers[] = {"menu_clause", "kawauso_wind_clause", "Item_wind_clause",
                                        "Animal_wind_clause", "Tips_wind_clause"};
  for (auto _ : state) {
    windowed_game g;
    if (!g.window->open()) {
      state.SkipWithError("no window");
      return;
    }
    g.game->start("main");
    g.run_for(1);
    for (int i = 0; i < 600 && g.window->drawer()->pictures_pending() > 0; ++i) g.run_for(0.05);
    g.run_for(0.3);
    state.counters["packed_before"] = static_cast<double>(g.window->drawer()->packed_pictures());
    platform::scene_object* ui = g.game->engine().current_scene()->find("UImanager");
    double worst = 0, worst_next = 0;
    for (const char* op : windows) {
      if (ui) ui->call(op);
      g.window->frame();
      const double first = g.window->last_frame_work_ms();
      g.window->wait_for_next_frame();
      g.window->frame();
      const double next = g.window->last_frame_work_ms();
      g.window->wait_for_next_frame();
      state.counters[std::string(op) + "_ms"] = first;
      worst = std::max(worst, first);
      worst_next = std::max(worst_next, next);
      g.run_for(0.5);
      if (ui)
        for (const char* close : closers) ui->call(close);
      g.run_for(0.3);
    }
    state.counters["worst_first_ms"] = worst;
    state.counters["worst_next_ms"] = worst_next;
    state.counters["packed_after"] = static_cast<double>(g.window->drawer()->packed_pictures());
  }
}
BENCHMARK(BM_first_frame_of_each_window)->Unit(benchmark::kMillisecond)->Iterations(1);

double idle_seconds() {
  const char* s = std::getenv("OTTERGLADE_IDLE_SECONDS");
  const double v = s ? std::atof(s) : 0;
  return v > 0 ? v : 60;
}

// The windowed game on the full clearing for a minute at the given rate (0: the window hidden),
// beside a replay of every SDL call of its frame at the same rate in a window of its own. CPU in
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

    // The replay: the same calls, presented at the same rate, sleeping between frames.
    SDL_Window* bw = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* br = SDL_CreateRenderer(bw, -1, SDL_RENDERER_ACCELERATED);
    if (!br) br = SDL_CreateRenderer(bw, -1, SDL_RENDERER_SOFTWARE);
    SDL_HideWindow(g.sdl_window());
    {
      platform::scene_renderer drawer(br, g.log);
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(br, &w, &h);
      for (int i = 0; i < 3; ++i) drawer.draw(*g.game->engine().current_scene(), w, h);
      bench::sdl_calls calls;
      bench::start_recording(calls);
      drawer.draw(*g.game->engine().current_scene(), w, h);
      bench::stop_recording();
      const auto period = std::chrono::duration_cast<clock_type::duration>(
          std::chrono::duration<double>(1.0 / fps));
      c0 = cpu_seconds();
      t0 = clock_type::now();
      auto due = t0;
      while (since(t0) < seconds) {
        SDL_PumpEvents();
        calls.replay(br);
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
