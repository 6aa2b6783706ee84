// The four books: opening a page lights met entries and settles their "new" badges, opening an
// entry marks it seen once, closing reopens the page, and only the otter book recomputes the
// completion rates.
#include "book/book_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "book/books.h"
#include "book/completion.h"
#include "book/entry_panels.h"
#include "book_fixture.h"
#include "platform/core/format.h"
#include "shell/ui_manager.h"
#include "sim/count_manager.h"
#include "sim/fever_manager.h"
#include "support/scenario.h"

namespace {

using game::book;
using game::row_of;
using platform::scene_object;

class book_pages : public book_fixture::game_fixture {
 protected:
  std::string tile(book b, int i) { return row_of(b).page + "/" + row_of(b).page_entry[i]; }
  std::string panel(book b, int i) { return row_of(b).entry_window + "/" + row_of(b).panel[i]; }
  bool lit(book b, int i) {
    scene_object& t = at(tile(b, i));
    return t.image->tint == book_fixture::opaque_white && t.button->interactable;
  }
  game::UImanager& ui() { return *s().find("UImanager")->get<game::UImanager>(); }
};

const char* const book_openers[] = {"Zukan_OP", "Zukan2_OP", "Zukan3_OP", "Zukan4_OP"};

TEST_F(book_pages, opening_a_book_lights_met_entries_and_settles_page_badges_by_the_flag) {
  struct row {
    int count, flag;
    bool badge_before;
    bool lit_after, badge_after;
  };
  // One entry per case, by index; the same table in every book.
  const std::vector<row> rows = {
      {0, 0, false, false, false},   // unmet: not touched
      {0, 0, true, false, true},     // unmet: the badge keeps what the scene gives it
      {-3, 0, false, false, false},  // below 0 counts as unmet
      {1, 0, false, true, true},     // new
      {7, 1, true, true, false},     // seen
      {4, 2, true, true, true},      // a developer value leaves the badge as it was
      {4, 2, false, true, false},   {4, -1, true, true, true},
  };
  start();
  for (book b : game::all_books) {
    const game::book_row& r = row_of(b);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      set(r.counter_key[i], rows[i].count);
      set(r.flag_key[i], rows[i].flag);
      at(tile(b, i) + "/new").set_active(rows[i].badge_before);
    }
    call(book_openers[static_cast<int>(b)]);
    EXPECT_TRUE(shown(r.page));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(lit(b, i), rows[i].lit_after) << r.page_entry[i];
      EXPECT_EQ(shown(tile(b, i) + "/new"), rows[i].badge_after) << r.page_entry[i];
    }
    // The copies hold what was read.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(ui().counts(b)[i], rows[i].count);
      EXPECT_EQ(ui().newflags(b)[i], rows[i].flag);
    }
    // The page component keeps the entries it lit, under the book's field names.
    auto* top = at(r.page).get<game::book_page_top>();
    EXPECT_EQ(top->field(r.page_field[3]), &at(tile(b, 3)));
    EXPECT_EQ(top->field(r.page_field[0]), nullptr);
  }
  EXPECT_EQ(at("wind3").get<game::book_page_top>()->field("Animal_kapi"), nullptr);
  EXPECT_EQ(at("wind3").get<game::book_page_top>()->field("Animal_rat"), &at("wind3/animal_rat"));
}

