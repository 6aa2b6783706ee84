// Facilities: the facility window's price and level labels, and the scenery of each level.
#include "sim/level_manager.h"

#include <string>
#include <vector>

#include "platform/storage/store.h"
#include "sim/point_counter.h"
#include "sim/unlock_animal.h"
#include "state/keys.h"

namespace game {

namespace {

// Turns the stored level of a facility into label texts and into scenery pieces shown or hidden.
// The scenery is data: each facility has a list of steps, and apply_scenery walks it against the
// level, switching children of "BG" and asking for the animal unlock tied to a step. This happens
// once for each facility at start and again through levelcheck, which also rewrites the labels.
// The level is read from the store each time, so a new level must be stored before levelcheck
// runs.
struct scenery_change {
  std::string_view piece;
  bool shown;
};
// One step of a facility's scenery: applied when the stored level reaches `level` (cumulative
// facilities) or equals it (the playground), then unlocks `unlock_flag` when not 0.
struct scenery_step {
  int level;
  // Applied in list order; a piece not named here keeps the state it has.
  std::vector<scenery_change> changes;
  int unlock_flag = 0;
};
struct facility_scenery {
  // When true, the steps up to the level run one after another and later ones undo earlier ones,
  // so they must stand in rising order. When false, just the step equal to the level runs, so it
  // has to hide the pieces of the level before it by itself.
  bool cumulative;
  std::vector<scenery_step> steps;
};

// Built at the first call. The position in the array is the facility index used by LEVEL_SET and
// apply_scenery, so the order is fixed.
const std::array<facility_scenery, 3>& scenery() {
  static const std::array<facility_scenery, 3> s{{
      // campfire
      {true,
       {{1, {{"BG_takibi1", true}}},
        {2, {{"BG_takibi1", false}, {"BG_takibi2", true}, {"BG_maruta1", true}}},
        {3,
         {{"BG_takibi2", false},
          {"BG_takibi3", true},
          {"BG_sakana1", true},
          {"BG_maruta1", true},
          {"BG_maruta2", true}},
         9},
        {4,
         {{"BG_takibi3", false},
          {"BG_sakana1", false},
          {"BG_takibi4", true},
          {"BG_maruta1", true},
          {"BG_maruta2", true}}}}},
      // playground
      {false,
       {{1,
         {{"BG_marutaA1", true},
          {"BG_marutaA2", true},
          {"BG_marutaA3", true},
          {"BG_marutaA4", true}}},
        {2,
         {{"BG_marutaA1", false},
          {"BG_marutaA2", false},
          {"BG_marutaA3", false},
          {"BG_marutaA4", false},
          {"BG_marutaB", true}}},
        {3,
         {{"BG_marutaB", false},
          {"BG_marutaC1", true},
          {"BG_marutaC2", true},
          {"BG_marutaC3", true}}},
        {4,
         {{"BG_marutaC1", false},
          {"BG_marutaC2", false},
          {"BG_marutaC3", false},
          {"BG_marutaD1", true},
          {"BG_marutaD2", true},
          {"BG_marutaD3", true},
          {"BG_marutaD4", true}}}}},
      // tree nuts
      {true,
       {{1,
         {{"BG_kinomiA1", true},
          {"BG_kinomiB1", true},
          {"BG_marutaBG1", true},
          {"BG_flour1A", true},
          {"BG_flour1B", true}}},
        {2,
         {{"BG_kinomiA2", true},
          {"BG_kinomiB2", true},
          {"BG_marutaBG2", true},
          {"BG_flour2A", true},
          {"BG_flour2B", true}}},
        {3,
         {{"BG_kinomiA3", true}, {"BG_kinomiB3", true}, {"BG_flour3A", true}, {"BG_flour3B", true}},
         12},
        {4,
         {{"BG_kinomiA4", true},
          {"BG_kinomiB4", true},
          {"BG_flour4A", true},
          {"BG_flour4B", true},
          {"BG_flour4C", true}}}}},
  }};
  return s;
}

}  // namespace

const platform::operation_table& Level_manager::operations() const {
  static const auto table = platform::operation_table::of<Level_manager>({
      {"kan_set0", &Level_manager::kan_set0},
      {"kan_set1", &Level_manager::kan_set1},
      {"kan_set2", &Level_manager::kan_set2},
      {"levelcheck0", &Level_manager::levelcheck0},
      {"levelcheck1", &Level_manager::levelcheck1},
      {"levelcheck2", &Level_manager::levelcheck2},
      {"KAN_SET_BG0", &Level_manager::KAN_SET_BG0},
      {"KAN_SET_BG1", &Level_manager::KAN_SET_BG1},
      {"KAN_SET_BG2", &Level_manager::KAN_SET_BG2},
  });
  return table;
}

// Restores the scenery of the stored levels. The labels are not touched here; they wait for a
// levelcheck.
void Level_manager::on_first_frame() {
  kan_level_set = find("Canvas");
  KAN_SET_BG0();
  KAN_SET_BG1();
  KAN_SET_BG2();
}

// A facility never bought reads as 0, and no step has level 0, so its scenery stays as the scene
// has it.
std::int32_t Level_manager::stored_level(int facility) const {
  return store().read_int(keys::LEVEL_SET(facility), 0);
}

// Hands the purchase to the point counter on "Canvas". Neither the stored level nor the labels are
// changed in this method, and without a point counter nothing happens.
void Level_manager::buy(int facility) {
  auto* points = find_behaviour<point_counter>("Canvas");
  if (!points) return;
  if (facility == 0) points->Level_cost0();
  if (facility == 1) points->Level_cost1();
  if (facility == 2) points->Level_cost2();
}

// The facility must be 0 to 2, since it indexes the label names and the scenery table. The scenery
// is applied even when the level is out of range for the labels or the canvas is not found.
void Level_manager::levelcheck(int facility) {
  if (!kan_level_set) kan_level_set = find("Canvas");
  const std::int32_t level = stored_level(facility);
  // Levels only ever hold 0..4; any other value leaves the labels as they are.
  if (kan_level_set && level >= 0 && level <= 4) {
    // Both tables are indexed by the level itself, so each needs five entries, for levels 0 to 4.
    const auto& prices = facility == 0   ? kan_level_set0
                         : facility == 1 ? kan_level_set1
                                         : kan_level_set2;
    const auto& levels = facility == 0   ? kan_level_set0_Lv
                         : facility == 1 ? kan_level_set1_Lv
                                         : kan_level_set2_Lv;
    // A missing child, or one without a label, is passed over, and the other label is still set.
    if (auto* price = kan_level_set->find_child(price_label[facility]); price && price->label)
      price->label->text = std::string(prices[level]);
    if (auto* lv = kan_level_set->find_child(level_label[facility]); lv && lv->label)
      lv->label->text = std::string(levels[level]);
  }
  if (facility == 0) KAN_SET_BG0();
  if (facility == 1) KAN_SET_BG1();
  if (facility == 2) KAN_SET_BG2();
}

void Level_manager::KAN_SET_BG0() {
  apply_scenery(0);
}
void Level_manager::KAN_SET_BG1() {
  apply_scenery(1);
}
void Level_manager::KAN_SET_BG2() {
  apply_scenery(2);
}

// Can be repeated at will, as it sets states and does not toggle them. For the campfire at level
// 3, step 1 shows BG_takibi1, step 2 swaps it for BG_takibi2 and step 3 swaps that for BG_takibi3,
// all within one call.
void Level_manager::apply_scenery(int facility) {
  const std::int32_t level = stored_level(facility);
  platform::scene_object* bg = find("BG");
  const facility_scenery& f = scenery()[facility];
  for (const scenery_step& step : f.steps) {
    // A level above 4 still runs all four steps of a cumulative facility, but matches none of the
    // playground's.
    if (f.cumulative ? level < step.level : level != step.level) continue;
    if (bg)
      for (const scenery_change& c : step.changes)
        if (platform::scene_object* piece = bg->find_child(c.piece)) piece->set_active(c.shown);
    // Stands outside the test for "BG", so the unlock is asked for even without scenery. It
    // repeats at each start, and a campfire at level 4 still passes step 3 and asks for flag 9.
    if (step.unlock_flag)
      if (auto* u = find_behaviour<UnlockAnimal>("UnlockAnimal"))
        u->UnlockAnimalFLAG(step.unlock_flag);
  }
}

}  // namespace game
