// Kind lookups.
#include "state/kinds.h"

#include <algorithm>

namespace game {

namespace {
// Turns a kind text into its index by a linear, case-sensitive search of the family's array: "ken"
// gives 0, while "KEN", an empty text or an unknown one gives nullopt.
template <class A>
std::optional<int> index_in(const A& names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<int>(it - names.begin());
}
}  // namespace

std::optional<int> otter_index(std::string_view name) {
  return index_in(otter_names, name);
}
std::optional<int> food_index(std::string_view name) {
  return index_in(food_names, name);
}
std::optional<int> animal_index(std::string_view name) {
  return index_in(animal_names, name);
}

}  // namespace game