TEST_F(book_pages, an_entry_opens_with_its_badge_once_marks_it_seen_and_closing_reopens_the_page) {
  start();
  for (book b : game::all_books) {
    const game::book_row& r = row_of(b);
    // The last entry too, so the numbering of the openers is checked at both ends.
    for (int i : {0, 15}) {
      set(r.counter_key[i], 1);
      call(book_openers[static_cast<int>(b)]);
      ASSERT_TRUE(shown(tile(b, i) + "/new")) << r.page_entry[i];
      log.take_recent();

      ASSERT_TRUE(press(tile(b, i))) << r.entry_opener[i];
      EXPECT_FALSE(shown(r.page));
      EXPECT_TRUE(shown(r.entry_window));
      EXPECT_TRUE(shown(panel(b, i)));
      EXPECT_TRUE(shown(panel(b, i) + "/new"));
      EXPECT_EQ(read(r.flag_key[i]), 1);
      EXPECT_EQ(log.take_recent(), std::vector<std::string>{"図鑑開いた！1"});

      // Back to the page: the badge is gone there.
      ASSERT_TRUE(press(panel(b, i) + "/return"));
      EXPECT_FALSE(shown(r.entry_window));
      EXPECT_FALSE(shown(panel(b, i)));
      EXPECT_TRUE(shown(r.page));
      EXPECT_FALSE(shown(tile(b, i) + "/new"));

      // A second opening shows no badge, stores and logs nothing.
      set(r.flag_key[i], 1);
      log.take_recent();
      ASSERT_TRUE(press(tile(b, i)));
      EXPECT_FALSE(shown(panel(b, i) + "/new"));
      for (const std::string& line : log.take_recent()) EXPECT_NE(line.rfind("図鑑", 0), 0u);
      ASSERT_TRUE(press(panel(b, i) + "/return"));
      call("menu_clause");
    }
  }
}

TEST(book_saving, the_seen_flag_is_saved_when_the_entry_opens) {
  testing_support::temp_dir dir;
  const auto file = dir.path() / "store.db";
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::manual_utc_clock clock;
  platform::recording_audio audio;
  auto store = platform::key_value_store::open(file, log);
  store->write_int(game::keys::HELP, 1);
  store->write_int(game::keys::KEY_Animal_CURRNT(4), 3);
  store->save();
  platform::engine e(platform::engine_services{clock, *store, log, audio, {}});
  e.register_scene("test", [](platform::scene& s) {
    scenes::build_main(s);
    scenes::attach_book_behaviours(s);
  });
  e.load_scene("test");
  e.step(1.0 / 60);
  auto* ui = e.current_scene()->find("UImanager");
  ASSERT_TRUE(ui->call("Zukan3_OP"));
  ASSERT_TRUE(ui->call("Zukan_Animal_005"));
  // What another reader of the file sees has been committed.
  auto reader = platform::key_value_store::open(file, log);
  EXPECT_EQ(reader->read_int("KEY_Animal_NEWFLAG_beb", 0), 1);
}

TEST_F(book_pages, a_friendship_level_brings_an_otters_badge_back_from_the_next_opening) {
  start();
  set("KEY_OBJ_CURRNT_TAROU", 99);
  set("KEY_OBJ_NEWFLAG_TAROU", 1);
  auto* counts = s().find("count_manager")->get<game::count_manager>();
  counts->on_first_frame();  // the counts as stored now

  call("Zukan_OP");
  EXPECT_FALSE(shown("wind/kawauso_tarou/new"));
  // The hundredth play while the book is open resets the flag in the store ...
  ASSERT_TRUE(s().find("count_manager")->call("OBJcount_TAROU"));
  ASSERT_EQ(read("KEY_OBJ_NEWFLAG_TAROU"), 0);
  // ... but the entry opens from the copy read with the page: no badge, nothing stored.
  log.take_recent();
  call("Zukan_OBJ_008");
  EXPECT_FALSE(shown("zukan1/kawauso_tarou/new"));
  EXPECT_EQ(read("KEY_OBJ_NEWFLAG_TAROU"), 0);
  for (const std::string& line : log.take_recent()) EXPECT_NE(line.rfind("図鑑", 0), 0u);

  // Closing reopens the page, which reads the reset flag.
  call("zukan1_clause");
  EXPECT_TRUE(shown("wind/kawauso_tarou/new"));
  call("Zukan_OBJ_008");
  EXPECT_TRUE(shown("zukan1/kawauso_tarou/new"));
  EXPECT_EQ(read("KEY_OBJ_NEWFLAG_TAROU"), 1);
}

TEST_F(book_pages, a_lit_entry_stays_lit_when_its_counter_is_set_back) {
  start();
  set("KEY_Item_CURRNT_crabD", 2);
  call("Zukan2_OP");
  ASSERT_TRUE(lit(book::foods, 15));
  set("KEY_Item_CURRNT_crabD", 0);
  call("Zukan2_OP");
  EXPECT_TRUE(lit(book::foods, 15));
}

