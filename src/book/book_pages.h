// The page components of the four book pages: each lights one entry of its page at a time.
#pragma once

#include <array>

#include "book/books.h"
#include "platform/core/behaviour.h"

namespace game {

// One implementation for the four pages; the book's row names the entries and operations.
class book_page_top : public platform::behaviour {
 public:
  // The entry objects as lit, by index; the book's `page_field` names them ("kawauso_ken",
  // "Animal_kapi" ...). An entry not yet lit holds nullptr.
  std::array<platform::scene_object*, kinds_per_family> entries{};

  // zukan_wind_ken ... for otters, zukan_wind_fishA ..., zukan_wind_kapi ..., zukan_wind_Tips1 ...
  const platform::operation_table& operations() const override;

  // Full colour and tappable: the child of this page named like the entry.
  void light(int entry);
  // The field of that name (the book's `page_field`), or nullptr.
  platform::scene_object* field(std::string_view name) const;

  game::book book() const { return book_; }

 protected:
  game::book book_ = book::otters;  // set by each page's own class
};

class zukan_top : public platform::behaviour_of<zukan_top, book_page_top> {
 public:
  zukan_top() { book_ = book::otters; }
};
class zukan2_top : public platform::behaviour_of<zukan2_top, book_page_top> {
 public:
  zukan2_top() { book_ = book::foods; }
};
class zukan3_top : public platform::behaviour_of<zukan3_top, book_page_top> {
 public:
  zukan3_top() { book_ = book::animals; }
};
class zukan4_top : public platform::behaviour_of<zukan4_top, book_page_top> {
 public:
  zukan4_top() { book_ = book::letters; }
};

}  // namespace game
