// Lighting the entries of a book page.
#include "book/book_pages.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace game {

namespace {

constexpr platform::color opaque_white{1, 1, 1, 1};

// The tables are indexed by the value of the book. All sixteen lighting names of a book lead to
// the one method `light`, which receives the position of the name as its entry.
std::array<platform::operation_table, 4> build_tables() {
  std::array<platform::operation_table, 4> tables;
  for (book b : all_books)
    tables[static_cast<int>(b)].add_family(row_of(b).lighting, &book_page_top::light);
  return tables;
}

}  // namespace

const platform::operation_table& book_page_top::operations() const {
  static const std::array<platform::operation_table, 4> tables = build_tables();
  return tables[static_cast<int>(book_)];
}

// An entry must be 0 to 15 and have its child on the page; otherwise the error is reported and
// `entries` stays as it was. A tile without an image or a button is still recorded.
void book_page_top::light(int entry) {
  if (entry < 0 || entry >= kinds_per_family) {
    engine().programming_error("book page " + object().name() + ": no entry " +
                               std::to_string(entry));
    return;
  }
  const book_row& row = row_of(book_);
  platform::scene_object* tile = object().find_child(row.page_entry[entry]);
  if (!tile) {
    engine().programming_error("book page " + object().name() + " has no entry " +
                               row.page_entry[entry]);
    return;
  }
  entries[entry] = tile;
  if (tile->image) tile->image->tint = opaque_white;
  if (tile->button) tile->button->interactable = true;
}

// Unlit entries and unknown names both give nullptr. The search uses `page_field`, which for the
// animals differs from the child's name: "Animal_" against "animal_".
platform::scene_object* book_page_top::field(std::string_view name) const {
  const sixteen_names& names = row_of(book_).page_field;
  for (int i = 0; i < kinds_per_family; ++i)
    if (names[i] == name) return entries[i];
  return nullptr;
}

}  // namespace game
