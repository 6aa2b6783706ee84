// The four books of the encyclopedia and every name that differs between them: one row per book,
// so the pages, entry windows and their operations are written once for all four.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/kinds.h"

namespace game {

enum class book { otters, foods, animals, letters };
constexpr std::array<book, 4> all_books{book::otters, book::foods, book::animals, book::letters};

using sixteen_names = std::array<std::string, kinds_per_family>;

struct book_row {
  std::string page;                     // "wind": the book page under "Canvas"
  std::string entry_window;             // "zukan1"
  sixteen_names page_entry;             // "kawauso_ken": child of the page
  sixteen_names page_field;             // "kawauso_ken": the page component's field per entry
  sixteen_names lighting;               // "zukan_wind_ken": the page component's operations
  sixteen_names panel;                  // "kawauso_ken": child of the entry window
  sixteen_names content;                // "zukan_hyouji_kawauso_ken"; empty for the letters
  sixteen_names entry_opener;           // "Zukan_OBJ_001"
  sixteen_names counter_key;            // "KEY_OBJ_CURRNT_KEN"
  sixteen_names flag_key;               // "KEY_OBJ_NEWFLAG_KEN"
  std::string opener;                   // "Zukan_OP"
  std::string entry_closer;             // "zukan1_clause"
  std::string panel_closer;             // "kawauso_wind_clause"
  std::vector<std::string> neighbours;  // pages the opener hides
  bool refreshes_rates = false;         // the otter book recomputes the completion rates
};

const book_row& row_of(book b);

// Badge of a page entry or an entry panel.
inline constexpr std::string_view badge = "new";

// The "new" flag values; anything else (the developer panel can store it) is neither.
inline constexpr std::int32_t flag_new = 0;
inline constexpr std::int32_t flag_seen = 1;

}  // namespace game
