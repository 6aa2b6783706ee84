// Entry panels: the play count read afresh at each opening, the friendship hearts and the report
// lines they reveal at each book's levels, and food panels that never show hearts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/books.h"
#include "book/entry_panels.h"
#include "book_fixture.h"
#include "sim/count_manager.h"
#include "state/kinds.h"

namespace {

using game::book;
using game::row_of;
using platform::scene_object;

// Tests of the encyclopedia's entry panels, driven through the operations their buttons call. A
// test writes a play count to the store, calls a panel's opener, and then reads the count text,
// heart tints and active flags straight from the scene. Lit hearts and revealed report lines
// outlast a closing, so a test that wants independent cases must put the panel back with
// reset_panel first, while the last test relies on that persistence. start() has to run before any
// panel is looked up.
class book_panels : public book_fixture::game_fixture {
 protected:
  std::string panel(book b, int i) { return row_of(b).entry_window + "/" + row_of(b).panel[i]; }
  // Compares the whole colour exactly, so a heart at the dim grey, or at any shade in between,
  // counts as unlit.
  bool heart_lit(book b, int i, const char* heart) {
    return at(panel(b, i) + "/" + heart).image->tint == book_fixture::opaque_white;
  }
  // The count goes in before the opener runs, because opening is the moment the panel reads it.
  void open(book b, int i, int count) {
    set(row_of(b).counter_key[i], count);
    call(row_of(b).entry_opener[i]);
  }
  // Back to a panel as the scene gives it.
  void reset_panel(book b, int i) {
    // Letter panels are built without hearts, so this must not be called for that book.
    for (const char* heart : {"heart2", "heart3"})
      at(panel(b, i) + "/" + heart).image->tint = book_fixture::dim;
    // Food panels have hearts but no report lines, so the lookups below would have nothing to
    // find.
    if (b == book::foods) return;
    at(panel(b, i) + "/report2").set_active(false);
    at(panel(b, i) + "/report3").set_active(false);
    // Only otter panels carry the "?" lines, which start out visible while the report lines they
    // stand in for start hidden.
    if (b != book::otters) return;
    at(panel(b, i) + "/report2b").set_active(true);
    at(panel(b, i) + "/report3b").set_active(true);
  }
};

// `second` is the expected state of both heart2 and report2, `third` that of heart3 and report3.
// `kind` is the short name that the index lookup of the book takes.
struct heart_case {
  book b;
  std::string kind;
  int count;
  bool second, third;
};

// Counts sit at or next to a level: "fox" at 749 lights nothing, "banb" at 750 lights heart2,
// "heg" at 2999 still lacks heart3 and "mom" at 3000 has both.
TEST_F(book_panels, hearts_and_report_lines_light_at_each_entrys_levels) {
  const std::vector<heart_case> cases = {
      // Every otter: 100 and 300.
      {book::otters, "ken", 0, false, false},
      {book::otters, "ken", 99, false, false},
      {book::otters, "ken", 100, true, false},
      {book::otters, "tarou", 299, true, false},
      {book::otters, "arisa", 300, true, true},
      {book::otters, "youkai", 5000, true, true},
      {book::otters, "gurasan", -4, false, false},
      // Animals by tier.
      {book::animals, "kapi", 99, false, false},
      {book::animals, "rat", 100, true, false},
      {book::animals, "rab", 300, true, true},
      {book::animals, "beb", 499, false, false},
      {book::animals, "beb", 500, true, false},
      {book::animals, "cat2", 750, true, false},
      {book::animals, "oko", 1000, true, true},
      {book::animals, "fox", 749, false, false},
      {book::animals, "banb", 750, true, false},
      {book::animals, "heg", 2999, true, false},
      {book::animals, "mom", 3000, true, true},
      {book::animals, "tan", 999, false, false},
      {book::animals, "tan", 1000, true, false},
      {book::animals, "mmzc", 4999, true, false},
      {book::animals, "tuti2", 5000, true, true},
  };
  start();
  for (const heart_case& c : cases) {
    // The lookup result is dereferenced unchecked, so each `kind` must be a name its book knows.
    const int i = c.b == book::otters ? *game::otter_index(c.kind) : *game::animal_index(c.kind);
    const std::string where = c.kind + " at " + std::to_string(c.count);
    // Clears what an earlier case may have lit, which keeps the result free of the order of the
    // table.
    reset_panel(c.b, i);
    open(c.b, i, c.count);
    EXPECT_EQ(text(panel(c.b, i) + "/count_p"), std::to_string(c.count)) << where;
    EXPECT_EQ(heart_lit(c.b, i, "heart2"), c.second) << where;
    EXPECT_EQ(heart_lit(c.b, i, "heart3"), c.third) << where;
    EXPECT_EQ(shown(panel(c.b, i) + "/report2"), c.second) << where;
    EXPECT_EQ(shown(panel(c.b, i) + "/report3"), c.third) << where;
    if (c.b == book::otters) {
      EXPECT_EQ(shown(panel(c.b, i) + "/report2b"), !c.second) << where;
      EXPECT_EQ(shown(panel(c.b, i) + "/report3b"), !c.third) << where;
    }
    call(row_of(c.b).entry_closer);
  }
}

// Every object of a panel but its count and badge: shown or not, and its tint.
std::string look_of(const scene_object& o, const std::string& path = {}) {
  std::string look;
  for (const auto& child : o.children()) {
    // Skipping happens before the recursion, so anything beneath these two objects is left out as
    // well.
    if (child->name() == "count_p" || child->name() == "new") continue;
    const std::string p = path + "/" + child->name();
    // Uses the child's own flag, and `o` itself is never described, so opening the panel does not
    // by itself change the text.
    look += p + (child->active_self() ? " shown" : " hidden");
    if (child->image) {
      const platform::color c = child->image->tint;
      look += " tint " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
              std::to_string(c.b) + "," + std::to_string(c.a);
    }
    look += "\n" + look_of(*child, p);
  }
  return look;
}

// The counts are far above the highest level tried for animals, 5000, and differ per panel, so a
// count landing in the wrong panel would be noticed.
TEST_F(book_panels, food_panels_show_the_count_and_nothing_else_changes_whatever_the_count) {
  start();
  for (int i = 0; i < game::kinds_per_family; ++i) {
    // Must be taken before the opening, as it is the state the opened panel is compared with.
    const std::string before = look_of(at(panel(book::foods, i)));
    open(book::foods, i, 100000 + i);
    EXPECT_EQ(text(panel(book::foods, i) + "/count_p"), std::to_string(100000 + i));
    EXPECT_EQ(look_of(at(panel(book::foods, i))), before) << row_of(book::foods).panel[i];
    call("zukan2_clause");
  }
  // Keys and page entries spell the fish "fishA"; the panels "FishA".
  set("KEY_Item_CURRNT_fishA", 12);
  call("Zukan_Item_001");
  EXPECT_TRUE(shown("zukan2/Item_FishA"));
  EXPECT_EQ(text("zukan2/Item_FishA/count_p"), "12");
}

// Opens one panel four times with no reset between. The heart lights at 120 and must survive the
// later counts of 7 and 0, although the count text follows each of them down.
TEST_F(book_panels, the_count_is_read_at_each_opening_and_a_lit_heart_stays_lit) {
  start();
  const std::vector<std::pair<int, bool>> openings = {
      {1, false}, {120, true}, {7, true}, {0, true}};  // set back: the heart stays lit
  for (const auto& [count, second] : openings) {
    open(book::otters, 5, count);
    EXPECT_EQ(text("zukan1/kawauso_tarako/count_p"), std::to_string(count));
    EXPECT_EQ(heart_lit(book::otters, 5, "heart2"), second) << count;
    EXPECT_EQ(shown("zukan1/kawauso_tarako/report2"), second) << count;
    call("zukan1_clause");
  }
  // The content component keeps what it read and the objects of the panel filled last.
  auto* content = at("zukan1").get<game::zukan_manager>();
  // Zero is the count of the last opening, not the highest one seen.
  EXPECT_EQ(content->OBJcount()[5], 0);
  EXPECT_EQ(content->zukan_count_Text, &at("zukan1/kawauso_tarako/count_p"));
  // The field called report1b points at the object named report2b.
  EXPECT_EQ(content->report1b, &at("zukan1/kawauso_tarako/report2b"));
  // Plays counted by the counter reach the panel: it reads the store, not a copy.
  set("KEY_Animal_CURRNT_tuti", 41);
  s().find("count_manager")->get<game::count_manager>()->on_first_frame();
  // One counted play takes the stored 41 to the 42 expected below.
  ASSERT_TRUE(s().find("count_manager")->call("Animalcount_tuti"));
  call("Zukan_Animal_015");
  EXPECT_EQ(text("zukan3/animal_tuti/count_p"), "42");
}

}  // namespace
