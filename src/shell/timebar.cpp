// The feed window's buy buttons, handing each purchase to the points manager.
#include "shell/timebar.h"

#include <array>

#include "sim/point_counter.h"

namespace game {

void timebar::buy(int option) {
  static constexpr std::array<void (point_counter::*)(), 5> cost{
      &point_counter::bar_cost0, &point_counter::bar_cost1, &point_counter::bar_cost2,
      &point_counter::bar_cost3, &point_counter::bar_cost4};
  if (auto* points = find_behaviour<point_counter>("Canvas")) (points->*cost.at(option))();
}

const platform::operation_table& timebar::operations() const {
  static const auto table = platform::operation_table::of<timebar>({
      {"fish_set0", &timebar::fish_set0},
      {"fish_set1", &timebar::fish_set1},
      {"fish_set2", &timebar::fish_set2},
      {"fish_set3", &timebar::fish_set3},
      {"fish_set4", &timebar::fish_set4},
  });
  return table;
}

}  // namespace game
