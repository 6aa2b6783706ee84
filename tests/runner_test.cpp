// The scenario runner's commands: a swipe across the clearing, the usage shown for a bad line,
// and what the headless services were asked.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "scenario_runner.h"
#include "support/scenario.h"

namespace {

using platform::scene;

class enter_counter : public platform::behaviour_of<enter_counter> {
 public:
  void on_pointer_enter() override { ++count; }
  int count = 0;
};

void swipe_field(scene& s) {
  for (auto [name, x, y] : {std::tuple{"left", -1.0, 0.0}, std::tuple{"right", 1.5, 0.0},
                            std::tuple{"above", 0.0, 3.0}}) {
    auto& o = s.add_root(name);
    o.local.position = {x, y, -1};
    o.sprite = platform::sprite{name, 0.6, 0.6};
    o.add<enter_counter>();
  }
}

int entered(testing_support::scenario& game, const char* name) {
  return game.scene().find(name)->get<enter_counter>()->count;
}

TEST(runner_drag, a_swipe_enters_each_object_it_crosses_once) {
  testing_support::scenario game;
  game.run("start");
  game.engine().register_scene("field", swipe_field);
  game.engine().load_scene("field");
  const auto frames_before = game.engine().frame_count();
  game.run("drag -3 0 3 0");
  EXPECT_EQ(entered(game, "left"), 1);
  EXPECT_EQ(entered(game, "right"), 1);
  EXPECT_EQ(entered(game, "above"), 0);
  EXPECT_EQ(game.engine().frame_count() - frames_before, 18u) << "0.3 s at 60 frames a second";

  // Slow or fast, one entry per crossing; back and forth, one per pass.
  game.run("drag -3 0 3 0 2\ndrag 3 0 -3 0 0.02");
  EXPECT_EQ(entered(game, "left"), 3);
  EXPECT_EQ(entered(game, "right"), 3);
}

TEST(runner_drag, a_swipe_across_two_otters_taps_both) {
  testing_support::scenario game;
  // The help of a first start is read through and closed, so the swipe reaches the clearing.
  game.run(
      "clock 2026-12-22T09:00:00Z\nseed 3\nstart main\nframes 1\ncall Canvas HELP_OP2\n"
      "call Canvas HELP_CLASE");
  scene& s = game.scene();
  const auto* ken = s.find_template("kawauso_ken");
  ASSERT_NE(ken, nullptr);
  const auto first = s.instantiate(*ken, platform::vec3{-1, -1.5, -1}).id();
  const auto second = s.instantiate(*ken, platform::vec3{1.5, -1.5, -1}).id();
  game.run("run 3");  // done hopping in: a tap now sends them away
  const platform::vec3 a = s.by_id(first)->world_position();
  const platform::vec3 b = s.by_id(second)->world_position();
  // From beyond the one to beyond the other, in three frames.
  const double dx = b.x - a.x, dy = b.y - a.y;
  char line[160];
  std::snprintf(line, sizeof line, "drag %f %f %f %f 0.05", a.x - dx / 2, a.y - dy / 2,
                b.x + dx / 2, b.y + dy / 2);
  game.run("dump audio");
  game.run(line);
  EXPECT_GE(game.lines_with("dump audio", "audio: once se_cry").size(), 2u);
  game.run("run 2.1");
  EXPECT_EQ(s.by_id(first), nullptr) << "tapped, gone two seconds later";
  EXPECT_EQ(s.by_id(second), nullptr);
}

TEST(runner_commands, a_bad_line_names_the_command_usage) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames lots", "usage: frames N [DT]"},
      {"drag 1 2", "usage: drag X1 Y1 X2 Y2 [SECONDS]"},
      {"drag 0 0 1 1 0", "usage: drag X1 Y1 X2 Y2 [SECONDS]"},
      {"call Canvas", "usage: call OBJECT OPERATION"},
      {"dump nothing", "usage: dump store | scene [PATH] | log | audio | ads | share"},
      {"clock noon", "usage: clock YYYY-MM-DDTHH:MM:SSZ"},
  };
  for (auto [line, usage] : cases) {
    testing_support::scenario game;
    game.run("start main");
    try {
      game.run(line);
      ADD_FAILURE() << line << " was accepted";
    } catch (const app::scenario_runner::script_error& e) {
      EXPECT_NE(std::string(e.what()).find(usage), std::string::npos) << line << ": " << e.what();
    }
  }
}

TEST(runner_commands, dump_ads_and_share_print_what_the_services_were_asked) {
  testing_support::scenario game;
  game.run("start main");
  game.run("dump ads");  // what the scene's own ad holders asked for
  game.engine().ads().initialise("app-id");
  game.engine().share().open_address("https://example.org");
  EXPECT_EQ(game.run("dump ads\ndump share\ndump ads"),
            "ads: initialise app-id\nshare: open https://example.org\n");
}

}  // namespace
