// Peak resident memory of the windowed game on the full clearing and each of its windows, against a
// replay of the same frames (the same window, textures of the same sizes, the same copies) in a
// process of its own; each side runs in a fresh process, the pairs interleaved.
//   og_peak_memory [PAIRS]       (default 3; needs a display, e.g. Xvfb)
#include <SDL.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"
#include "platform/display/render.h"
#include "sdl_calls.h"
#include "windowed_game.h"

// Compares the game's peak resident memory with that of a plain SDL program repeating its texture
// copies. Without a role flag, main prepares a store and starts this same executable twice per
// pair, first as --game and then as --replay. The game writes the copies of each recorded frame to
// a text file that the replay reads, so that order matters. Each child prints its peak on a
// peak_rss_mb line, which the parent picks out of the captured output before comparing medians.
extern char** environ;

namespace {

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes come to 100
// MB.
double rss_now_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024.0) / 1024.0;
}

// Linux gives ru_maxrss in kilobytes, hence a single division. It is a high-water mark, so memory
// freed later does not lower it.
double peak_rss_mb() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss / 1024.0;
}

// The windows the menu opens, each by its opening operation on "UImanager".
const char* const windows[] = {"Esa_Wind_OP", "Set_Wind_OP", "setting_Wind_OP", "Zukan_OP",
                               "Zukan2_OP",   "Zukan3_OP",   "Zukan4_OP"};
// All of these are called after each window, whichever one was opened.
const char* const closers[] = {"menu_clause", "kawauso_wind_clause", "Item_wind_clause",
                               "Animal_wind_clause", "Tips_wind_clause"};

// One frame's copies as lines "copy TEXTURE W H src... dst... turned angle centre... flip".
void write_frame(std::ostream& out, const std::string& state, const bench::sdl_calls& calls,
                 std::unordered_map<SDL_Texture*, int>& ids) {
  out << "state " << state << "\n";
  for (const bench::texture_copy& c : calls.copy_list) {
    // The size is read before the insertion, so new textures get 0, 1, 2 and so on, and a known
    // one keeps its number. The caller passes the same map for every frame, which lets the replay
    // share a texture between states.
    auto [it, added] = ids.emplace(c.texture, static_cast<int>(ids.size()));
    int w = 0, h = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    out << "copy " << it->second << ' ' << w << ' ' << h << ' ' << c.has_src << ' ' << c.src.x
        << ' ' << c.src.y << ' ' << c.src.w << ' ' << c.src.h << ' ' << c.dst.x << ' ' << c.dst.y
        << ' ' << c.dst.w << ' ' << c.dst.h << ' ' << c.turned << ' ' << c.angle << ' '
        << c.has_centre << ' ' << c.centre.x << ' ' << c.centre.y << ' ' << c.flip << "\n";
  }
}

int run_game(const std::string& file, const std::string& store_dir) {
  bench::windowed_game g{bench::fs::path(store_dir)};
  if (!g.window->open()) return 1;
  std::printf("resident with the window open %.1f MB\n", rss_now_mb());
  // As a player comes in: the title, then the clearing, settled with every picture it can show
  // rasterised and uploaded.
  g.game->start("title");
  g.run_for(1.5);
  g.game->engine().load_scene("main");
  g.run_for(1);
  // Gives up after 600 rounds of 0.05, 30 seconds in all, and carries on with whatever is ready.
  for (int i = 0; i < 600 && g.window->drawer()->pictures_pending() > 0; ++i) g.run_for(0.05);
  g.run_for(0.5);
  std::printf("resident once settled %.1f MB, peak so far %.1f MB\n", rss_now_mb(), peak_rss_mb());
  std::ofstream out(file);
  std::unordered_map<SDL_Texture*, int> ids;
  // Recording covers a single frame call; the wait and the file writing come after it has stopped.
  auto record = [&](const std::string& state) {
    bench::sdl_calls calls;
    bench::start_recording(calls);
    g.window->frame();
    bench::stop_recording();
    g.window->wait_for_next_frame();
    write_frame(out, state, calls, ids);
  };
  record("clearing");
  platform::scene_object* ui = g.game->engine().current_scene()->find("UImanager");
  for (const char* op : windows) {
    if (ui) ui->call(op);
    g.run_for(0.8);
    record(op);
    if (ui)
      for (const char* close : closers) ui->call(close);
    g.run_for(0.3);
  }
  const auto* d = g.window->drawer();
  std::printf("pictures %zu (%zu of them packed, not yet shown) texts %zu, resident at the end "
              "%.1f MB\n",
              d->cached_pictures(), d->packed_pictures(), d->cached_texts(), rss_now_mb());
  {
    // These figures divide bytes by 1e6, while the resident sizes use 1024 x 1024, so the two do
    // not add up exactly.
    struct mallinfo2 mi = mallinfo2();
    std::printf("heap: in use %.1f MB, free but held %.1f MB, mmapped %.1f MB\n", mi.uordblks / 1e6,
                mi.fordblks / 1e6, mi.hblkhd / 1e6);
    // Hands free heap pages back to the system, which can lower the current resident size but not
    // the peak printed below.
    malloc_trim(0);
    std::printf("after trim %.1f MB\n", rss_now_mb());
  }
  std::printf("peak_rss_mb %.1f\n", peak_rss_mb());
  return 0;
}

