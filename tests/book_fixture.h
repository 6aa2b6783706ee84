// Test fixture: the main scene with the book behaviours attached where the main scene attaches
// them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "scenes/main_book_logic.h"
#include "scenes/scenes.h"
#include "state/keys.h"
#include "support/harness.h"

namespace book_fixture {

using platform::scene_object;

inline constexpr platform::color dim{0.35, 0.35, 0.35, 1};
inline constexpr platform::color opaque_white{1, 1, 1, 1};

// The main scene on an in-memory store, one frame in.
class game_fixture : public testing_support::engine_fixture {
 public:
  game_fixture() {
    clock.set(platform::make_utc(2026, 1, 1, 12));
    // Not a first run: no help, no seeded visitors.
    set(game::keys::HELP, 1);
  }

  platform::scene& start(const std::function<void(platform::scene&)>& extra = {}) {
    return start_scene("test", [extra](platform::scene& s) {
      scenes::build_main(s);
      scenes::attach_book_behaviours(s);
      if (extra) extra(s);
    });
  }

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
};

}  // namespace book_fixture
