// The names built from kinds, letter for letter, and the families registered under them: saved
// scenes, buttons and deferred calls find templates and operations by these names only.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "actors/animals.h"
#include "actors/fever_otters.h"
#include "actors/foods.h"
#include "actors/otters.h"
#include "platform/core/scene.h"
#include "sim/count_manager.h"
#include "sim/point_counter.h"
#include "sim/unlock_animal.h"
#include "state/names.h"
#include "support/harness.h"

namespace {

namespace names = game::names;

// The first and last names pin both ends of each family, which catches a list that is shifted, cut
// short or lengthened. The single lookups after the loop probe a few places in between.
TEST(kind_names, every_family_runs_from_its_first_kind_to_its_last) {
  struct row {
    const names::family& family;
    const char* first;
    const char* last;
  };
  const row rows[] = {
      {names::otter_reward_operations(), "kawauso_ken_tach", "kawauso_youkai_tach"},
      {names::food_reward_operations(), "item_fishA_tach", "item_crabD_tach"},
      {names::animal_reward_operations(), "Animal_kapi_tach", "Animal_tuti2_tach"},
      {names::otter_count_operations(), "OBJcount_KEN", "OBJcount_YOUKAI"},
      {names::food_count_operations(), "Itemcount_fishA", "Itemcount_crabD"},
      {names::animal_count_operations(), "Animalcount_kapi", "Animalcount_tuti2"},
      {names::letter_count_operations(), "Tipscount_1", "Tipscount_16"},
      {names::unlock_operations(), "UnlockAnimalFLAG1", "UnlockAnimalFLAG16"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.family.front(), r.first);
    EXPECT_EQ(r.family.back(), r.last);
  }
  // Indexes count from 0, so 8 is the ninth food. The capital F in FrogA, unlike fishA, is part of
  // the name: lookups go by exact letters, so evening out the spelling would break them.
  EXPECT_EQ(names::food_count_operations()[8], "Itemcount_FrogA");
  // The template helpers take either an index or the kind's own text. Index 14 gives
  // kawauso_tosizou, while "ken" simply gains the family's prefix. Animal templates begin with a
  // small a, though the animal reward operations begin with a capital one.
  EXPECT_EQ(names::otter_template_name(14), "kawauso_tosizou");
  EXPECT_EQ(names::otter_template_name("ken"), "kawauso_ken");
  EXPECT_EQ(names::fever_otter_template_name(15), "F_kawauso_youkai");
  EXPECT_EQ(names::food_template_name(12), "item_crabA");
  EXPECT_EQ(names::animal_template_name(15), "animal_tuti2");
  EXPECT_EQ(names::animal_template_name("Null"), "animal_Null");
  // The last index is 15, so 16 is the first one refused.
  EXPECT_THROW(names::otter_template_name(16), std::out_of_range);
}

// The names being spelled right does not prove that anything answers to them. This looks up each
// generated name in the table of the manager that should publish it, without running the
// operation.
TEST(kind_names, the_managers_publish_every_operation_of_their_families) {
  // Each manager is a temporary that is gone at the end of its statement, while the table is used
  // until the end of the test. So operations() must not return a reference to something stored
  // inside the manager object.
  const platform::operation_table& points = game::point_counter{}.operations();
  const platform::operation_table& counts = game::count_manager{}.operations();
  const platform::operation_table& unlocks = game::UnlockAnimal{}.operations();
  for (int i = 0; i < game::kinds_per_family; ++i) {
    EXPECT_TRUE(points.has(names::otter_reward_operations()[i])) << i;
    EXPECT_TRUE(points.has(names::food_reward_operations()[i])) << i;
    EXPECT_TRUE(points.has(names::animal_reward_operations()[i])) << i;
    EXPECT_TRUE(counts.has(names::otter_count_operations()[i])) << i;
    EXPECT_TRUE(counts.has(names::food_count_operations()[i])) << i;
    EXPECT_TRUE(counts.has(names::animal_count_operations()[i])) << i;
    // The loop index counts from 0 but these labels count from 1: i = 0 asks for Tipscount_1 here
    // and UnlockAnimalFLAG1 below.
    EXPECT_TRUE(counts.has(names::letter_count_operations()[i])) << i;
    EXPECT_TRUE(unlocks.has(names::unlock_operations()[i])) << i;
  }
}

// Each family's helper attaches the named class of the index, whose kind is that index and whose
// row is the table's; an index outside the family is refused.
TEST(named_kinds, a_family_member_added_by_index_knows_its_kind_and_row) {
  testing_support::engine_harness h;
  // The scene is loaded with an empty builder, and every member gets a root object of its own, so
  // no two kinds share one.
  platform::scene& s = h.load("kinds", [](platform::scene&) {});
  for (int k = 0; k < game::kinds_per_family; ++k) {
    auto& otter = game::add_otter_visitor(s.add_root("o"), k);
    EXPECT_EQ(otter.kind(), k);
    // Compares addresses, not contents: the member must refer to the table's own row. A copy would
    // fail, and so would another kind's row that happened to hold equal values.
    EXPECT_EQ(&otter.rules(), &game::otter_kinds[k]);
    auto& fever = game::add_fever_otter(s.add_root("f"), k);
    EXPECT_EQ(fever.kind(), k);
    auto& food = game::add_food_item(s.add_root("i"), k);
    EXPECT_EQ(food.kind(), k);
    EXPECT_EQ(&food.rules(), &game::food_kinds[k]);
    auto& animal = game::add_animal_visitor(s.add_root("a"), k);
    EXPECT_EQ(animal.kind(), k);
    EXPECT_EQ(&animal.rules(), &game::animal_kinds[k]);
  }
  // Two kinds of one family must still report different type names, which would fail if both names
  // stood for a single class.
  EXPECT_NE(s.add_root("ken").add<game::kawauso_ken>().type_name(),
            s.add_root("youkai").add<game::kawauso_youkai>().type_name());
  // The nearest indexes outside the range on either side, to catch a check that tests only one end
  // or is off by one.
  for (int bad : {-1, 16}) {
    EXPECT_THROW(game::add_otter_visitor(s.add_root("x"), bad), std::out_of_range);
    EXPECT_THROW(game::add_fever_otter(s.add_root("x"), bad), std::out_of_range);
    EXPECT_THROW(game::add_food_item(s.add_root("x"), bad), std::out_of_range);
    EXPECT_THROW(game::add_animal_visitor(s.add_root("x"), bad), std::out_of_range);
  }
}

}  // namespace
