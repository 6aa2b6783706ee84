// The menu and its windows: the menu buttons open windows without closing others, one closing
// operation hides every main window, a successful feed purchase closes them all, a refused one
// nothing, and the facility rows are refreshed at every opening.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "book_fixture.h"
#include "shell/ui_manager.h"
#include "sim/level_manager.h"
#include "sim/point_counter.h"
#include "state/keys.h"

namespace {

const std::vector<std::string> main_windows = {"wind",     "wind2",    "wind3",       "wind4",
                                               "esa_wind", "kan_wind", "setting_wind"};
const std::vector<std::string> entry_windows = {"zukan1", "zukan2", "zukan3", "zukan4"};

class shell_menu : public book_fixture::game_fixture {
 protected:
  std::string shown_of(const std::vector<std::string>& windows) {
    std::string on;
    for (const std::string& w : windows)
      if (shown(w)) on += w + " ";
    return on;
  }
  game::point_counter& points() { return *s().find("Canvas")->get<game::point_counter>(); }
  void show_all(const std::vector<std::string>& windows) {
    for (const std::string& w : windows) at(w).set_active(true);
  }
};

TEST_F(shell_menu, menu_buttons_open_their_windows_and_leave_the_others_open) {
  start();
  const std::vector<std::pair<std::string, std::string>> taps = {
      {"menu1", "esa_wind "},
      {"menu2", "esa_wind kan_wind "},
      {"menu3", "wind esa_wind kan_wind "}};
  for (const auto& [button, expected] : taps) {
    ASSERT_TRUE(press(button)) << button;
    EXPECT_EQ(shown_of(main_windows), expected) << button;
  }
  // Showing a shown window changes nothing.
  ASSERT_TRUE(press("menu1"));
  EXPECT_EQ(shown_of(main_windows), "wind esa_wind kan_wind ");
}

TEST_F(shell_menu, one_closing_hides_every_main_window_and_leaves_the_entry_windows) {
  start();
  at("setting_wind").set_active(true);
  call("Esa_Wind_OP");
  EXPECT_EQ(shown_of(main_windows), "esa_wind setting_wind ");
  show_all(main_windows);
  show_all(entry_windows);
  for (const char* back : {"esa_wind/return", "kan_wind/return", "setting_wind/return",
                           "wind/return", "wind2/return", "wind3/return", "wind4/return"}) {
    show_all(main_windows);
    ASSERT_TRUE(press(back)) << back;
    EXPECT_EQ(shown_of(main_windows), "") << back;
    EXPECT_EQ(shown_of(entry_windows), "zukan1 zukan2 zukan3 zukan4 ") << back;
  }
  // Closing what is closed changes nothing.
  call("menu_clause");
  EXPECT_EQ(shown_of(main_windows), "");
}

TEST_F(shell_menu, a_feed_purchase_closes_every_main_window_and_a_refused_one_closes_nothing) {
  struct row {
    int points, option;
    bool bought;
  };
  const std::vector<row> rows = {
      {0, 0, true},  {29, 1, false}, {30, 1, true},   {59, 2, false},
      {60, 2, true}, {180, 3, true}, {419, 4, false}, {5000, 4, true},
  };
  start();
  for (const row& r : rows) {
    const std::string where =
        std::to_string(r.points) + " points, option " + std::to_string(r.option);
    set(game::keys::BARICONTYPE, 99);
    points().point = r.points;
    // A book page left open behind the feed window, and an entry window.
    show_all({"wind3", "setting_wind", "kan_wind", "zukan2"});
    ASSERT_TRUE(press("menu1"));
    ASSERT_TRUE(press("esa_wind/tabemono" + std::to_string(r.option + 1) + "/Button"));
    if (r.bought) {
      EXPECT_EQ(shown_of(main_windows), "") << where;
      EXPECT_EQ(read(game::keys::BARICONTYPE), r.option) << where;
      EXPECT_EQ(points().point, r.points - points().bar_cost[r.option]) << where;
    } else {
      EXPECT_EQ(shown_of(main_windows), "wind3 esa_wind kan_wind setting_wind ") << where;
      EXPECT_EQ(read(game::keys::BARICONTYPE), 99) << where;
      EXPECT_EQ(points().point, r.points) << where;
    }
    EXPECT_TRUE(shown("zukan2")) << where;
    call("menu_clause");
  }
}

TEST_F(shell_menu, the_facility_rows_are_refreshed_at_every_opening) {
  // Stored level -> the row's price and the level a purchase reaches.
  const std::vector<std::tuple<int, std::string, std::string>> levels = {
      {0, "3000", "Lv1"},  {1, "6000", "Lv2"},      {2, "10000", "Lv3"},
      {3, "20000", "Lv4"}, {4, "SOLD OUT", "LvMAX"}, {1, "6000", "Lv2"},
  };
  start();
  for (const auto& [level, price, next] : levels) {
    // Written behind the window's back, as the developer panel does.
    for (int f = 0; f < 3; ++f) set(game::keys::LEVEL_SET(f), (level + f) % 5);
    ASSERT_TRUE(press("menu2"));
    EXPECT_TRUE(shown("kan_wind"));
    EXPECT_EQ(text("kan_wind/set1/set0_cost"), price);
    EXPECT_EQ(text("kan_wind/set1/set0_level"), next);
    const int third = (level + 2) % 5;
    EXPECT_EQ(text("kan_wind/set3/set2_cost"),
              std::string(s().find("Canvas")->get<game::Level_manager>()->kan_level_set2[third]));
  }
}

TEST_F(shell_menu, a_facility_purchase_keeps_its_window_open_whether_refused_or_made) {
  start();
  call("Set_Wind_OP");
  points().point = 2999;
  ASSERT_TRUE(press("kan_wind/set2/button"));
  EXPECT_TRUE(shown("kan_wind"));
  EXPECT_EQ(read(game::keys::LEVEL_SET1), 0);
  EXPECT_EQ(text("kan_wind/set2/set1_level"), "Lv1");
  points().point = 3000;
  ASSERT_TRUE(press("kan_wind/set2/button"));
  EXPECT_TRUE(shown("kan_wind"));
  EXPECT_EQ(read(game::keys::LEVEL_SET1), 1);
  EXPECT_EQ(text("kan_wind/set2/set1_level"), "Lv2");
}

}  // namespace

namespace {

class shell_bindings : public book_fixture::game_fixture {};

// Every control of the menu, the feed and facility windows and the books that calls the menu
// manager reaches one of its operations. The settings window's operations come with the settings.
TEST_F(shell_bindings, every_menu_window_and_book_control_reaches_a_published_operation) {
  start();
  const auto& table = s().find("UImanager")->get<game::UImanager>()->operations();
  std::vector<std::string> unknown;
  int reached = 0;
  const std::function<void(const platform::scene_object&, const std::string&)> walk =
      [&](const platform::scene_object& o, const std::string& path) {
        if (path == "setting_wind" || path == "menu_setting") return;
        if (o.button)
          for (const platform::binding& b : o.button->on_click) {
            if (b.object_path != "UImanager") continue;
            ++reached;
            if (!table.has(b.operation)) unknown.push_back(path + " -> " + b.operation);
          }
        for (const auto& c : o.children())
          walk(*c, path.empty() ? c->name() : path + "/" + c->name());
      };
  walk(*s().find("Canvas"), "");
  EXPECT_EQ(unknown, std::vector<std::string>{});
  // Three menu buttons, seven "return" controls, the page controls and 64 tiles and 64 panels.
  EXPECT_GT(reached, 3 + 7 + 64 + 64);
}

}  // namespace
