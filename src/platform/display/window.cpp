// The desktop window loop: SDL events in, one engine step, the scene drawn, then a sleep until the
// next frame is due. Nothing here spins: waiting is always a sleep or an event wait.
#include "platform/display/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/assets.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/display/render.h"
#include "platform/core/scene.h"
#include "platform/display/screen_capture.h"
#include "platform/service_views/service_layers.h"
#include "platform/services/sharing.h"

namespace platform {
namespace {

constexpr int logical_width = 540;
constexpr int logical_height = 960;
constexpr double longest_step = 0.25;  // a stall (a drag of the window, a debugger) counts as this
constexpr int paused_wait_ms = 250;

#ifndef __EMSCRIPTEN__
// Milliseconds since this process started, to the kernel's tick (Linux); negative when unknown.
double process_age_ms() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  const std::size_t close = line.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos || close + 2 > line.size()) return -1;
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
#endif

// A window's process makes large buffers for a moment (a picture's pixels on their way to a
// texture) and keeps few. glibc would raise its mmap threshold after the first such buffer is
// freed and keep every later one in a heap it seldom gives back, one heap per thread that made
// them: fixed thresholds return them as they go. Set before the worker and driver threads start.
void keep_the_heap_small() {
#ifdef __GLIBC__
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    return true;
  }();
  (void)once;
#endif
}

}  // namespace

window_host::window_host(engine& e, log_sink& log) : engine_(e), log_(log) {}

