// The developer panel's visibility.
#include "devtools/developer_panel.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace game {

namespace {
// Keeps one on/off flag for the run in the engine and shows the debug panel to match. Turning the
// mode on activates the panel in the current scene, while a developer_panel in a later scene reads
// the flag on its first frame and opens its own. Opening or closing the panel leaves the flag
// alone.
struct developer_run {
  bool on = false;
};
}  // namespace

bool developer_mode(platform::engine& e) {
  return e.run_lasting<developer_run>().on;
}

void enter_developer_mode(platform::engine& e) {
  // Tested before the flag is set: a repeated call logs nothing but still reopens a closed panel.
  if (!e.run_lasting<developer_run>().on) e.log().write("developer mode on");
  e.run_lasting<developer_run>().on = true;
  if (platform::scene* s = e.current_scene())
    if (platform::scene_object* panel = s->find_path(developer_panel::panel_path))
      panel->set_active(true);
}

const platform::operation_table& developer_panel::operations() const {
  static const auto table = platform::operation_table::of<developer_panel>({
      {"panel_open", &developer_panel::panel_open},
      {"panel_close", &developer_panel::panel_close},
  });
  return table;
}

void developer_panel::on_first_frame() {
  if (developer_mode(engine())) panel_open();
}

void developer_panel::panel_open() {
  if (platform::scene_object* panel = scene().find_path(panel_path)) panel->set_active(true);
}

void developer_panel::panel_close() {
  if (platform::scene_object* panel = scene().find_path(panel_path)) panel->set_active(false);
}

}  // namespace game