TEST_F(book_pages, book_openers_hide_only_their_neighbours_so_one_page_shows_at_a_time) {
  start();
  const auto pages_shown = [&] {
    std::string on;
    for (book b : game::all_books)
      if (shown(row_of(b).page)) on += row_of(b).page + " ";
    return on;
  };
  ASSERT_TRUE(press("menu3"));
  EXPECT_EQ(pages_shown(), "wind ");
  // The control on a page that opens another book, whatever the content calls it.
  const auto control_to = [&](const std::string& page, const std::string& opener) {
    for (const auto& child : at(page).children())
      if (child->button && !child->button->on_click.empty() &&
          child->button->on_click[0].operation == opener)
        return page + "/" + child->name();
    ADD_FAILURE() << page << " has no control calling " << opener;
    return page;
  };
  const std::vector<std::tuple<std::string, std::string, std::string>> walk = {
      {"wind", "Zukan2_OP", "wind2 "},  {"wind2", "Zukan3_OP", "wind3 "},
      {"wind3", "Zukan4_OP", "wind4 "}, {"wind4", "Zukan3_OP", "wind3 "},
      {"wind3", "Zukan2_OP", "wind2 "}, {"wind2", "Zukan_OP", "wind "},
  };
  for (const auto& [page, opener, expected] : walk) {
    ASSERT_TRUE(press(control_to(page, opener))) << page << " " << opener;
    EXPECT_EQ(pages_shown(), expected) << page << " " << opener;
  }
  ASSERT_TRUE(press("wind/return"));
  EXPECT_EQ(pages_shown(), "");
}

// --- Completion rates --------------------------------------------------------------------------

TEST_F(book_pages, the_otter_book_writes_all_four_rates_and_logs_them_in_book_order) {
  // Met kinds per book -> the page's label. Kinds met by a count above 0 only.
  const std::vector<std::pair<int, std::string>> shown_for = {
      {0, "0%"},   {1, "6%"},   {2, "13%"},  {3, "19%"},  {4, "25%"},   {5, "31%"},
      {6, "38%"},  {7, "44%"},  {8, "50%"},  {9, "56%"},  {10, "63%"},  {11, "69%"},
      {12, "75%"}, {13, "81%"}, {14, "88%"}, {15, "94%"}, {16, "100%"},
  };
  start();
  for (std::size_t k = 0; k < shown_for.size(); ++k) {
    // A different count in each book so that no label can borrow another's.
    const int met[4] = {shown_for[k].first, static_cast<int>((k + 5) % 17),
                        static_cast<int>((k + 11) % 17), static_cast<int>((16 - k))};
    for (book b : game::all_books)
      for (int i = 0; i < 16; ++i)
        set(row_of(b).counter_key[i], i < met[static_cast<int>(b)] ? 1 + i : -i);
    log.take_recent();
    call("Zukan_OP");
    std::vector<std::string> expected_log;
    for (book b : game::all_books) {
      const int n = met[static_cast<int>(b)];
      EXPECT_EQ(text(row_of(b).page + "/comp_count"), shown_for[n].second) << n << " met";
      expected_log.push_back("complete" + platform::format_real(n / 16.0));
    }
    EXPECT_EQ(log.take_recent(), expected_log);
  }
  EXPECT_EQ(platform::format_real(1 / 16.0), "0.0625");
}

TEST_F(book_pages, rates_are_written_before_entries_light_and_books_two_to_four_leave_them) {
  start();
  call("Zukan_OP");  // nothing met anywhere
  for (book b : game::all_books) EXPECT_EQ(text(row_of(b).page + "/comp_count"), "0%");
  for (book b : game::all_books) set(row_of(b).counter_key[0], 1);
  for (const char* op : {"Zukan2_OP", "Zukan3_OP", "Zukan4_OP"}) {
    call(op);
    for (book b : game::all_books) EXPECT_EQ(text(row_of(b).page + "/comp_count"), "0%") << op;
  }
  // Closing an otter entry window reopens book 1, which recomputes.
  call("Zukan_OBJ_001");
  call("zukan1_clause");
  for (book b : game::all_books) EXPECT_EQ(text(row_of(b).page + "/comp_count"), "6%");
}

