// Short-lived pop-ups: one that removes itself 1.5 s after it appears, and one that shows the
// picture of the stored language.
#pragma once

#include <string>
#include <utility>

#include "platform/core/behaviour.h"

namespace game {

class new_popupwind : public platform::behaviour_of<new_popupwind> {
 public:
  static constexpr double lifetime_seconds = 1.5;

  void on_first_frame() override;
  const platform::operation_table& operations() const override;

  // Removes the pop-up with its children.
  void Destroy();
};

class Newpop : public platform::behaviour_of<Newpop> {
 public:
  platform::sprite* m_Image = nullptr;
  std::string sprite1;  // Japanese picture
  std::string sprite2;  // English picture

  Newpop() = default;
  Newpop(std::string japanese, std::string english)
      : sprite1(std::move(japanese)), sprite2(std::move(english)) {}

  void on_first_frame() override;
  const platform::operation_table& operations() const override;

  void Sprite_change();
};

}  // namespace game
