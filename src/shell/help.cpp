// The help window's three operations and its one automatic showing per installation.
#include "shell/help.h"

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "state/keys.h"

namespace game {

namespace {

// Switches the window and its page pictures on and off under the canvas. HELP_OP loads the stored
// language into LANGUAGE, and the two page-turning operations reuse that value without reading the
// store again, so a language changed while the window is open takes effect at the next HELP_OP. A
// scene object that cannot be found is reported and passed over.
struct help_pages {
  std::string_view first, second;
};
// By language: 0 Japanese, 1 English.
constexpr std::array<help_pages, 2> pages{
    {{"Help/Image1", "Help/Image2"}, {"Help/Image1_eng", "Help/Image2_eng"}}};

// Guards the index into pages, which has two entries: a stored 2 or -1 would read outside the
// array.
bool known_language(std::int32_t language) {
  return language == 0 || language == 1;
}

}  // namespace

const platform::operation_table& Help::operations() const {
  static const auto table = platform::operation_table::of<Help>({
      {"HELP_OP", &Help::HELP_OP},
      {"HELP_OP2", &Help::HELP_OP2},
      {"HELP_CLASE", &Help::HELP_CLASE},
      {"HELP_back", &Help::HELP_back},
  });
  return table;
}

void Help::on_first_frame() {
  Helpflag = store().read_int(keys::HELP, 0);
  log().write("HELPFLG" + platform::format_decimal(Helpflag));
  if (Helpflag != 0) return;
  HELP_OP();
  // Stored at once, so a restart before the pages are read does not show them again.
  store().write_int(keys::HELP, 1);
  store().save();
}

void Help::HELP_OP() {
  LANGUAGE = store().read_int(keys::KEY_LANGUAGE, 0);
  if (!known_language(LANGUAGE)) return;
  platform::scene_object* canvas = find("Canvas");
  set_shown(canvas, window, true);
  set_shown(canvas, pages[LANGUAGE].first, true);
}

void Help::HELP_OP2() {
  if (!known_language(LANGUAGE)) return;
  platform::scene_object* canvas = find("Canvas");
  set_shown(canvas, pages[LANGUAGE].first, false);
  set_shown(canvas, pages[LANGUAGE].second, true);
}

void Help::HELP_back() {
  if (!known_language(LANGUAGE)) return;
  platform::scene_object* canvas = find("Canvas");
  set_shown(canvas, pages[LANGUAGE].second, false);
  set_shown(canvas, pages[LANGUAGE].first, true);
}

void Help::HELP_CLASE() {
  platform::scene_object* canvas = find("Canvas");
  // Page 2 is hidden in both languages, so closing does not depend on LANGUAGE. HELP_OP shows page
  // 1 without hiding page 2, so a second page left active here would appear along with it at the
  // next opening.
  set_shown(canvas, pages[0].second, false);
  set_shown(canvas, pages[1].second, false);
  set_shown(canvas, window, false);
}

void Help::set_shown(platform::scene_object* canvas, std::string_view path, bool shown) const {
  platform::scene_object* o = canvas ? canvas->find_child(path) : nullptr;
  if (!o) {
    // A missing canvas and a missing child end in this same report, and the caller carries on with
    // its next object.
    engine().programming_error("Help: the scene has no Canvas/" + std::string(path));
    return;
  }
  o->set_active(shown);
}

}  // namespace game