// One copy line read back. The replay extracts the fields in the order write_frame prints them, so
// a change to either must be made in both.
struct copy_line {
  int id, w, h, has_src;
  SDL_Rect src;
  SDL_FRect dst;
  int turned;
  double angle;
  int has_centre;
  SDL_FPoint centre;
  int flip;
};

int run_replay(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::vector<copy_line>> frames;
  std::map<int, std::pair<int, int>> sizes;
  std::string word;
  while (in >> word) {
    if (word == "state") {
      in >> word;
      frames.emplace_back();
    } else if (word == "copy" && !frames.empty()) {
      copy_line c{};
      in >> c.id >> c.w >> c.h >> c.has_src >> c.src.x >> c.src.y >> c.src.w >> c.src.h >>
          c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h >> c.turned >> c.angle >> c.has_centre >>
          c.centre.x >> c.centre.y >> c.flip;
      frames.back().push_back(c);
      // Keyed by texture number, so a texture copied many times is created once.
      sizes[c.id] = {c.w, c.h};
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("Otter Glade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) return 1;
  std::printf("resident with the window open %.1f MB\n", rss_now_mb());
  std::map<int, SDL_Texture*> textures;
  for (auto& [id, size] : sizes) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       size.first, size.second);
    // One 32-bit pixel each: a 100 x 50 texture fills 20000 bytes with a pitch of 400. Alpha 0x80
    // is about half, so blending has real work to do.
    std::vector<Uint32> pixels(static_cast<std::size_t>(size.first) * size.second, 0x80ffffffu);
    SDL_UpdateTexture(t, nullptr, pixels.data(), size.first * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures[id] = t;
  }
  std::printf("resident with the textures made %.1f MB\n", rss_now_mb());
  // Each recorded state is presented 30 times; the clearing and seven windows make 240 presents.
  for (const auto& frame : frames)
    for (int k = 0; k < 30; ++k) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
      }
      for (const copy_line& c : frame) {
        const SDL_Rect* src = c.has_src ? &c.src : nullptr;
        if (c.turned)
          SDL_RenderCopyExF(r, textures[c.id], src, &c.dst, c.angle,
                            c.has_centre ? &c.centre : nullptr,
                            static_cast<SDL_RendererFlip>(c.flip));
        else
          SDL_RenderCopyF(r, textures[c.id], src, &c.dst);
      }
      SDL_RenderPresent(r);
    }
  std::printf("textures %zu, resident at the end %.1f MB\n", textures.size(), rss_now_mb());
  std::printf("peak_rss_mb %.1f\n", peak_rss_mb());
  return 0;
}

// Runs this program again in the given role and reads its peak.
double child(const std::string& role, const std::string& file, const std::string& store_dir) {
  std::string out_file = file + "." + role + ".out";
  std::string self = "/proc/self/exe";
  std::vector<std::string> args = {self, role, file, store_dir};
  std::vector<char*> argv;
  // These pointers reach into the strings of `args`, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the child's standard output goes to the file; its error messages still reach the
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(out_file);
  std::string line;
  // Stays at -1 when the child ends without printing a peak, and main takes that as a failed run.
  double mb = -1;
  while (std::getline(in, line)) {
    // The prefix is 12 characters long, so the number starts right after it. Other lines are
    // passed on to stderr under the role without its two dashes.
    if (line.rfind("peak_rss_mb ", 0) == 0) mb = std::atof(line.c_str() + 12);
    else std::fprintf(stderr, "  %s: %s\n", role.c_str() + 2, line.c_str());
  }
  std::remove(out_file.c_str());
  return mb;
}

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a driver that is already set; the children inherit the result through
  // environ.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 4 && std::string(argv[1]) == "--game") return run_game(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--replay") return run_replay(argv[2]);
  // The store is made here, so neither side carries the memory of the headless game that made it.
  bench::game_run store;
  // The destructor of `store` removes this folder, so it has to outlive every child.
  bench::full_clearing_store(store);
  const std::string store_dir = store.dir.string();
  // atoi returns 0 for text that is not a number, which max turns into one pair.
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string file =
      (bench::fs::temp_directory_path() / ("og-frames-" + std::to_string(getpid()))).string();
  std::vector<double> games, replays;
  for (int i = 0; i < pairs; ++i) {
    const double g = child("--game", file, store_dir);
    const double r = child("--replay", file, store_dir);
    if (g <= 0 || r <= 0) {
      std::fprintf(stderr, "a run failed (no display?)\n");
      return 1;
    }
    games.push_back(g);
    replays.push_back(r);
    std::printf("pair %d: game %.1f MB, replay %.1f MB, %.2fx\n", i + 1, g, r, g / r);
  }
  std::remove(file.c_str());
  std::sort(games.begin(), games.end());
  std::sort(replays.begin(), replays.end());
  // With 3 pairs this is the middle value, with 4 the upper of the two middle ones. The ratio
  // printed is that of the medians, not the median of the pairs' ratios.
  const double mg = games[games.size() / 2], mr = replays[replays.size() / 2];
  std::printf("median peak resident memory: game %.1f MB, replay %.1f MB, %.2fx\n", mg, mr,
              mg / mr);
  return 0;
}
