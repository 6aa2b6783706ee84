// The help window on the real main scene: its one automatic showing per installation, its pages
// by language, the way through them, and pages that carry their own language's texts.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "shell/text_manager.h"
#include "support/scenario.h"

namespace {

using testing_support::scenario;

constexpr const char* pages[] = {"Help/Image1", "Help/Image2", "Help/Image1_eng",
                                 "Help/Image2_eng"};

class help_test : public ::testing::Test {
 protected:
  // A start straight into the clearing, the store kept from earlier starts.
  void start(const std::string& before = "") {
    app = std::make_unique<scenario>();
    run("clock 2026-12-22T09:00:00Z\nseed 3\n" + before + "start main\nframes 1");
  }
  void restart() { run("quit\nstart main\nframes 1"); }
  std::string run(const std::string& lines) { return app->run(lines); }
  platform::scene& scene() { return app->scene(); }
  bool shown(const std::string& path) {
    platform::scene_object* o = scene().find_path("Canvas/" + path);
    if (!o) throw std::runtime_error("no Canvas/" + path);
    return o->active_in_hierarchy();
  }
  // The help window and the pages that show, as one line for the assertions.
  std::string state() {
    std::string s = shown("Help") ? "Help" : "-";
    for (const char* p : pages)
      if (shown(p)) s += std::string(" ") + p;
    return s;
  }
  void call(const std::string& op) { run("call Canvas " + op); }
  std::string log() { return run("dump log"); }

  std::unique_ptr<scenario> app;
};

TEST_F(help_test, opens_by_itself_on_the_very_first_start_only_and_stores_that_at_once) {
  start();
  EXPECT_EQ(state(), "Help Help/Image1");
  EXPECT_NE(log().find("log: HELPFLG0\n"), std::string::npos);
  // Quit before reading it: the flag was saved when it was shown.
  restart();
  EXPECT_EQ(state(), "-");
  EXPECT_NE(log().find("log: HELPFLG1\n"), std::string::npos);
}

TEST_F(help_test, pages_follow_the_stored_language_and_page_one_leaves_only_through_next) {
  struct case_ {
    int language;
    std::string page1, page2;
  };
  for (const case_& c :
       {case_{0, "Help Help/Image1", "Help Help/Image2"},
        case_{1, "Help Help/Image1_eng", "Help Help/Image2_eng"}, case_{2, "-", "-"}}) {
    SCOPED_TRACE(c.language);
    start("set HELP 1\nset KEY_LANGUAGE " + std::to_string(c.language) + "\n");
    ASSERT_EQ(state(), "-");
    call("HELP_OP");
    EXPECT_EQ(state(), c.page1);
    if (c.language == 0 || c.language == 1) {
      // Page 1 has one control, "next"; its backdrop takes every other touch.
      std::vector<std::string> buttons;
      for (auto& child :
           scene().find_path("Canvas/" + std::string(pages[c.language * 2]))->children())
        if (child->button) buttons.push_back(child->name());
      EXPECT_EQ(buttons, std::vector<std::string>{"next"});
      run("press Canvas/" + std::string(pages[c.language * 2]) + "/next");
    } else {
      call("HELP_OP2");
    }
    EXPECT_EQ(state(), c.page2);
    call("HELP_CLASE");
    EXPECT_EQ(state(), "-");
  }
}

TEST_F(help_test, a_tap_beside_page_one_reaches_nothing_behind_the_window) {
  start();
  ASSERT_EQ(state(), "Help Help/Image1");
  // The menu's feed button sits where the backdrop covers it.
  platform::scene_object* menu = scene().find_path("Canvas/menu1");
  const auto at = menu->world_position();
  run("touch " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nframes 1");
  EXPECT_FALSE(shown("esa_wind"));
  EXPECT_EQ(state(), "Help Help/Image1");
}

TEST_F(help_test,
       opening_after_a_language_switch_shows_the_new_language_and_page_two_keeps_the_opened_one) {
  start("set HELP 1\n");
  run("call UImanager setting_Wind_OP\ncall UImanager setting_LANGUAGE_JP");
  run("press Canvas/setting_wind/HELP/HELP");
  EXPECT_EQ(state(), "Help Help/Image1_eng");
  // A language change while page 1 shows (a script can do it) does not mix the pages.
  run("set KEY_LANGUAGE 0");
  call("HELP_OP2");
  EXPECT_EQ(state(), "Help Help/Image2_eng");
}

TEST_F(help_test, each_page_reads_in_its_own_language_whatever_the_stored_one) {
  start("set HELP 1\nset KEY_LANGUAGE 1\n");
  const game::text_file ja = game::load_text_file(0), en = game::load_text_file(1);
  const auto& ja_texts = ja.tables[static_cast<int>(game::text_table::HELP_page_text)];
  const auto& en_texts = en.tables[static_cast<int>(game::text_table::HELP_page_text)];
  auto label = [&](const std::string& path) {
    return scene().find_path("Canvas/Help/" + path)->label->text;
  };
  EXPECT_EQ(label("Image1/feed/heading"), ja_texts[0]);
  EXPECT_EQ(label("Image1_eng/feed/heading"), en_texts[0]);
  EXPECT_EQ(label("Image2/letters/line"), ja_texts[9]);
  EXPECT_EQ(label("Image2_eng/letters/line"), en_texts[9]);
  // Every topic is there, on its page, with a picture and both texts.
  for (const char* suffix : {"", "_eng"})
    for (const auto& [page, topics] :
         {std::pair{std::string("Image1"), std::vector<std::string>{"feed", "tap", "forest"}},
          std::pair{std::string("Image2"), std::vector<std::string>{"books", "letters"}}})
      for (const std::string& t : topics) {
        platform::scene_object* card = scene().find_path("Canvas/Help/" + page + suffix + "/" + t);
        ASSERT_NE(card, nullptr) << page << suffix << "/" << t;
        EXPECT_FALSE(card->find_child("heading")->label->text.empty());
        EXPECT_FALSE(card->find_child("line")->label->text.empty());
      }
  // The buttons follow the stored language through the text manager.
  EXPECT_EQ(label("Image1/next/Text"), "Next");
  EXPECT_EQ(label("title"), "How to play");
}

}  // namespace
