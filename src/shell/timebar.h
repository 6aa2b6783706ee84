// The feed window's five buy buttons: each asks the points manager to sell one feed option.
#pragma once

#include "platform/behaviour.h"

namespace game {

class timebar : public platform::behaviour_of<timebar> {
 public:
  const platform::operation_table& operations() const override;

  // Feed options 0 to 4 (15 minutes to 8 hours); the price check and the purchase are
  // `point_counter`'s `bar_cost0` .. `bar_cost4` on "Canvas".
  void fish_set0() { buy(0); }
  void fish_set1() { buy(1); }
  void fish_set2() { buy(2); }
  void fish_set3() { buy(3); }
  void fish_set4() { buy(4); }

 private:
  void buy(int option);
};

}  // namespace game
