// The letter road on the real main scene, without the rewarded video: the prompt and its
// answers, the random letter and its saved count, closing it into fever time, and the closing
// control left inside a letter window closed another way.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/scene.h"
#include "shell/letters.h"
#include "sim/fever_manager.h"
#include "state/keys.h"
#include "support/scenario.h"

namespace {

using testing_support::scenario;

class letters_test : public ::testing::Test {
 protected:
  letters_test() {
    run("clock 2026-12-22T09:00:00Z\nseed 3\nset HELP 1\nstart main\nframes 1\ndump log");
  }
  std::string run(const std::string& lines) { return app.run(lines); }
  platform::scene& scene() { return app.scene(); }
  platform::scene_object& at(const std::string& path) {
    platform::scene_object* o = scene().find_path("Canvas/" + path);
    if (!o) throw std::runtime_error("no Canvas/" + path);
    return *o;
  }
  bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
  // The letters whose panels show, and "clause" when the closing control does.
  std::string open_letter() {
    std::string s = shown("zukan4") ? "zukan4" : "-";
    for (int n = 1; n <= 16; ++n)
      if (shown("zukan4/Tips" + std::to_string(n))) s += " Tips" + std::to_string(n);
    if (shown("zukan4/clause")) s += " clause";
    return s;
  }
  int count(int letter) {
    return app.engine().store().read_int(game::keys::KEY_Tips_CURRNT(letter - 1), 0);
  }
  game::fever_manager& fever() {
    return *scene().find("fever_manager")->get<game::fever_manager>();
  }

  scenario app;
};

TEST_F(letters_test, the_icon_opens_the_prompt_and_no_closes_it_leaving_the_icon_hidden) {
  at("letter_wind").set_active(true);  // as the ad checks show it
  run("press Canvas/letter_wind");
  EXPECT_TRUE(shown("letter_pop"));
  EXPECT_FALSE(shown("letter_wind"));
  run("press Canvas/letter_pop/no");
  EXPECT_FALSE(shown("letter_pop"));
  EXPECT_FALSE(shown("letter_wind"));
  EXPECT_EQ(open_letter(), "-");
}

TEST_F(letters_test, yes_without_a_video_holder_says_the_video_is_not_ready_and_counts_nothing) {
  // The main scene has a holder: take it away for this case.
  scene().destroy(*scene().find("Admob_reward"));
  run("frames 1");
  at("letter_wind").set_active(true);
  run("press Canvas/letter_wind\npress Canvas/letter_pop/yes");
  EXPECT_FALSE(shown("letter_pop"));
  EXPECT_TRUE(shown("letter_pop_inf"));
  EXPECT_NE(run("dump log").find("no rewarded video holder \"Admob_reward\""), std::string::npos);
  EXPECT_EQ(at("letter_pop_inf/text").label->text.substr(0, 12), "ごめんね");
  // Its close button closes it and the prompt behind it.
  at("letter_pop").set_active(true);
  run("press Canvas/letter_pop_inf/return");
  EXPECT_FALSE(shown("letter_pop_inf"));
  EXPECT_FALSE(shown("letter_pop"));
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(count(n), 0);
  EXPECT_FALSE(fever().fever_flag);
}

TEST_F(letters_test, a_reward_opens_one_letter_and_saves_its_count_at_once) {
  run("seed 11\ncall letter_manager on_letter");
  const std::string shown_now = open_letter();
  ASSERT_EQ(shown_now.rfind("zukan4 Tips", 0), 0u) << shown_now;
  const int letter = std::stoi(shown_now.substr(11));
  EXPECT_EQ(shown_now, "zukan4 Tips" + std::to_string(letter) + " clause");
  EXPECT_EQ(count(letter), 1);
  EXPECT_EQ(scene().find("letter_manager")->get<game::letter_manager>()->Tipscount[letter - 1], 1);
  // The same draw again counts the same letter twice; a quit right after keeps both.
  run("press Canvas/zukan4/clause\nseed 11\ncall letter_manager on_letter");
  EXPECT_EQ(open_letter(), shown_now);
  run("quit\nstart main\nframes 1");
  EXPECT_EQ(count(letter), 2);
}

TEST_F(letters_test, every_one_of_the_sixteen_letters_is_drawn_over_many_seeds) {
  std::set<std::string> drawn;
  for (int seed = 1; seed <= 200 && drawn.size() < 16; ++seed) {
    run("seed " + std::to_string(seed) + "\ncall letter_manager on_letter");
    drawn.insert(open_letter());
    run("press Canvas/zukan4/clause");
  }
  EXPECT_EQ(drawn.size(), 16u);
  EXPECT_EQ(drawn.count("zukan4 Tips16 clause"), 1u);
  EXPECT_EQ(drawn.count("zukan4 Tips1 clause"), 1u);
}

TEST_F(letters_test, a_count_at_the_top_stays_there) {
  run("set KEY_Tips_CURRNT_1 2147483647");
  for (int seed = 1; seed <= 200; ++seed) {
    run("seed " + std::to_string(seed) + "\ncall letter_manager on_letter");
    const bool first = shown("zukan4/Tips1");
    run("press Canvas/zukan4/clause");
    if (first) break;
  }
  EXPECT_EQ(count(1), 2147483647);
}

TEST_F(letters_test, closing_the_letter_through_its_control_hides_it_and_starts_fever_time) {
  run("call letter_manager on_letter\npress Canvas/zukan4/clause");
  EXPECT_EQ(open_letter(), "-");
  EXPECT_FALSE(at("zukan4/clause").active_self());
  EXPECT_TRUE(fever().fever_flag);
  run("run 1.1");
  EXPECT_TRUE(shown("FEVER"));
}

TEST_F(letters_test, a_letter_closed_through_return_leaves_its_control_inside_the_hidden_window) {
  run("seed 11\ncall letter_manager on_letter");
  const std::string letter = open_letter().substr(7, open_letter().find(' ', 7) - 7);
  run("press Canvas/zukan4/" + letter + "/return");
  EXPECT_FALSE(shown("zukan4"));
  EXPECT_TRUE(at("zukan4/clause").active_self());
  EXPECT_FALSE(fever().fever_flag);
  // The next letter read in the forest shows it again, and it starts fever time.
  run("seed 12\ncall letter_manager on_letter\npress Canvas/zukan4/clause");
  EXPECT_TRUE(fever().fever_flag);
}

TEST_F(letters_test, the_main_otter_holds_up_a_letter_on_request) {
  EXPECT_FALSE(scene().find_path("main_kawauso/letter_wind")->active_self());
  run("call letter_manager letter_ON");
  EXPECT_TRUE(scene().find_path("main_kawauso/letter_wind")->active_in_hierarchy());
  run("call letter_manager letter_OFF");
  EXPECT_FALSE(scene().find_path("main_kawauso/letter_wind")->active_self());
}

}  // namespace
