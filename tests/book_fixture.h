// Test fixture: the main scene's managers of the clock and progress, the menu and every window the
// menu and the encyclopedia open, laid out with the paths the game's content uses, and the book
// behaviours attached where the main scene attaches them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "book/books.h"
#include "platform/audio.h"
#include "platform/datetime.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "scenes/main_book_logic.h"
#include "scenes/main_parts.h"
#include "state/keys.h"

namespace book_fixture {

using platform::scene_object;

inline constexpr platform::color dim{0.35, 0.35, 0.35, 1};
inline constexpr platform::color opaque_white{1, 1, 1, 1};

inline scene_object& label(scene_object& parent, std::string name, std::string text = {}) {
  scene_object& o = parent.add_child(std::move(name));
  o.label = platform::label{std::move(text)};
  return o;
}

inline scene_object& control(scene_object& parent, std::string name, std::string target,
                             std::string operation, bool interactable = true) {
  scene_object& o = parent.add_child(std::move(name));
  o.image = platform::image{"", {1, 1, 1, 1}, 1, 0.5};
  o.button = platform::button{interactable, {{std::move(target), std::move(operation)}}};
  return o;
}

inline scene_object& hidden(scene_object& o) {
  o.set_active(false);
  return o;
}

inline void build_book(scene_object& canvas, game::book b) {
  const game::book_row& row = game::row_of(b);
  scene_object& page = canvas.add_child(row.page);
  page.image = platform::image{"", {1, 1, 1, 1}, 5, 8};
  label(page, "title");
  label(page, "comp_Text");
  label(page, "comp_count", "--");
  control(page, "return", "UImanager", "menu_clause");
  // Each page leads to its neighbours.
  const int n = static_cast<int>(b);
  const char* openers[] = {"Zukan_OP", "Zukan2_OP", "Zukan3_OP", "Zukan4_OP"};
  if (n > 0) control(page, "prev", "UImanager", openers[n - 1]);
  if (n < 3) control(page, "next", "UImanager", openers[n + 1]);
  for (int i = 0; i < game::kinds_per_family; ++i) {
    scene_object& tile = control(page, row.page_entry[i], "UImanager", row.entry_opener[i], false);
    tile.image->tint = dim;
    hidden(tile.add_child("new"));
  }
  hidden(page);

  scene_object& window = canvas.add_child(row.entry_window);
  label(window, "title");
  for (int i = 0; i < game::kinds_per_family; ++i) {
    scene_object& panel = window.add_child(row.panel[i]);
    label(panel, "name");
    label(panel, "report1");
    hidden(panel.add_child("new"));
    control(panel, "return", "UImanager", row.entry_closer);
    if (b == game::book::letters) {
      hidden(panel);
      continue;
    }
    label(panel, "count");
    label(panel, "count_p", "--");
    // Food panels carry heart art of their own that the game never tints.
    for (const char* heart : {"heart2", "heart3"}) {
      scene_object& h = panel.add_child(heart);
      h.image = platform::image{"heart", dim};
    }
    if (b != game::book::foods) {
      label(panel, "lave_count");
      hidden(label(panel, "report2"));
      hidden(label(panel, "report3"));
    }
    if (b == game::book::otters) {
      label(panel, "report2b", "?");
      label(panel, "report3b", "?");
    }
    hidden(panel);
  }
  if (b == game::book::letters) hidden(control(window, "clause", "UImanager", "zukan4_clause2"));
  hidden(window);
}

// The menu, the feed and settings windows and the four books; the facility window is the real
// one the progress content builds.
inline void build_windows(platform::scene& s) {
  scene_object& canvas = *s.find("Canvas");
  // As the content builds them: not tappable until the menu's operations are attached.
  control(canvas, "menu1", "UImanager", "Esa_Wind_OP", false);
  control(canvas, "menu2", "UImanager", "Set_Wind_OP", false);
  control(canvas, "menu3", "UImanager", "Zukan_OP", false);

  scene_object& feed = canvas.add_child("esa_wind");
  label(feed, "title");
  for (int n = 0; n < 5; ++n) {
    scene_object& choice = feed.add_child("tabemono" + std::to_string(n + 1));
    control(choice, "Button", "Canvas/timebar", "fish_set" + std::to_string(n));
    label(choice, "performance");
  }
  control(feed, "return", "UImanager", "menu_clause");
  hidden(feed);

  scene_object& settings = canvas.add_child("setting_wind");
  control(settings, "return", "UImanager", "menu_clause");
  hidden(settings);

  for (game::book b : game::all_books) build_book(canvas, b);
}

// A game of the managers and windows above on an in-memory store, one frame in.
class game_fixture {
 public:
  game_fixture()
      : store(platform::key_value_store::in_memory(log)),
        e(platform::engine_services{clock, *store, log, audio, {}}) {
    log.set_echo_to_stderr(false);
    clock.set(platform::make_utc(2026, 1, 1, 12));
    // Not a first run: no help, no seeded visitors.
    store->write_int(game::keys::HELP, 1);
  }

  platform::scene& start(const std::function<void(platform::scene&)>& extra = {}) {
    e.register_scene("test", [extra](platform::scene& s) {
      s.add_root("BG");
      s.add_root("Canvas").ui_root = true;
      scenes::build_main_clock(s);
      scenes::build_main_progress(s);
      build_windows(s);
      scenes::attach_book_behaviours(s);
      if (extra) extra(s);
    });
    e.load_scene("test");
    e.step(1.0 / 60);
    log.take_recent();
    return s();
  }

  platform::scene& s() { return *e.current_scene(); }
  scene_object& at(std::string_view path) {
    scene_object* o = s().find_path("Canvas/" + std::string(path));
    if (!o) throw std::runtime_error("no Canvas/" + std::string(path));
    return *o;
  }
  bool shown(std::string_view path) { return at(path).active_self(); }
  std::string text(std::string_view path) { return at(path).label->text; }
  void call(std::string_view op) {
    if (!s().find("UImanager")->call(op))
      throw std::runtime_error("no operation " + std::string(op));
  }
  // A tap on a button, through its bindings.
  bool press(std::string_view path) { return e.press(at(path)); }
  int read(std::string_view key) { return store->read_int(key, 0); }
  void set(std::string_view key, int value) {
    store->write_int(key, value);
    store->save();
  }

  platform::manual_utc_clock clock;
  platform::log_sink log;
  platform::recording_audio audio;
  std::unique_ptr<platform::key_value_store> store;
  platform::engine e;
};

}  // namespace book_fixture
