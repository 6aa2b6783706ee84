// Completion rates: the share of each book's sixteen kinds met at least once, shown on the four
// book pages (`complete_UI`), and a bare otter-only count (`comp_UI`).
#pragma once

#include <array>
#include <cstdint>

#include "book/books.h"
#include "platform/core/behaviour.h"

namespace game {

// The whole percentage of n met kinds out of sixteen, halves away from zero: 2 -> 13.
std::int32_t whole_percent_of_met(int met);

class complete_UI : public platform::behaviour_of<complete_UI> {
 public:
  // The rate labels "wind/comp_count" .. "wind4/comp_count" below this object.
  platform::scene_object* comp_text = nullptr;
  platform::scene_object* comp_text2 = nullptr;
  platform::scene_object* comp_text3 = nullptr;
  platform::scene_object* comp_text4 = nullptr;
  std::array<std::int32_t, kinds_per_family> OBJcount{};
  std::array<std::int32_t, kinds_per_family> Itemcount{};
  std::array<std::int32_t, kinds_per_family> Animalcount{};
  std::array<std::int32_t, kinds_per_family> Tipscount{};

  // complete_check, getLoad.
  const platform::operation_table& operations() const override;

  // Reloads the counters, logs the four rates and writes the four labels.
  void complete_check();
  // Reads the sixty-four counters.
  void getLoad();
};

class comp_UI : public platform::behaviour_of<comp_UI> {
 public:
  platform::scene_object* comp_text = nullptr;  // "wind/comp_count" below this object
  std::array<std::int32_t, kinds_per_family> OBJcount{};
  std::int32_t compcount_check = 0;  // otter kinds met
  std::int32_t complete = 0;         // their whole percentage

  // complete_check.
  const platform::operation_table& operations() const override;

  void complete_check();
};

}  // namespace game
