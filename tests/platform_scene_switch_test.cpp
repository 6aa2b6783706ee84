// A scene switch never happens inside the call that asked for it: an operation that loads a scene
// may go on using its own object, whether it was reached through a button, a touch or a script.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scenario_runner.h"
#include "support/harness.h"
#include "support/scenario.h"

namespace {

using platform::scene;

// Loads "other" and then logs through its own object, as a title button might.
class scene_leaver : public platform::behaviour_of<scene_leaver> {
 public:
  const platform::operation_table& operations() const override {
    static const auto table =
        platform::operation_table::of<scene_leaver>({{"leave", &scene_leaver::leave}});
    return table;
  }
  void leave() {
    engine().load_scene("other");
    log().write("left " + object().name() + " of " + scene().name());
  }
  void on_pointer_enter() override { leave(); }
};

void build_leaving_scene(scene& s) {
  auto& leaver = s.add_root("leaver");
  leaver.sprite = platform::sprite{"leaver", 2, 2};
  leaver.add<scene_leaver>();
  auto& canvas = s.add_root("Canvas");
  canvas.ui_root = true;
  auto& button = canvas.add_child("leave");
  button.local.position = {0, 3, 0};
  button.button = platform::button{true, {{"leaver", "leave"}}, 1, 1};
}

void build_other_scene(scene& s) {
  s.add_root("elsewhere");
}

class scene_switch : public testing_support::engine_fixture {
 protected:
  scene_switch() {
    e.strict = true;
    e.register_scene("other", build_other_scene);
    load("leaving", build_leaving_scene);
  }
};

TEST_F(scene_switch, a_button_that_loads_a_scene_finishes_its_operation_in_the_old_one) {
  ASSERT_TRUE(e.press(*e.current_scene()->find_path("Canvas/leave")));
  EXPECT_EQ(log.take_recent().back(), "left leaver of leaving");
  EXPECT_EQ(e.current_scene()->name(), "leaving") << "not inside the call that asked";
  frame();
  EXPECT_EQ(e.current_scene()->name(), "other") << "before the next frame";
}

TEST_F(scene_switch, a_touch_between_frames_switches_before_the_next_frame) {
  for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{0.0, 3.0}}) {  // the sprite, the button
    e.load_scene("leaving");
    e.pointer_down(x, y);
    e.pointer_up(x, y);
    e.process_input();
    EXPECT_EQ(log.take_recent().back(), "left leaver of leaving");
    EXPECT_EQ(e.current_scene()->name(), "leaving");
    e.apply_pending_scene();
    EXPECT_EQ(e.current_scene()->name(), "other");
  }
}

TEST_F(scene_switch, a_switch_asked_in_a_frame_happens_at_its_end) {
  e.pointer_down(0, 3);
  e.pointer_up(0, 3);
  frame();  // the click is handled in the frame's input step
  EXPECT_EQ(log.take_recent().back(), "left leaver of leaving");
  EXPECT_EQ(e.current_scene()->name(), "other");
}

TEST(scene_switch_in_scripts, press_touch_and_call_let_the_operation_finish) {
  for (const char* command : {"press Canvas/leave", "touch 0 0", "call leaver leave"}) {
    testing_support::scenario game;
    game.run("start");
    game.engine().register_scene("leaving", build_leaving_scene);
    game.engine().register_scene("other", build_other_scene);
    game.engine().load_scene("leaving");
    const std::string out = game.run(std::string(command) + "\ndump log\ndump scene\n");
    EXPECT_NE(out.find("log: left leaver of leaving\n"), std::string::npos) << command << out;
    EXPECT_NE(out.find("scene {\"scene\":\"other\""), std::string::npos)
        << command << ": the next command sees the new scene\n"
        << out;
  }
}

}  // namespace
