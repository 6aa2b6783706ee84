// The name table of the four books, built from the kind orders.
#include "book/books.h"

#include <functional>

#include "state/keys.h"

namespace game {

namespace {

// Calls `name_of` with 0 to 15 and stores each result at the same index, so position i means the
// same kind in every list of a row.
sixteen_names each(const std::function<std::string(int)>& name_of) {
  sixteen_names names;
  for (int i = 0; i < kinds_per_family; ++i) names[i] = name_of(i);
  return names;
}

// Works for the kind name tables as well as for a finished `sixteen_names`, since each suffix is
// converted to a string before joining.
template <class Names>
sixteen_names prefixed(std::string_view prefix, const Names& suffixes) {
  return each([&](int i) { return std::string(prefix) + std::string(suffixes[i]); });
}

// Entry openers are numbered from 001.
sixteen_names numbered(std::string_view prefix) {
  // Pads to three digits: index 0 gives "001" and index 9 gives "010". The subtraction is
  // unsigned, so a number of more than three digits would wrap; the highest here is 16.
  return each([&](int i) {
    std::string digits = std::to_string(i + 1);
    digits.insert(0, 3 - digits.size(), '0');
    return std::string(prefix) + digits;
  });
}

// "1" to "16" without padding, unlike the openers' numbers.
sixteen_names letter_numbers() {
  return each([](int i) { return std::to_string(i + 1); });
}

// The entry panels of the four fish are spelled with a capital F, unlike their keys and page
// entries.
sixteen_names food_panel_names() {
  // Only the first letter changes, "fishA" to "FishA"; the other foods keep their names.
  return each([](int i) {
    std::string name(food_names[i]);
    if (name.starts_with("fish")) name[0] = 'F';
    return name;
  });
}

// The rows must stand in the order of the `book` enum, because `row_of` uses the enum value as the
// index.
std::array<book_row, 4> build_rows() {
  std::array<book_row, 4> rows;

  book_row& otters = rows[0];
  otters.page = "wind";
  otters.entry_window = "zukan1";
  otters.page_entry = prefixed("kawauso_", otter_names);
  // Copies the list just built, so `page_entry` has to be filled first; the same holds for `panel`
  // below.
  otters.page_field = otters.page_entry;
  otters.lighting = prefixed("zukan_wind_", otter_names);
  otters.panel = otters.page_entry;
  otters.content = prefixed("zukan_hyouji_kawauso_", otter_names);
  otters.entry_opener = numbered("Zukan_OBJ_");
  otters.counter_key = each(keys::KEY_OBJ_CURRNT);
  otters.flag_key = each(keys::KEY_OBJ_NEWFLAG);
  otters.opener = "Zukan_OP";
  otters.entry_closer = "zukan1_clause";
  otters.panel_closer = "kawauso_wind_clause";
  otters.neighbours = {"wind2"};
  otters.refreshes_rates = true;

  book_row& foods = rows[1];
  foods.page = "wind2";
  foods.entry_window = "zukan2";
  foods.page_entry = prefixed("Item_", food_names);
  foods.page_field = foods.page_entry;
  foods.lighting = prefixed("zukan_wind_", food_names);
  foods.panel = prefixed("Item_", food_panel_names());
  // Built from the finished panel names, so it follows `panel` and carries the capital F:
  // "zukan_hyouji_Item_FishA". The lighting names above keep the small f.
  foods.content = prefixed("zukan_hyouji_", foods.panel);
  foods.entry_opener = numbered("Zukan_Item_");
  foods.counter_key = each(keys::KEY_Item_CURRNT);
  foods.flag_key = each(keys::KEY_Item_NEWFLAG);
  foods.opener = "Zukan2_OP";
  foods.entry_closer = "zukan2_clause";
  foods.panel_closer = "Item_wind_clause";
  // A page in the middle has two neighbours, the one before and the one after; the first and last
  // page have one.
  foods.neighbours = {"wind", "wind3"};

  book_row& animals = rows[2];
  animals.page = "wind3";
  animals.entry_window = "zukan3";
  animals.page_entry = prefixed("animal_", animal_names);
  // The field names start with a capital A while the children of the page, and the panels copied
  // from them, start with a small one.
  animals.page_field = prefixed("Animal_", animal_names);
  animals.lighting = prefixed("zukan_wind_", animal_names);
  animals.panel = animals.page_entry;
  animals.content = prefixed("zukan_hyouji_Animal_", animal_names);
  animals.entry_opener = numbered("Zukan_Animal_");
  animals.counter_key = each(keys::KEY_Animal_CURRNT);
  animals.flag_key = each(keys::KEY_Animal_NEWFLAG);
  animals.opener = "Zukan3_OP";
  animals.entry_closer = "zukan3_clause";
  animals.panel_closer = "Animal_wind_clause";
  animals.neighbours = {"wind2", "wind4"};

  // `content` is left as sixteen empty strings, and the table builder of the entry contents passes
  // over this book.
  book_row& letters = rows[3];
  letters.page = "wind4";
  letters.entry_window = "zukan4";
  letters.page_entry = prefixed("Tips", letter_numbers());
  letters.page_field = letters.page_entry;
  letters.lighting = prefixed("zukan_wind_Tips", letter_numbers());
  letters.panel = letters.page_entry;
  letters.entry_opener = numbered("Zukan_Tips_");
  letters.counter_key = each(keys::KEY_Tips_CURRNT);
  letters.flag_key = each(keys::KEY_Tips_NEWFLAG);
  letters.opener = "Zukan4_OP";
  letters.entry_closer = "zukan4_clause";
  letters.panel_closer = "Tips_wind_clause";
  letters.neighbours = {"wind3"};

  return rows;
}

}  // namespace

// The rows are built on the first call and live until the program ends, so callers may keep the
// reference.
const book_row& row_of(book b) {
  static const std::array<book_row, 4> rows = build_rows();
  return rows[static_cast<int>(b)];
}

}  // namespace game
