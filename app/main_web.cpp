// otterglade in a browser page: the window host on the page's animation frames, progress in the
// page's IndexedDB-backed folder /data, which the page mounts and loads before main() runs.
#include <emscripten.h>

#include <climits>
#include <filesystem>
#include <string>

#include "ad_backend.h"
#include "game_app.h"
#include "platform/audio/audio_sdl.h"
#include "platform/display/system_language.h"
#include "platform/display/render.h"
#include "platform/core/scene.h"
#include "platform/services/sharing_web.h"
#include "platform/display/window.h"
#include "scenes/screen_layout.h"

namespace {

app::game_app* running = nullptr;

// An object of the running scene by name, or by path when the text holds a "/".
platform::scene_object* object_named(std::string_view what) {
  const platform::scene* s = running ? running->engine().current_scene() : nullptr;
  if (!s) return nullptr;
  return what.find('/') == what.npos ? s->find(what) : s->find_path(what);
}

}  // namespace

// Looks into the running game (and, for og_call, a press of its own) for automated checks of the
// page (tools/web/) and for a developer at the browser console: Module.ccall("og_scene_name", "string").
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* og_scene_name() {
  static std::string name;
  const platform::scene* s = running ? running->engine().current_scene() : nullptr;
  name = s ? s->name() : "";
  return name.c_str();
}

// Where an active object (by name or path) is on a page of css_w x css_h CSS pixels, as "x y";
// empty when there is no such object.
EMSCRIPTEN_KEEPALIVE const char* og_object_on_page(const char* name_or_path, int css_w, int css_h) {
  static std::string where;
  where.clear();
  const platform::scene_object* o = object_named(name_or_path);
  if (!o || !o->active_in_hierarchy()) return where.c_str();
  const platform::vec3 p = o->world_position();
  const auto box = platform::letterbox::fit(css_w, css_h);
  where = std::to_string(box.to_pixel_x(p.x)) + " " + std::to_string(box.to_pixel_y(p.y));
  return where.c_str();
}

// The text of an active label (by name or path); empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* og_label_text(const char* name_or_path) {
  static std::string text;
  text.clear();
  const platform::scene_object* o = object_named(name_or_path);
  if (o && o->active_in_hierarchy() && o->label) text = o->label->text;
  return text.c_str();
}

// 1 while the app is in the background (the page hidden), else 0.
EMSCRIPTEN_KEEPALIVE int og_app_paused() {
  return running && running->engine().app_paused() ? 1 : 0;
}

// A stored integer as the game reads it now; INT_MIN when the key is absent.
EMSCRIPTEN_KEEPALIVE int og_store_int(const char* key) {
  return running ? running->engine().store().read_int(key, INT_MIN) : INT_MIN;
}

// Runs a named operation of an object's behaviour, as its button would; 1 when it ran.
EMSCRIPTEN_KEEPALIVE int og_call(const char* name_or_path, const char* operation) {
  platform::scene_object* o = object_named(name_or_path);
  return o && o->call(operation) ? 1 : 0;
}

}  // extern "C"

int main() {
  // The browser takes over the frame loop and main() never returns: everything the frames use
  // must outlive this call, hence static.
  static const std::filesystem::path data_dir = "/data";
  static platform::log_sink log;
  if (platform::verbose_from_environment()) log.set_echo(platform::log_sink::echo::everything);
  static platform::system_utc_clock clock;
  static auto store = platform::key_value_store::open(app::store_file(data_dir), log);
  static platform::sdl_mixer_audio audio(log);
  static const auto ads = app::make_advertising(data_dir, log);
  static platform::web_sharing share(log);
  static app::game_app game(clock, *store, log, audio, data_dir, platform::system_language_name(),
                            ads.get(), &share);
  static platform::window_host window(game.engine(), log);
  window.turn_upright_text = [] {
    return scenes::turn_upright_text(running ? running->engine().store().read_int("KEY_LANGUAGE", 1)
                                             : 1);
  };
  running = &game;
  window.title = "Otter Glade";
  if (!window.open()) return 1;
  game.start();
  return window.run();
}
