// The music and the three sound effects, with the music and effect flags the settings switch.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/widgets.h"

namespace game {

class sound_manager : public platform::behaviour_of<sound_manager> {
 public:
  // The first four audio sources of the object, in this order: its own, then its children's.
  platform::audio_source* BGM = nullptr;
  platform::audio_source* SE_dec = nullptr;
  platform::audio_source* SE_cry1 = nullptr;
  platform::audio_source* SE_cry2 = nullptr;
  // 0 on, 1 off.
  std::int32_t BGM_setteing = 0;
  std::int32_t SE_setteing = 0;

  void on_first_frame() override;
  // SE_dec_class, SE_cry1_class, SE_cry2_class, BGM_class, BGM_class_setting, BGM_open_setting,
  // SE_class_setting, SE_open_setting.
  const platform::operation_table& operations() const override;

  void SE_dec_class();
  void SE_cry1_class();
  void SE_cry2_class();
  // The music clip once more over the running music, whatever the flag.
  void BGM_class();
  void BGM_class_setting();
  void BGM_open_setting();
  void SE_class_setting();
  void SE_open_setting();

 private:
  void effect(platform::audio_source* source);
};

}  // namespace game