TEST_F(book_pages, the_bare_otter_count_rounds_like_the_page_rate) {
  start();
  // As a scene control would have it: on "Canvas", writing the otter page's rate label.
  auto* bare = &s().find("Canvas")->add<game::comp_UI>();
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0"}, {1, "6"}, {2, "13"}, {3, "19"}, {8, "50"}, {15, "94"}, {16, "100"}};
  for (const auto& [met, expected] : cases) {
    for (int i = 0; i < 16; ++i) set(game::keys::KEY_OBJ_CURRNT(i), i < met ? 1 : 0);
    log.take_recent();
    for (int twice = 0; twice < 2; ++twice) {
      bare->complete_check();
      EXPECT_EQ(text("wind/comp_count"), expected) << met;
      EXPECT_EQ(bare->compcount_check, met);
    }
    EXPECT_EQ(log.take_recent(), std::vector<std::string>(2 * met, "コンプ加算"));
  }
}

// --- Letters -------------------------------------------------------------------------------------

TEST_F(book_pages, closing_a_letter_read_in_the_forest_hides_it_and_starts_fever_time) {
  start();
  // As the letter reading shows a fresh letter, before any book was opened.
  at("zukan4").set_active(true);
  at("zukan4/Tips16").set_active(true);
  at("zukan4/clause").set_active(true);
  auto* fever = s().find("fever_manager")->get<game::fever_manager>();
  ASSERT_FALSE(fever->fever_flag);

  ASSERT_TRUE(press("zukan4/clause"));
  EXPECT_FALSE(shown("zukan4/clause"));
  EXPECT_FALSE(shown("zukan4"));
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(shown(panel(book::letters, i)));
  EXPECT_TRUE(fever->fever_flag);
  EXPECT_FALSE(shown("wind4"));
}

TEST_F(book_pages, a_fever_control_left_behind_comes_back_with_the_next_letter_from_the_book) {
  start();
  // A fresh letter closed through its panel's return leaves the fever control shown inside the
  // hidden letter window; the next letter opened from the book shows it again, and it still starts
  // fever time.
  at("zukan4").set_active(true);
  at("zukan4/Tips3").set_active(true);
  at("zukan4/clause").set_active(true);
  set("KEY_Tips_CURRNT_3", 1);
  ASSERT_TRUE(press("zukan4/Tips3/return"));
  EXPECT_TRUE(shown("wind4"));
  EXPECT_FALSE(shown("zukan4"));
  ASSERT_TRUE(press("wind4/Tips3"));
  EXPECT_TRUE(shown("zukan4/Tips3"));
  EXPECT_TRUE(shown("zukan4/clause"));
  auto* fever = s().find("fever_manager")->get<game::fever_manager>();
  ASSERT_TRUE(press("zukan4/clause"));
  EXPECT_TRUE(fever->fever_flag);
}

TEST_F(book_pages, an_entry_opened_before_any_book_finds_the_canvas_itself) {
  start();
  set("KEY_OBJ_CURRNT_KEN", 5);
  call("Zukan_OBJ_001");
  EXPECT_TRUE(shown("zukan1/kawauso_ken"));
  EXPECT_EQ(text("zukan1/kawauso_ken/count_p"), "5");
  call("kawauso_wind_clause");
  EXPECT_FALSE(shown("zukan1/kawauso_ken"));
}

