// The content components of the entry windows: the play count of an entry, and for otters and
// animals the friendship hearts and the report lines they reveal.
#pragma once

#include <array>
#include <cstdint>

#include "book/books.h"
#include "platform/core/behaviour.h"

namespace game {

// One implementation for the three entry windows that have content; each window's class sets its
// book and levels.
class entry_content : public platform::behaviour {
 public:
  // The objects of the panel filled last: "count_p", "heart2", "heart3", "report2", "report3",
  // "report2b", "report3b" (the field names are one off from the object names).
  platform::scene_object* zukan_count_Text = nullptr;
  platform::scene_object* heartColor1 = nullptr;
  platform::scene_object* heartColor2 = nullptr;
  platform::scene_object* report1 = nullptr;
  platform::scene_object* report2 = nullptr;
  platform::scene_object* report1b = nullptr;
  platform::scene_object* report2b = nullptr;

  // Play counts that light the second and third heart, per tier (entry index / 4).
  std::array<std::int32_t, 4> heart2_level{};
  std::array<std::int32_t, 4> heart3_level{};

  // zukan_hyouji_kawauso_ken ..., zukan_hyouji_Item_FishA ..., zukan_hyouji_Animal_kapi ...
  const platform::operation_table& operations() const override;

  // Fills the panel of that entry from the count stored now.
  void fill(int entry);

  game::book book() const { return book_; }

 protected:
  game::book book_ = book::otters;
  bool hearts_ = false;
  bool placeholders_ = false;
  // The counts as read at each filling, by index.
  std::array<std::int32_t, kinds_per_family> counts_{};

 private:
  platform::scene_object* part(std::string_view panel, std::string_view name) const;
};

class zukan_manager : public platform::behaviour_of<zukan_manager, entry_content> {
 public:
  zukan_manager() {
    book_ = book::otters;
    hearts_ = placeholders_ = true;
    heart2_level = {100, 100, 100, 100};
    heart3_level = {300, 300, 300, 300};
  }
  const std::array<std::int32_t, kinds_per_family>& OBJcount() const { return counts_; }
};

class zukan2_manager : public platform::behaviour_of<zukan2_manager, entry_content> {
 public:
  zukan2_manager() { book_ = book::foods; }
  const std::array<std::int32_t, kinds_per_family>& Itemcount() const { return counts_; }
};

class zukan3_manager : public platform::behaviour_of<zukan3_manager, entry_content> {
 public:
  zukan3_manager() {
    book_ = book::animals;
    hearts_ = true;
    heart2_level = {100, 500, 750, 1000};
    heart3_level = {300, 1000, 3000, 5000};
  }
  const std::array<std::int32_t, kinds_per_family>& animalcount() const { return counts_; }
};

}  // namespace game
