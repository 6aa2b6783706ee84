// The four weighted choosers: which otter, item, fish or animal kind arrives next. Each rebuilds
// its tables from the store at every draw, so a level bought or an animal unlocked a moment ago
// counts at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"

namespace game {

// The shared draw: tables in insertion order and the walk over the weight bands.
class weighted_chooser : public platform::behaviour {
 public:
  // Key -> kind text and key -> weight, both in insertion order (the draw depends on it).
  std::vector<std::pair<int, std::string>> itemInfo;
  std::vector<std::pair<int, float>> itemDropDict;
  // Campfire level; only the otter and item choosers fill it.
  std::int32_t set_level = 0;

  void on_first_frame() override;

  // Rebuilds the tables from the store and draws a kind text; the empty text when the draw
  // falls back to a key the table does not hold (the animal table without its first animal).
  std::string GetDropItem();
  virtual void InitializeDicts() = 0;
  int Choose();
  // The walk for a given r in [0, 1]: the entry whose band holds total x r, key 0 past the end.
  int choose_with(float r) const;
  // The kind text of a key in the current table, or the empty text.
  std::string kind_of(int key) const;
  float total_weight() const;

 protected:
  // Reads what the tables depend on (the level or the unlock flags).
  virtual void refresh() {}
  void add(int key, std::string kind, float weight);
};

class RandomWithWeight : public platform::behaviour_of<RandomWithWeight, weighted_chooser> {
 public:
  void InitializeDicts() override;

 protected:
  void refresh() override;
};

class RandomWithWeight_item
    : public platform::behaviour_of<RandomWithWeight_item, weighted_chooser> {
 public:
  void InitializeDicts() override;

 protected:
  void refresh() override;
};

class RandomWithWeight_Fish
    : public platform::behaviour_of<RandomWithWeight_Fish, weighted_chooser> {
 public:
  void InitializeDicts() override;
};

class RandomWithWeight_animal
    : public platform::behaviour_of<RandomWithWeight_animal, weighted_chooser> {
 public:
  // Unlock flags of the sixteen animals, in the animal order.
  std::array<std::int32_t, 16> animalunlock{};

  void InitializeDicts() override;
  void unlock();

 protected:
  void refresh() override { unlock(); }
};

}  // namespace game
