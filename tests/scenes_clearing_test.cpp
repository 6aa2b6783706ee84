// The clearing as a player sees it: every picture the scenes name is drawn by the art generator,
// fever otters wear their own pictures, the points pill sits where the coins land and clear of the
// scenery at every facility level, the feed bar tells the time left, and fever time shows from
// its start to its closing banner.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "actors/fever_otters.h"
#include "actors/point_icon.h"
#include "platform/core/assets.h"
#include "platform/core/scene.h"
#include "scenes/main_parts.h"
#include "shell/fever_glow.h"
#include "shell/timebar.h"
#include "state/kinds.h"
#include "support/scenario.h"

namespace {

using platform::scene_object;
using scenes::box;

void walk(const scene_object& o, const std::function<void(const scene_object&)>& f) {
  f(o);
  for (auto& c : o.children()) walk(*c, f);
}

bool overlaps(const box& a, const box& b) {
  return std::abs(a.x - b.x) * 2 < a.w + b.w && std::abs(a.y - b.y) * 2 < a.h + b.h;
}

std::set<std::string> pictures_of(platform::scene& s) {
  std::set<std::string> names;
  for (auto& root : s.roots())
    walk(*root, [&](const scene_object& o) {
      if (o.sprite && !o.sprite->picture.empty()) names.insert(o.sprite->picture);
      if (o.image && !o.image->picture.empty()) names.insert(o.image->picture);
      if (auto* fever = o.get<game::fever_otter>()) names.insert(fever->sprite2);
    });
  return names;
}

TEST(clearing_art, every_picture_the_title_and_main_scenes_name_exists) {
  for (const char* scene : {"title", "main"}) {
    testing_support::scenario sc;
    sc.run(std::string("clock 2026-12-22T09:00:00Z\nstart") + (scene[0] == 'm' ? " main" : "") +
           "\nframes 2");
    const auto names = pictures_of(sc.scene());
    EXPECT_GE(names.size(), 3u) << scene;
    for (const std::string& name : names) {
      const auto dir = platform::asset_dir() / "art";
      EXPECT_TRUE(std::filesystem::exists(dir / (name + ".svg")) ||
                  std::filesystem::exists(dir / (name + ".png")))
          << scene << " names the missing picture \"" << name << "\"";
    }
  }
}

TEST(clearing_art, fever_otters_wear_their_own_pictures) {
  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nstart main\nframes 2");
  for (int k = 0; k < game::kinds_per_family; ++k) {
    const std::string kind(game::otter_names[k]);
    const scene_object* visitor = sc.scene().find_template("kawauso_" + kind);
    const scene_object* fever = sc.scene().find_template("F_kawauso_" + kind);
    ASSERT_TRUE(visitor && fever) << kind;
    EXPECT_EQ(visitor->sprite->picture, "otter_" + kind);
    EXPECT_EQ(fever->sprite->picture, "otter_" + kind + "_fever");
    EXPECT_EQ(fever->get<game::fever_otter>()->sprite2, "otter_" + kind + "_fever_touch");
  }
}

TEST(clearing_layout, the_points_pill_holds_the_coins_flight_end_clear_of_every_scenery_piece) {
  const box pill = scenes::points_pill_box();
  const platform::vec3 end = game::point_icon::drop_end;
  EXPECT_TRUE(overlaps(pill, {end.x, end.y, 0, 0}));
  // Every piece can be on screen at some level of its facility; none may cover the points.
  for (const auto& piece : scenes::scenery_boxes())
    EXPECT_FALSE(overlaps(pill, piece.at)) << piece.name << " covers the points";

  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nstart main\nframes 2");
  const scene_object* label = sc.scene().find_path("Canvas/point_counter");
  ASSERT_TRUE(label && label->label);
  // As the scene builds it; the screen's layout then takes the pill to the bottom edge.
  const auto at = label->local.position;
  EXPECT_TRUE(overlaps(pill, {at.x, at.y, label->label->width, label->label->height}));
  EXPECT_LE(label->label->width, pill.w);
  // The main otter sits at the near right, beside the pill.
  const auto main = sc.scene().find("main_kawauso")->world_position();
  EXPECT_FALSE(overlaps(pill, {main.x, main.y, 1.3, 1.2}));
}

TEST(clearing_layout, the_points_outline_follows_the_points) {
  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nstart main\nset KEY_POINT 4321\nquit\nstart main\nframes 2");
  ASSERT_EQ(sc.scene().find_path("Canvas/point_counter")->label->text, "4321");
  const scene_object* outline = sc.scene().find_path("Canvas/points_outline");
  ASSERT_TRUE(outline);
  ASSERT_FALSE(outline->children().empty());
  for (auto& copy : outline->children()) EXPECT_EQ(copy->label->text, "4321");
  const double full = sc.scene().find_path("Canvas/point_counter")->label->size;

  // Ten digits would wrap at full size: the digits shrink to stay on one line, outline and all.
  sc.run("set KEY_POINT 2147483647\nquit\nstart main\nframes 2");
  const scene_object* points = sc.scene().find_path("Canvas/point_counter");
  EXPECT_NEAR(points->label->size, full * 6 / 10, 1e-9);
  for (auto& copy : sc.scene().find_path("Canvas/points_outline")->children()) {
    EXPECT_EQ(copy->label->text, "2147483647");
    EXPECT_EQ(copy->label->size, points->label->size);
  }
}

TEST(feed_time_left, reads_in_the_players_language) {
  struct row {
    double seconds;
    std::string ja, en;
  };
  const row rows[] = {
      {0, "", ""},
      {-3, "", ""},
      {0.2, "のこり 1秒", "1 s left"},
      {59, "のこり 59秒", "59 s left"},
      {59.5, "のこり 1分", "1 min left"},
      {60.5, "のこり 2分", "2 min left"},  // whole minutes round up: never "0 min" with feed left
      {1800, "のこり 30分", "30 min left"},
      {3600, "のこり 1時間", "1h left"},
      {3661, "のこり 1時間2分", "1h 2m left"},
      {28800, "のこり 8時間", "8h left"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(game::feed_time_left_text(r.seconds, 0), r.ja) << r.seconds;
    EXPECT_EQ(game::feed_time_left_text(r.seconds, 1), r.en) << r.seconds;
    EXPECT_EQ(game::feed_time_left_text(r.seconds, 7), r.ja) << "other languages read Japanese";
  }
}

TEST(feed_time_left, the_label_under_the_bar_follows_the_bar_and_the_language) {
  testing_support::scenario sc;
  auto label = [&] { return sc.scene().find_path("Canvas/bar_fish_time/Text")->label->text; };
  sc.run("clock 2026-12-22T09:00:00Z\nstart main\nframes 2");
  EXPECT_EQ(label(), "のこり 30分");  // the first start's free 30 minutes
  sc.run("run 61");
  EXPECT_EQ(label(), "のこり 29分");
  sc.run("set KEY_LANGUAGE 1\nrun 1.5");
  EXPECT_EQ(label(), "29 min left");
  sc.run("run 1800");
  EXPECT_TRUE(sc.shown("Canvas/bar_fish_batu"));
  EXPECT_EQ(label(), "");
}

TEST(fever_on_screen, the_overlay_lasts_from_the_start_to_the_closing_banner) {
  testing_support::scenario sc;
  // The help of a first start is read through and closed: the tap below goes through the tint.
  sc.run(
      "clock 2026-12-22T09:00:00Z\nseed 4\nstart main\nframes 2\ncall Canvas HELP_OP2\n"
      "call Canvas HELP_CLASE");
  auto overlay = [&] { return sc.scene().find_path("Canvas/fever_glow")->get<game::fever_glow>(); };
  auto count = [&] {
    return sc.shown("Canvas/fever_glow/countdown")
               ? sc.scene().find_path("Canvas/fever_glow/countdown/Text")->label->text
               : std::string("-");
  };
  EXPECT_FALSE(overlay()->shown());
  EXPECT_FALSE(sc.shown("Canvas/fever_glow/tint"));
  sc.run("call fever_manager fever_clear\nframes 2");
  EXPECT_TRUE(overlay()->shown());
  EXPECT_TRUE(sc.shown("Canvas/fever_glow/tint"));
  EXPECT_EQ(count(), "12");
  sc.run("run 1.2");
  EXPECT_TRUE(sc.shown("Canvas/FEVER"));
  EXPECT_TRUE(sc.shown("Canvas/fever_glow/sparkle1"));
  sc.run("run 5");
  EXPECT_EQ(count(), "6");
  // The tint lies over the clearing but lets the finger through to the fever otters.
  scene_object* runner = nullptr;
  for (int k = 0; k < game::kinds_per_family && !runner; ++k)
    for (scene_object* o : sc.scene().find_all("F_kawauso_" + std::string(game::otter_names[k])))
      if (o->active_in_hierarchy() && o->get<game::fever_otter>()->Hitflag &&
          std::abs(o->world_position().x) < 2.3)  // on screen, under the tint
        runner = o;
  ASSERT_TRUE(runner);
  const auto at = runner->world_position();
  sc.run("touch " + std::to_string(at.x) + " " + std::to_string(at.y));
  // Whichever otter is nearest the finger there answers with its point pop-up.
  EXPECT_EQ(sc.scene().count_active("point_icon"), 1u) << "the tap did not reach an otter";
  // Past the end of the otter rush, the tint stays on until the closing banner has come and gone.
  bool banner_seen = false, gap = false;
  for (int i = 0; i < 60 * 12 && !banner_seen; ++i) {
    sc.frames(1);
    banner_seen = sc.shown("Canvas/FEVEREND");
    if (!overlay()->shown()) gap = true;
  }
  ASSERT_TRUE(banner_seen);
  EXPECT_FALSE(gap) << "the overlay went before the closing banner came";
  EXPECT_EQ(count(), "-");
  sc.run("run 2.9");
  EXPECT_TRUE(overlay()->shown());
  sc.run("run 0.3");
  EXPECT_FALSE(sc.shown("Canvas/FEVEREND"));
  EXPECT_FALSE(overlay()->shown());
  EXPECT_FALSE(sc.shown("Canvas/fever_glow/tint"));
}

}  // namespace

namespace {

TEST(facility_window, each_row_lights_one_pip_per_level_reached) {
  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nstart main\nset LEVEL_SET0 1\nset LEVEL_SET2 4\nframes 1");
  sc.scene().find_path("Canvas/kan_wind")->set_active(true);
  auto lit = [&](int row) {
    int n = 0;
    for (auto& pip :
         sc.scene().find_path("Canvas/kan_wind/set" + std::to_string(row) + "/pips")->children())
      if (pip->image->tint.a == 1) ++n;
    return n;
  };
  sc.frames(1);
  EXPECT_EQ(lit(1), 1);
  EXPECT_EQ(lit(2), 0);
  EXPECT_EQ(lit(3), 4);
  sc.run("set LEVEL_SET1 3\nframes 1");
  EXPECT_EQ(lit(2), 3) << "a level bought while the window is open shows at once";
}

}  // namespace
