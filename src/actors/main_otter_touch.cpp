// A touch on the main otter asks its manager for the reaction pose and plays a cry.
#include "actors/main_otter_touch.h"

#include "actors/main_kawauso.h"
#include "shell/sound_manager.h"

namespace game {

void main_otter_touch::on_pointer_enter() {
  if (auto* main = find_behaviour<main_kawauso_manager>("main_kawauso_manager"))
    main->main_kawauso_05();
  if (auto* sound = find_behaviour<sound_manager>("sound_manager")) sound->SE_cry1_class();
}

}  // namespace game
