// The developer panel "Canvas/debug_panel": hidden from players. A start option or a key chord
// turns developer mode on for the run; then the panel opens, and each main scene opens it again.
#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class engine;
}

namespace game {

// On "debug", with the panel's operations.
class developer_panel : public platform::behaviour_of<developer_panel> {
 public:
  void on_first_frame() override;
  // panel_open, panel_close.
  const platform::operation_table& operations() const override;
  void panel_open();
  void panel_close();

  static constexpr const char* panel_path = "Canvas/debug_panel";
};

// Developer mode for this run (the --dev option, or the key chord): opens the panel of the scene
// now shown, if it has one, and of every main scene after.
void enter_developer_mode(platform::engine& e);
bool developer_mode(platform::engine& e);

}  // namespace game
