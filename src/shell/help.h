// The two-page help: opens by itself on the very first start and from the settings window, in the
// pages of the stored language.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"

namespace platform {
class scene_object;
}

namespace game {

// Sits on "Canvas"; the pages are "Help/Image1", "Help/Image2" (Japanese) and "Help/Image1_eng",
// "Help/Image2_eng" (English), all under "Canvas".
class Help : public platform::behaviour_of<Help> {
 public:
  // "HELP" as read on the first frame.
  std::int32_t Helpflag = 0;
  // The language read by the last HELP_OP; page 2 follows it.
  std::int32_t LANGUAGE = 0;

  void on_first_frame() override;
  // HELP_OP, HELP_OP2, HELP_CLASE, HELP_back.
  const platform::operation_table& operations() const override;

  // Shows the window at page 1 of the stored language.
  void HELP_OP();
  // Page 1's "next": page 2 of the language page 1 was opened in.
  void HELP_OP2();
  // Page 2's "return": closes the window.
  void HELP_CLASE();
  // Page 2's way back to page 1 of the same language.
  void HELP_back();

  static constexpr std::string_view window = "Help";

 private:
  void set_shown(platform::scene_object* canvas, std::string_view path, bool shown) const;
};

}  // namespace game
