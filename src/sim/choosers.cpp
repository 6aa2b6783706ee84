// The weighted draws of otter, item, fish and animal kinds.
#include "sim/choosers.h"

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/store.h"
#include "state/keys.h"
#include "state/kinds.h"

namespace game {

namespace {

// Otter weights by kind; the animals share them, kind for kind.
constexpr std::array<float, kinds_per_family> otter_weight{50, 50, 45, 40, 45, 45, 40, 38,
                                                           40, 40, 35, 33, 35, 35, 30, 25};
// The types must match for this copy to compile, so kinds_per_family is 16 and the indexes of
// otters and animals run over the same range.
constexpr std::array<float, 16> animal_weight = otter_weight;
// Set against weights of 25 to 50. With only the first animal unlocked the total is 51, so "Null"
// comes about once in 51 draws; with none unlocked it is the only entry.
constexpr float null_animal_weight = 1;

// The item kinds are the foods after the four fish: kaiA..kaiD, FrogA..FrogD, crabA..crabD.
constexpr int first_item_food = 4;
// The weight belongs to each food, not to its group. At level 2 the total is 4 x 40 + 4 x 35 + 4 x
// 30 = 420, so one given shellfish has 40 chances in 420.
constexpr std::array<float, 3> item_group_weight{40, 35, 30};

// Sums to 420: the first fish takes about 48 % of the draws, the next two 24 % each and the last 5
// %.
constexpr std::array<float, 4> fish_weight{200, 100, 100, 20};

}  // namespace

// ================================================================================================
// The shared draw
// ================================================================================================

void weighted_chooser::on_first_frame() {
  // The drawn kind is dropped; what stays is the filled tables.
  GetDropItem();
}

// The order matters: the tables are built from what refresh read, and the key is drawn from those
// tables.
std::string weighted_chooser::GetDropItem() {
  refresh();
  InitializeDicts();
  return kind_of(Choose());
}

// Draws from the tables as they stand, without a rebuild; GetDropItem is the way to count a fresh
// level or unlock.
int weighted_chooser::Choose() {
  return choose_with(static_cast<float>(random().value01()));
}

float weighted_chooser::total_weight() const {
  float total = 0;
  for (const auto& [key, weight] : itemDropDict) total += weight;
  return total;
}

// Takes each weight off the target until the rest fits in a band. For the fish, r = 0.75 gives
// 315; less 200 is 115, less 100 is 15, which is below 100, so key 2. A target exactly on a
// border, such as 200, belongs to the next entry.
int weighted_chooser::choose_with(float r) const {
  float target = total_weight() * r;
  for (const auto& [key, weight] : itemDropDict) {
    if (target < weight) return key;
    target -= weight;
  }
  // Reached with an empty table, or when r is 1 and the target equals the whole total.
  return 0;
}

std::string weighted_chooser::kind_of(int key) const {
  for (const auto& [k, kind] : itemInfo)
    if (k == key) return kind;
  return {};
}

// Both tables get the same key together, so a key found by the walk has a text.
void weighted_chooser::add(int key, std::string kind, float weight) {
  itemInfo.emplace_back(key, std::move(kind));
  itemDropDict.emplace_back(key, weight);
}

// ================================================================================================
// Otters: four more kinds per campfire level, up to level 3
// ================================================================================================

void RandomWithWeight::refresh() {
  set_level = store().read_int(keys::LEVEL_SET0, 0);
}

void RandomWithWeight::InitializeDicts() {
  itemInfo.clear();
  itemDropDict.clear();
  for (int i = 0; i < kinds_per_family; ++i) {
    const int needs_level = i / 4;  // the first four always come
    // Kinds 4 to 7 need level 1, 8 to 11 level 2, 12 to 15 level 3; level 4 adds none. The first
    // test keeps the first four even for a negative stored level.
    if (needs_level == 0 || set_level >= needs_level)
      add(i, std::string(otter_names[i]), otter_weight[i]);
  }

  const std::string level = platform::format_decimal(set_level);
  if (set_level >= 1) log().write("処理してます？" + level);
  if (set_level >= 2) log().write("処理してます2？" + level);
  for (int l = 1; l <= 3; ++l)
    if (set_level >= l) log().write("処理してます？抽選確立" + level);
}

// ================================================================================================
// Items: shellfish always, frogs from campfire level 1, crabs from level 2
// ================================================================================================

void RandomWithWeight_item::refresh() {
  set_level = store().read_int(keys::LEVEL_SET0, 0);
}

void RandomWithWeight_item::InitializeDicts() {
  itemInfo.clear();
  itemDropDict.clear();
  for (int key = 0; key < 12; ++key) {
    const int group = key / 4;  // shellfish always, then frogs, then crabs
    // Keys start at 0 while the names start after the fish: key 5 is food_names[9], in group 1,
    // with weight 35.
    if (group == 0 || set_level >= group)
      add(key, std::string(food_names[first_item_food + key]), item_group_weight[group]);
  }

  const std::string level = platform::format_decimal(set_level);
  if (set_level >= 1) log().write("処理してます？" + level);
  if (set_level >= 2) log().write("処理してます2？" + level);
}

// ================================================================================================
// Fish: one fixed table
// ================================================================================================

void RandomWithWeight_Fish::InitializeDicts() {
  itemInfo.clear();
  itemDropDict.clear();
  for (int key = 0; key < 4; ++key) add(key, std::string(food_names[key]), fish_weight[key]);
}

// ================================================================================================
// Animals: the unlocked ones, and "Null" for no visit
// ================================================================================================

void RandomWithWeight_animal::unlock() {
  // The store keys count from 1, the array from 0.
  for (int i = 0; i < kinds_per_family; ++i)
    animalunlock[i] = store().read_int(keys::UnlockAnimal(i + 1), 0);
}

void RandomWithWeight_animal::InitializeDicts() {
  itemInfo.clear();
  itemDropDict.clear();
  for (int i = 0; i < kinds_per_family; ++i)
    if (animalunlock[i] > 0) add(i, std::string(animal_names[i]), animal_weight[i]);
  // Key 16 lies just past the animal keys 0 to 15, so it cannot clash with one.
  add(kinds_per_family, "Null", null_animal_weight);
}

}  // namespace game
