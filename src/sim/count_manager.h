// Play counters: one count per otter, food, animal and letter kind, the "new" pop-up of a first
// meeting, the friendship thresholds and the unlocks that hang on the counts.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/behaviour.h"

namespace game {

class count_manager : public platform::behaviour_of<count_manager> {
 public:
  std::array<std::int32_t, 16> OBJcount{};
  std::array<std::int32_t, 16> Itemcount{};
  std::array<std::int32_t, 16> Animalcount{};
  std::array<std::int32_t, 16> Tipscount{};
  // Friendship levels 2 and 3, per group of four otter kinds (otter index / 4).
  std::array<std::int32_t, 4> heart2_level{100, 100, 100, 100};
  std::array<std::int32_t, 4> heart3_level{300, 300, 300, 300};

  void on_first_frame() override;
  // OBJcount_KEN ... OBJcount_YOUKAI, Itemcount_fishA ... Itemcount_crabD, Animalcount_kapi ...
  // Animalcount_tuti2, Tipscount_1 ... Tipscount_16, kawausocount_total, Animalcount_total.
  const platform::operation_table& operations() const override;

  // One finished play, by index in the kind order (letters: index 0 is letter 1); the named
  // operations run these.
  void OBJcount_kind(int otter);
  void Itemcount_kind(int food);
  void Animalcount_kind(int animal);
  void Tipscount_kind(int letter_index);

  void kawausocount_total();
  void Animalcount_total();

 private:
  // Adds one (stopping at the top of the 32-bit range) and shows the "new" pop-up on the first.
  std::int32_t add_play(std::int32_t& count);
  void unlock(int flag);
};

}  // namespace game
