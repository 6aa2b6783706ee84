// The title scene's two classes: the title button's timing and the language choice.
#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class engine;
}

namespace game {

// The battery saver's frame rate: the window loop draws at the lower of the engine's target and
// this cap while the switch is on.
constexpr int battery_saver_fps = 30;
// Switches the cap on or off for the rest of the run.
void apply_battery_saver(platform::engine& e, bool on);

class title : public platform::behaviour_of<title> {
 public:
  void on_first_frame() override;
  const platform::operation_table& operations() const override;

  void button_ON();
  void Onclick();
};

class title_LANGUAGE : public platform::behaviour_of<title_LANGUAGE> {
 public:
  void on_create() override;
  const platform::operation_table& operations() const override;

  void NO_LANGUAGESET();
  void _LANGUAGESET();

  int LANGUAGE = 0;

 private:
  void show(bool japanese, bool english);
};

}  // namespace game
