// The four weighted choosers: their tables by campfire level and unlock flags, the draw's bands,
// and when a change takes effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/datetime.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/bar_manager.h"
#include "sim/choosers.h"
#include "sim/realtime_manager.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "state/names.h"
#include "support/clock_scene.h"
#include "support/scenario.h"

namespace {

using game::realtime_manager;
using platform::utc_time;
using testing_support::clock_scene;

// ================================================================================================
// Weighted choosers
// ================================================================================================

class choosers : public clock_scene {
 protected:
  // Finds the object by name in the current scene and dereferences at once, so load() has to come
  // first and the object must carry a T.
  template <class T>
  T& chooser(const char* name) {
    return *e.current_scene()->find(name)->get<T>();
  }
  static std::vector<std::string> kinds(const game::weighted_chooser& c) {
    std::vector<std::string> out;
    for (auto& [key, kind] : c.itemInfo) out.push_back(kind);
    return out;
  }
  // The key whose band holds the middle of each band, walked in order.
  static void expect_bands(const game::weighted_chooser& c) {
    // Bands follow the order of itemDropDict, each starting where the weights before it end.
    // Probing the middle keeps float rounding at the edges out of the result: weights 45 and 1 are
    // probed at 22.5/46 and 45.5/46. The table must already be built, or there is nothing to
    // check.
    float start = 0;
    const float total = c.total_weight();
    for (auto& [key, weight] : c.itemDropDict) {
      EXPECT_EQ(c.choose_with((start + weight / 2) / total), key) << "band of key " << key;
      start += weight;
    }
  }
};

TEST_F(choosers, otter_and_item_tables_follow_the_campfire_level) {
  load();
  auto& otters = chooser<game::RandomWithWeight>("RandomWithWeight");
  auto& items = chooser<game::RandomWithWeight_item>("RandomWithWeight_item");
  struct level_case {
    std::int32_t level;
    std::size_t otter_kinds;
    float otter_total;
    std::size_t item_kinds;
    float item_total;
  };
  // Levels outside the range behave like the nearest end: -1 gives the table of 0, and 4 that of
  // 3. Items stop growing one level earlier than otters, at 12 kinds and 420.
  const level_case cases[] = {{-1, 4, 185, 4, 160},  {0, 4, 185, 4, 160},   {1, 8, 353, 8, 300},
                              {2, 12, 501, 12, 420}, {3, 16, 626, 12, 420}, {4, 16, 626, 12, 420}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.level);
    store->write_int(game::keys::LEVEL_SET0, c.level);
    // The draw is what rebuilds the table from the stored level, so sizes and totals may only be
    // checked after it.
    const std::string otter = otters.GetDropItem();
    const std::string item = items.GetDropItem();
    EXPECT_EQ(otters.set_level, c.level);
    // Stops here on a wrong size, because the loops below index the table up to the expected
    // count.
    ASSERT_EQ(otters.itemInfo.size(), c.otter_kinds);
    EXPECT_EQ(otters.total_weight(), c.otter_total);
    ASSERT_EQ(items.itemInfo.size(), c.item_kinds);
    EXPECT_EQ(items.total_weight(), c.item_total);
    for (std::size_t i = 0; i < c.otter_kinds; ++i) {
      EXPECT_EQ(otters.itemInfo[i].first, static_cast<int>(i));
      EXPECT_EQ(otters.itemInfo[i].second, game::otter_names[i]);
    }
    // Item kinds start at the fifth food name, so the first four names are not expected in this
    // table.
    for (std::size_t i = 0; i < c.item_kinds; ++i)
      EXPECT_EQ(items.itemInfo[i].second, game::food_names[i + 4]);
    // The draw is random, so only membership can be checked: any known otter, and any item of the
    // current table.
    EXPECT_TRUE(game::otter_index(otter).has_value());
    const auto item_kinds = kinds(items);
    EXPECT_NE(std::find(item_kinds.begin(), item_kinds.end(), item), item_kinds.end());
    expect_bands(otters);
    expect_bands(items);
  }
  // A few exact weights of the tables.
  store->write_int(game::keys::LEVEL_SET0, 3);
  otters.GetDropItem();
  // Positions 7, 11 and 15 are the last otters added at levels 1, 2 and 3.
  EXPECT_EQ(otters.itemDropDict[7].second, 38);
  EXPECT_EQ(otters.itemDropDict[11].second, 33);
  EXPECT_EQ(otters.itemDropDict[15].second, 25);
  items.GetDropItem();
  // Position 3 is the last item of level 0; 4 and 8 are the first ones added at levels 1 and 2.
  EXPECT_EQ(items.itemDropDict[3].second, 40);
  EXPECT_EQ(items.itemDropDict[4].second, 35);
  EXPECT_EQ(items.itemDropDict[8].second, 30);
}

