// The developer panel's operations: direct edits of the stored progress (`debug_script`) and a
// log of the spawner's live counts (`debugLog_script`). They touch only the store: managers pick
// a change up when they next read it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/behaviour.h"
#include "state/kinds.h"

namespace game {

// The nine arrays of sixteen that both classes load, slot i the i-th kind.
struct progress_arrays {
  using row = std::array<std::int32_t, kinds_per_family>;
  row OBJcount{}, OBJnewflag{}, Itemcount{}, Itemnewflag{}, Animalcount{}, Animalnewflag{},
      Tipscount{}, Tipsnewflag{}, UnlockAnimal{};
};

class debug_script : public platform::behaviour_of<debug_script>, public progress_arrays {
 public:
  void on_first_frame() override;
  // OBJCOUNT_lord, OBJCOUNT_save, point_up, ALLunlock, memoryclear and the six kankyou buttons.
  const platform::operation_table& operations() const override;

  void OBJCOUNT_lord();
  // Writes the arrays back; the next save of any writer takes them to disk.
  void OBJCOUNT_save();
  void point_up();
  void ALLunlock();
  void memoryclear();
  // The facility-level buttons of the panel do nothing.
  void kankyou_nothing() {}
};

class debugLog_script : public platform::behaviour_of<debugLog_script>, public progress_arrays {
 public:
  std::int32_t current_kawauso = 0, current_item = 0, current_fish = 0, current_animal = 0;

  // LogOut, OBJCOUNT_lord.
  const platform::operation_table& operations() const override;
  void LogOut();
  void OBJCOUNT_lord();

 private:
  platform::routine LogCorou();
};

}  // namespace game