void window_host::set_icon() {
#ifndef __EMSCRIPTEN__
  // The desktop's task bar and switcher show the app icon; without it they show a blank.
  if (auto icon_file = find_asset("art", "app_icon_256", {".png"})) {
    if (SDL_Surface* icon = IMG_Load(icon_file->string().c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      log_.problem("window: cannot read the app icon " + icon_file->string() + ": " +
                   IMG_GetError());
    }
  }
#endif
}

window_host::~window_host() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool window_host::open() {
  if (window_) return true;
  keep_the_heap_small();
  if (!video_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log_.problem(std::string("window: cannot start SDL video: ") + SDL_GetError());
      return false;
    }
    video_ = true;
    // Sound belongs to the audio backend, which reports its own troubles; a machine without a
    // sound card must still get its window.
    audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

  // 540x960 unless the screen is smaller; the clearing fills whatever size results, its art
  // reaching past the play area.
  int w = logical_width, h = logical_height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const double k =
        std::min({1.0, 0.95 * usable.w / logical_width, 0.92 * usable.h / logical_height});
    w = std::max(180, static_cast<int>(std::lround(logical_width * k)));
    h = std::max(320, static_cast<int>(std::lround(logical_height * k)));
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    log_.problem(std::string("window: cannot open a window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  // A scene loaded already rasterises while the driver sets the renderer up, which takes
  // about as long as the title's pictures.
  drawer_ = std::make_unique<scene_renderer>(nullptr, log_);
  drawer_->set_background_rasterising(true);
#ifndef __EMSCRIPTEN__
  if (const scene* s = engine_.current_scene()) {
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (pw > 0 && ph > 0) drawer_->prepare_shown(*s, pw, ph);
  }
#endif
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    log_.problem(std::string("window: no accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    log_.problem(std::string("window: cannot create a renderer: ") + SDL_GetError());
    drawer_.reset();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    log_.write("window: " + std::to_string(w) + "x" + std::to_string(h) + " (" +
               std::to_string(pw) + "x" + std::to_string(ph) + " pixels), renderer " + info.name +
               ", video " + SDL_GetCurrentVideoDriver());
  }
  drawer_->attach(renderer_);
  prepared_scene_ = nullptr;
  last_tick_ = 0;
  next_due_ = {};
#ifdef __EMSCRIPTEN__
  // A hidden page gets no animation frames, so SDL's hide and show would only arrive together on
  // return; the page's own visibility event pauses and resumes the app when it happens.
  emscripten_set_visibilitychange_callback(
      this, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
        auto& host = *static_cast<window_host*>(self);
        host.app_away_ = e->hidden != 0;
        // SDL's own listener ran first and set the window's flags; its queued hide may not have
        // been handled yet, and must not keep a shown page paused.
        host.window_away_ =
            (SDL_GetWindowFlags(host.window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
        host.update_paused();
        return EM_FALSE;
      });
#endif
  return true;
}

// ================================================================================================
// One frame
// ================================================================================================

bool window_host::frame() {
  if (!window_ && !open()) return false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle(ev);
  if (quit_) return false;
  int out_w = 0, out_h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) == 0) update_screen(out_w, out_h);
  if (paused_) {
    // Hidden, minimised or in the background: nothing moves or is drawn. Held sideways: the
    // game waits as it does hidden, under a card that asks for the phone upright.
    if (sideways_ && !window_away_ && !app_away_) {
      drawer_->draw_card(turn_upright_text ? turn_upright_text() : std::string(), out_w, out_h);
      SDL_RenderPresent(renderer_);
    }
    return true;
  }

  const std::uint64_t now = SDL_GetPerformanceCounter();
  double seconds = 1.0 / frames_per_second();  // the first frame after opening or resuming
  if (last_tick_) seconds = static_cast<double>(now - last_tick_) / SDL_GetPerformanceFrequency();
  last_tick_ = now;
  engine_.step(std::clamp(seconds, 0.0, longest_step));
  last_step_ms_ = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - now) /
                  SDL_GetPerformanceFrequency();
  const bool others_were_due = others_due_;
  draw();
  if (others_were_due) {
    prepare_other_scenes();
  } else if (!clips_to_decode_.empty()) {
    // One sound a frame: a clip decodes in a few milliseconds, well inside a quiet title frame.
    engine_.audio().preload(clips_to_decode_.back());
    clips_to_decode_.pop_back();
  }
  last_work_ms_ = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - now) /
                  SDL_GetPerformanceFrequency();
  return true;
}

int window_host::frames_per_second() const {
  int fps = engine_.target_fps > 0 ? engine_.target_fps : 60;
  if (engine_.frame_rate_cap > 0) fps = std::min(fps, engine_.frame_rate_cap);
  return std::clamp(fps, 1, 1000);
}

void window_host::prepare_scenes(int out_w, int out_h) {
  const scene* current = engine_.current_scene();
  // A scene left is not prepared again and its pictures go, as a scene is seldom entered twice;
  // should it come back, they rasterise as on any first showing.
  if (prepared_scene_ && (!current || current->name() != prepared_name_)) {
    left_scenes_.push_back(prepared_name_);
    if (current) drawer_->keep_only_pictures_of(*current, out_w, out_h);
  }
  prepared_scene_ = current;
  prepared_name_ = current ? current->name() : std::string();
  prepared_w_ = out_w;
  prepared_h_ = out_h;
  // Before the first frame only what it shows, so nothing else competes with it for the worker.
  if (current && first_frame_logged_)
    drawer_->prepare(*current, out_w, out_h);
  else if (current)
    drawer_->prepare_shown(*current, out_w, out_h);
  others_due_ = true;
}

void window_host::prepare_other_scenes() {
  others_due_ = false;
  const scene* current = engine_.current_scene();
  if (current) drawer_->prepare(*current, prepared_w_, prepared_h_);  // its hidden pictures too
  // The scenes not loaded yet are built for a look and dropped: their pictures rasterise on the
  // worker and their sounds decode while this scene runs, so loading one later draws at once.
  for (const std::string& name : engine_.scene_names()) {
    if (current && name == current->name()) continue;
    if (std::find(left_scenes_.begin(), left_scenes_.end(), name) != left_scenes_.end()) continue;
    const std::unique_ptr<scene> preview = engine_.preview_scene(name);
    if (!preview) continue;
    drawer_->prepare(*preview, prepared_w_, prepared_h_);
    auto sounds = [&](auto& self, const scene_object& o) -> void {
      if (o.audio && !o.audio->clip.empty()) clips_to_decode_.push_back(o.audio->clip);
      for (auto& c : o.children()) self(self, *c);
    };
    for (auto& r : preview->roots()) sounds(sounds, *r);
  }
}

void window_host::wait_for_next_frame() {
  if (paused_) {
    SDL_WaitEventTimeout(nullptr, paused_wait_ms);  // wakes early when the window comes back
    next_due_ = {};
    return;
  }
  using clock = std::chrono::steady_clock;
  const int fps = frames_per_second();
  const auto period =
      std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
  const auto now = clock::now();
  // Deadlines advance by whole periods so the rate holds on average; after falling behind, start
  // afresh rather than rushing frames to catch up.
  if (next_due_ == clock::time_point{} || now - next_due_ > period) next_due_ = now;
  next_due_ += period;
  std::this_thread::sleep_until(next_due_);
}

int window_host::run() {
  if (!open()) return 1;
#ifdef __EMSCRIPTEN__
  // The browser calls the frame at its own pace; this does not return, so the caller's objects
  // must outlive main().
  emscripten_set_main_loop_arg(
      [](void* self) {
        if (!static_cast<window_host*>(self)->frame()) emscripten_cancel_main_loop();
      },
      this, 0, 1);
#else
  while (frame()) wait_for_next_frame();
#endif
  return 0;
}

void window_host::draw() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const scene* current = engine_.current_scene();
  if (current != prepared_scene_ || (current && current->name() != prepared_name_) ||
      w != prepared_w_ || h != prepared_h_)
    prepare_scenes(w, h);
  // The first frame shown is the scene whole: a title missing half its pictures looks broken.
  if (scene* s = engine_.current_scene(); s && !first_frame_logged_)
    drawer_->draw_whole(*s, w, h);
  else if (s)
    drawer_->draw(*s, w, h);
  else
    drawer_->draw_empty(w, h);
  if (auto png = engine_.share().take_capture_request())
    save_renderer_output(renderer_, *png, log_);
  SDL_RenderPresent(renderer_);
  if (!first_frame_logged_ && engine_.current_scene()) {
    first_frame_logged_ = true;
#ifdef __EMSCRIPTEN__
    // For the page's own measurements (tools/web/first_frame.mjs): milliseconds after navigation.
    EM_ASM({ Module["ogFirstDrawnMs"] = performance.now(); });
#else
    log_.write("window: first frame drawn " + std::to_string(std::lround(process_age_ms())) +
               " ms after the process started");
    set_icon();  // the task bar's icon can come a frame later; the first frame cannot
#endif
  }
}