TEST_F(choosers, the_level_lines_are_logged_while_the_otter_table_is_built) {
  load();
  store->write_int(game::keys::LEVEL_SET0, 2);
  // Empties the log, so that the exact comparison below sees the lines of one draw and none from
  // loading.
  log.take_recent();
  chooser<game::RandomWithWeight>("RandomWithWeight").GetDropItem();
  EXPECT_EQ(log.take_recent(),
            (std::vector<std::string>{"処理してます？2", "処理してます2？2",
                                      "処理してます？抽選確立2", "処理してます？抽選確立2"}));
  chooser<game::RandomWithWeight_item>("RandomWithWeight_item").GetDropItem();
  EXPECT_EQ(log.take_recent(), (std::vector<std::string>{"処理してます？2", "処理してます2？2"}));
}

TEST_F(choosers, both_ends_of_r_choose_key_zero) {
  load();
  auto& otters = chooser<game::RandomWithWeight>("RandomWithWeight");
  auto& items = chooser<game::RandomWithWeight_item>("RandomWithWeight_item");
  auto& fish = chooser<game::RandomWithWeight_Fish>("RandomWithWeight_Fish");
  for (game::weighted_chooser* c :
       {static_cast<game::weighted_chooser*>(&otters), static_cast<game::weighted_chooser*>(&items),
        static_cast<game::weighted_chooser*>(&fish)}) {
    // The first draw fills the table; choose_with then takes a fixed r in place of a random one.
    c->GetDropItem();
    EXPECT_EQ(c->choose_with(0), 0);
    EXPECT_EQ(c->choose_with(1), 0);  // the target equals the total: past every band
    // Just under 1 still lands in the last band: for the fish, 0.9999 of 420 is about 419.96.
    EXPECT_EQ(c->choose_with(0.9999f), c->itemDropDict.back().first);
  }
  EXPECT_EQ(kinds(fish), (std::vector<std::string>{"fishA", "fishB", "fishC", "fishD"}));
  EXPECT_EQ(fish.total_weight(), 420);
  expect_bands(fish);
}

TEST_F(choosers, animals_come_only_when_unlocked_and_null_stands_for_no_visit) {
  load();
  auto& animals = chooser<game::RandomWithWeight_animal>("RandomWithWeight_animal");
  EXPECT_EQ(animals.GetDropItem(), "Null");
  EXPECT_EQ(kinds(animals), std::vector<std::string>{"Null"});
  // r = 1 falls back to key 0, which is not there without the first animal: no kind at all.
  EXPECT_EQ(animals.kind_of(animals.choose_with(1)), "");

  // Unlock flags count from 1 and keys from 0, so flag 5 brings key 4. "Null" keeps key 16, behind
  // all sixteen animals, however few are unlocked.
  store->write_int(game::keys::UnlockAnimal(5), 1);
  animals.GetDropItem();
  EXPECT_EQ(kinds(animals), (std::vector<std::string>{"beb", "Null"}));
  EXPECT_EQ(animals.itemInfo[0].first, 4);
  EXPECT_EQ(animals.itemInfo[1].first, 16);
  // The bands meet at 45 of 46, and the two probes fall 0.1 to either side of that edge.
  EXPECT_EQ(animals.kind_of(animals.choose_with(44.9f / 46)), "beb");  // 45 in 46
  EXPECT_EQ(animals.kind_of(animals.choose_with(45.1f / 46)), "Null");

  store->write_int(game::keys::UnlockAnimal(1), 1);
  animals.GetDropItem();
  // The same fallback to key 0 now finds an animal, since flag 1 has put that key in the table.
  EXPECT_EQ(animals.kind_of(animals.choose_with(1)), "kapi");

  for (int n = 1; n <= 16; ++n) store->write_int(game::keys::UnlockAnimal(n), 1);
  animals.GetDropItem();
  EXPECT_EQ(animals.total_weight(), 627);
  // Position and key agree here only because every animal is unlocked; with gaps, as above, key 4
  // sat at position 0.
  EXPECT_EQ(animals.itemInfo[15].second, "tuti2");
  EXPECT_EQ(animals.animalunlock[15], 1);
  expect_bands(animals);
}

TEST_F(choosers, a_level_bought_or_an_animal_unlocked_counts_at_the_next_arrival) {
  store->write_int(game::keys::HELP, 1);
  load();
  spawner().bar_flag = true;
  frame();
  // Both keys change after the scene is loaded and has run, and there is no reload: the two
  // arrivals below must read the store themselves.
  store->write_int(game::keys::LEVEL_SET0, 3);
  store->write_int(game::keys::UnlockAnimal(16), 1);
  spawner().CreateOBJ();
  spawner().Createanimal();
  EXPECT_EQ(chooser<game::RandomWithWeight>("RandomWithWeight").itemInfo.size(), 16u);
  EXPECT_EQ(kinds(chooser<game::RandomWithWeight_animal>("RandomWithWeight_animal")),
            (std::vector<std::string>{"tuti2", "Null"}));
}

}  // namespace
