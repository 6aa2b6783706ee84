// The main otter answers a touch: its one-second reaction pose and a cry; nothing is stored.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

// On "main_kawauso", whose unseen sprite covers its poses.
class main_otter_touch : public platform::behaviour_of<main_otter_touch> {
 public:
  void on_pointer_enter() override;
};

}  // namespace game
