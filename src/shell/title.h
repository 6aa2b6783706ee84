// The title scene's two classes: the title button's timing and the language choice.
#pragma once

#include "platform/behaviour.h"

namespace game {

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
