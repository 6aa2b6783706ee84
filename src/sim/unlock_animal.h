// The sixteen animal unlock flags: each condition's owner calls its flag operation whenever the
// condition holds, and the flag is written (again) as 1 and saved.
#pragma once

#include "platform/core/behaviour.h"

namespace game {

class UnlockAnimal : public platform::behaviour_of<UnlockAnimal> {
 public:
  // UnlockAnimalFLAG1 ... UnlockAnimalFLAG16, unlockdebagLog.
  const platform::operation_table& operations() const override;

  // Flag n = 1..16 admits the animal of index n - 1; the named operations run this.
  void UnlockAnimalFLAG(int n);
  // One log line per flag, in flag order.
  void unlockdebagLog();

 private:
  // The flag of animal `index` (0..15), for the named operations.
  void unlock_index(int index) { UnlockAnimalFLAG(index + 1); }
};

}  // namespace game