TEST(book_operations, every_book_publishes_its_operations_under_their_own_names) {
  game::UImanager ui;
  const auto names = ui.operations().names();
  const auto has = [&](const std::string& n) { return ui.operations().has(n); };
  for (const char* n :
       {"Esa_Wind_OP",      "Set_Wind_OP",        "menu_clause",      "Zukan_OP",
        "Zukan2_OP",        "Zukan3_OP",          "Zukan4_OP",        "zukan1_clause",
        "zukan2_clause",    "zukan3_clause",      "zukan4_clause",    "kawauso_wind_clause",
        "Item_wind_clause", "Animal_wind_clause", "Tips_wind_clause", "zukan4_clause2",
        "Zukan_OBJ_001",    "Zukan_OBJ_016",      "Zukan_Item_001",   "Zukan_Item_016",
        "Zukan_Animal_010", "Zukan_Tips_016"})
    EXPECT_TRUE(has(n)) << n;
  EXPECT_FALSE(has("Zukan_OBJ_017"));
  EXPECT_FALSE(has("Zukan_OBJ_000"));
  // And the settings window's eleven, the pop-up row's two among them.
  EXPECT_TRUE(has("setting_Wind_POP_OFF"));
  EXPECT_TRUE(has("setting_Wind_POP_ON"));
  EXPECT_EQ(names.size(), 16u + 64u + 11u);

  const game::zukan_top otters;
  const game::zukan2_top foods;
  const game::zukan3_top animals;
  const game::zukan4_top letters;
  const game::zukan_manager otter_panels;
  const game::zukan2_manager food_panels;
  const game::zukan3_manager animal_panels;
  const std::vector<std::pair<const platform::behaviour*, std::vector<std::string>>> parts = {
      {&otters, {"zukan_wind_ken", "zukan_wind_youkai"}},
      {&foods, {"zukan_wind_fishA", "zukan_wind_crabD"}},
      {&animals, {"zukan_wind_kapi", "zukan_wind_tuti2"}},
      {&letters, {"zukan_wind_Tips1", "zukan_wind_Tips16"}},
      {&otter_panels, {"zukan_hyouji_kawauso_ken", "zukan_hyouji_kawauso_youkai"}},
      {&food_panels,
       {"zukan_hyouji_Item_FishA", "zukan_hyouji_Item_kaiA", "zukan_hyouji_Item_crabD"}},
      {&animal_panels, {"zukan_hyouji_Animal_kapi", "zukan_hyouji_Animal_tuti2"}},
  };
  for (const auto& [part, expected] : parts) {
    EXPECT_EQ(part->operations().names().size(), 16u) << expected[0];
    for (const std::string& n : expected) EXPECT_TRUE(part->operations().has(n)) << n;
  }
}

}  // namespace

namespace {

TEST(book_attachment, a_main_scene_without_the_book_windows_is_reported_by_name) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::manual_utc_clock clock;
  platform::recording_audio audio;
  auto store = platform::key_value_store::in_memory(log);
  platform::engine e(platform::engine_services{clock, *store, log, audio, {}});
  e.register_scene("test", [](platform::scene& s) {
    s.add_root("Canvas").ui_root = true;
    scenes::attach_book_behaviours(s);
  });
  try {
    e.load_scene("test");
    FAIL() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("wind"), std::string::npos) << error.what();
  }
}

}  // namespace

namespace {

class book_taps : public book_fixture::game_fixture {
 protected:
  // A finger down and up on the middle of the object, through the hit test.
  void tap(std::string_view path) {
    const platform::vec3 p = at(path).world_position();
    e.pointer_down(p.x, p.y);
    e.pointer_up(p.x, p.y);
    frame();
  }
};

TEST_F(book_taps, the_menu_opens_the_book_and_a_met_entry_opens_its_panel_through_the_hit_test) {
  set("KEY_OBJ_CURRNT_GINJI", 150);
  start();
  tap("menu3");
  ASSERT_TRUE(shown("wind"));
  // An unmet entry takes no tap; a met one opens its panel with its count and heart.
  tap("wind/kawauso_ken");
  EXPECT_TRUE(shown("wind"));
  EXPECT_FALSE(shown("zukan1"));
  tap("wind/kawauso_ginji");
  EXPECT_TRUE(shown("zukan1/kawauso_ginji"));
  EXPECT_EQ(text("zukan1/kawauso_ginji/count_p"), "150");
  EXPECT_EQ(at("zukan1/kawauso_ginji/heart2").image->tint, book_fixture::opaque_white);
  tap("zukan1/kawauso_ginji/return");
  EXPECT_FALSE(shown("zukan1"));
  EXPECT_TRUE(shown("wind"));
  EXPECT_FALSE(shown("wind/kawauso_ginji/new"));
}

}  // namespace