// ================================================================================================
// Events
// ================================================================================================

void window_host::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) toggle_fullscreen();
      if (ev.key.keysym.sym == SDLK_d && !ev.key.repeat && (ev.key.keysym.mod & KMOD_CTRL) &&
          (ev.key.keysym.mod & KMOD_SHIFT) && on_developer_chord)
        on_developer_chord();
      break;
    case SDL_DROPFILE:
      // A file dropped on the window: a player's progress file, handed over as it is; the game
      // checks it before anything is loaded.
      if (ev.drop.file) {
        // A megabyte and one byte is enough to tell a progress file from a file far too large.
        std::ifstream in(ev.drop.file, std::ios::binary);
        std::string bytes(std::size_t{1} << 20 | 1, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad() || (!in.eof() && bytes.empty()))
          log_.write(std::string("cannot read the dropped file ") + ev.drop.file);
        else
          engine_.share().deliver_chosen_file(std::move(bytes));
        SDL_free(ev.drop.file);
      }
      break;
    // Touches arrive as finger events; SDL's mouse copies of them would press twice.
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      mouse_down_ = true;
      SDL_CaptureMouse(SDL_TRUE);  // so the release arrives even outside the window
      pointer(pointer_kind::down, ev.button.x, ev.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
      pointer(pointer_kind::move, ev.motion.x, ev.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
          !mouse_down_)
        break;
      mouse_down_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      pointer(pointer_kind::up, ev.button.x, ev.button.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool ours = finger_down_ && ev.tfinger.fingerId == finger_;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      const double x = ev.tfinger.x * ww, y = ev.tfinger.y * wh;
      if (ev.type == SDL_FINGERDOWN && !finger_down_) {
        finger_down_ = true;
        finger_ = ev.tfinger.fingerId;
        pointer(pointer_kind::down, x, y);
      } else if (ev.type == SDL_FINGERMOTION && ours) {
        pointer(pointer_kind::move, x, y);
      } else if (ev.type == SDL_FINGERUP && ours) {
        finger_down_ = false;
        pointer(pointer_kind::up, x, y);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // The window's flags say where it is now; a queued hide-then-show (a new window does
          // that on some drivers) is then no pause at all.
          window_away_ =
              (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
          update_paused();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      app_away_ = true;
      update_paused();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      app_away_ = false;
      update_paused();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The textures are gone with the device; a fresh drawer makes them again on demand.
      drawer_ = std::make_unique<scene_renderer>(renderer_, log_);
      drawer_->set_background_rasterising(true);
      prepared_scene_ = nullptr;
      prepared_w_ = 0;
      break;
    default:
      break;
  }
}

void window_host::pointer(pointer_kind kind, double window_x, double window_y) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (service_layers_pointer(engine_, window_x, window_y, ww, wh, kind == pointer_kind::down))
    return;
  const vec3 p = screen_to_world(window_x, window_y, ww, wh);
  switch (kind) {
    case pointer_kind::down:
      engine_.pointer_down(p.x, p.y);
      break;
    case pointer_kind::move:
      engine_.pointer_move(p.x, p.y);
      break;
    case pointer_kind::up:
      engine_.pointer_up(p.x, p.y);
      break;
  }
}

#ifdef __EMSCRIPTEN__
// The page's safe-area insets in CSS pixels, as shell.html exposes env(safe-area-inset-*).
EM_JS(double, page_safe_inset, (int side), {
  var names = ["--og-safe-top", "--og-safe-right", "--og-safe-bottom", "--og-safe-left"];
  var v = parseFloat(getComputedStyle(document.documentElement).getPropertyValue(names[side]));
  return isFinite(v) ? v : 0;
});
// A phone or tablet: its main pointer is a finger.
EM_JS(int, page_is_touch_screen, (), {
  return (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) ? 1 : 0;
});
#endif

void window_host::update_screen(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return;
  screen_shape shape = engine_.screen();
  const bool resized = shape.width != out_w || shape.height != out_h;
  shape.width = out_w;
  shape.height = out_h;
#ifdef __EMSCRIPTEN__
  // The insets change with the phone's turn, which is a resize too; between resizes they are
  // looked at now and then, as reading the page's style costs a little.
  if (resized || ++frames_since_insets_ >= 30) {
    frames_since_insets_ = 0;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const double k = wh > 0 ? static_cast<double>(out_h) / wh : 1;
    shape.inset_top = page_safe_inset(0) * k;
    shape.inset_right = page_safe_inset(1) * k;
    shape.inset_bottom = page_safe_inset(2) * k;
    shape.inset_left = page_safe_inset(3) * k;
    // A phone, not a tablet: a tablet held sideways plays on with the bleed at its sides.
    const bool sideways = page_is_touch_screen() && out_w > out_h && std::min(ww, wh) < 600;
    if (sideways != sideways_) {
      sideways_ = sideways;
      update_paused();
    }
  }
#else
  (void)frames_since_insets_;
#endif
  // On the desktop the safe edges are the window's edges.
  const screen_shape& now = engine_.screen();
  if (resized || shape.inset_top != now.inset_top || shape.inset_right != now.inset_right ||
      shape.inset_bottom != now.inset_bottom || shape.inset_left != now.inset_left)
    engine_.set_screen(shape);
}

void window_host::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    engine_.pause_app();
    // A finger lifted while away must not leave the pointer held.
    mouse_down_ = finger_down_ = false;
  } else {
    engine_.resume_app();
    last_tick_ = 0;  // time away is not a frame
  }
}

void window_host::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                    SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log_.problem(std::string("window: cannot switch full screen: ") + SDL_GetError());
}

}  // namespace platform
