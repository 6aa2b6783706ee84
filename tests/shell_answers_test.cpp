// How the main scene answers touches: the decision sound and the refusal, the pressed look, the
// shops that say what is missing, the moments, the windows' pop-in, the main otter's touch, caught
// foods and their touch areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/control_feel.h"
#include "shell/effects_player.h"
#include "shell/moments.h"
#include "shell/shop_feel.h"
#include "support/scenario.h"

namespace {

using lines = std::vector<std::string>;

struct answers : ::testing::Test {
  testing_support::scenario sc;
  // The clock and the seed are fixed so that runs repeat. The extra commands run after the main
  // scene is up; they can store values, quit and start again to have the scene built from them.
  // Sounds made on the way are thrown away, so a test hears only its own.
  void start(const std::string& more = "") {
    sc.run("clock 2026-12-22T09:00:00Z\nseed 3\nstart main\nset HELP 1\nframes 2\n" + more);
    sc.take_audio();
  }
  // Paths are relative to Canvas. A wrong path throws, which fails the one test with the path in
  // the message instead of dereferencing null.
  platform::scene_object& at(const std::string& path) {
    platform::scene_object* o = sc.scene().find_path("Canvas/" + path);
    if (!o) throw std::runtime_error("no Canvas/" + path);
    return *o;
  }
  std::string text(const std::string& path) { return at(path).label->text; }
};

TEST_F(answers, every_kind_of_control_plays_the_decision_sound_and_none_with_effects_off) {
  start();
  // The order matters: each window is opened by its menu control before a control inside it is
  // pressed, and a page is turned before the control on the next page is used.
  for (const char* control : {"menu1", "esa_wind/return", "menu2", "kan_wind/return", "menu3",
                              "wind/next", "wind2/previous", "wind/return",
                              "menu_setting", "setting_wind/HELP/HELP", "Help/Image1/next",
                              "Help/Image2/back", "Help/Image1/next", "Help/Image2/return"}) {
    sc.run(std::string("press Canvas/") + control);
    EXPECT_EQ(sc.take_audio(), lines{"once se_decide"}) << control;
  }
  // The switch that turns the effects off still answers; after it, nothing does.
  sc.run("press Canvas/setting_wind/SE/OFF");
  EXPECT_EQ(sc.take_audio(), lines{"once se_decide"});
  // What the runner's "dump audio" prints for the same presses: nothing at all.
  EXPECT_EQ(sc.lines_with("press Canvas/setting_wind/return\npress Canvas/menu1\n"
                          "press Canvas/esa_wind/return\ndump audio",
                          "audio: "),
            lines{});
}

TEST_F(answers, an_unaffordable_feed_says_what_is_missing_refuses_softly_and_shakes) {
  start("set KEY_POINT 40\nquit\nstart main\nframes 2\npress Canvas/menu1\nframes 1");
  sc.take_audio();
  // With 40 points, the missing 20, 140 and 380 stand for prices of 60, 180 and 420.
  const struct {
    int row;
    bool disabled;
    std::string missing;
  } rows[] = {{1, false, ""}, {2, false, ""}, {3, true, "20"}, {4, true, "140"}, {5, true, "380"}};
  for (const auto& r : rows) {
    const std::string row = "esa_wind/tabemono" + std::to_string(r.row);
    EXPECT_EQ(at(row + "/Button").button->looks_disabled, r.disabled) << row;
    const std::string missing = text(row + "/missing");
    // Searching for an empty string always succeeds, so for affordable rows the comparison of the
    // two empty() results does the work: their text must be empty. For the others it must be
    // non-empty and contain the number.
    EXPECT_EQ(missing.find(r.missing) != std::string::npos && missing.empty() == r.missing.empty(),
              true)
        << row << ": " << missing;
  }
  EXPECT_EQ(text("esa_wind/points/count"), "40");
  // The first start's free feed has all but a few seconds of its 30 minutes left.
  EXPECT_NE(text("esa_wind/replaces").find("30"), std::string::npos) << text("esa_wind/replaces");

  // The resting place is read before the press. The button must be away from it three frames later
  // and back on exactly the same value after half a second, so a shake may leave no drift behind.
  const double x = at("esa_wind/tabemono4/Button").local.position.x;
  sc.run("press Canvas/esa_wind/tabemono4/Button\nframes 3");
  // The list is compared whole, so a refusal must not play the decision sound as well.
  EXPECT_EQ(sc.take_audio(), lines{"once se_refusal"});
  EXPECT_EQ(sc.read("KEY_POINT"), 40);
  EXPECT_TRUE(sc.shown("Canvas/esa_wind"));  // a refused purchase closes nothing
  EXPECT_NE(at("esa_wind/tabemono4/Button").local.position.x, x);
  sc.run("run 0.5");
  EXPECT_EQ(at("esa_wind/tabemono4/Button").local.position.x, x);
}

TEST_F(answers, a_feed_purchase_chimes_and_shows_its_price_leaving_the_points) {
  start("set KEY_POINT 100\nquit\nstart main\nframes 2\npress Canvas/menu1\nframes 1");
  sc.take_audio();
  sc.run("press Canvas/esa_wind/tabemono3/Button\nframes 1");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  // The order is checked too: decision first, then purchase.
  EXPECT_EQ(sc.take_audio(), (lines{"once se_decide", "once se_purchase"}));
  auto* m = game::moments_in(sc.scene());
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->showing());
  EXPECT_EQ(m->number(), "-60");
  sc.run("run 1");
  EXPECT_FALSE(sc.shown("Canvas/moment"));
}

TEST_F(answers, facilities_show_what_is_missing_their_level_up_moment_and_a_disabled_top) {
  start("set KEY_POINT 5000\nset LEVEL_SET1 4\nquit\nstart main\nframes 2\npress Canvas/menu2\n"
        "frames 1");
  sc.take_audio();
  // Two separate states are checked: looks_disabled follows the points and still lets a press
  // through to be refused, while interactable is false for a facility with nothing left to buy.
  EXPECT_FALSE(at("kan_wind/set1/button").button->looks_disabled);
  EXPECT_TRUE(at("kan_wind/set1/button").button->interactable);
  EXPECT_FALSE(at("kan_wind/set2/button").button->interactable);  // at its top level
  EXPECT_EQ(text("kan_wind/set2/missing"), "");
  sc.run("press Canvas/kan_wind/set1/button\nframes 1");
  EXPECT_EQ(sc.take_audio(), (lines{"once se_decide", "once se_levelup"}));
  EXPECT_EQ(game::moments_in(sc.scene())->number(), "Lv 1");
  // The level cost 3000 of the 5000 points.
  EXPECT_EQ(sc.read("KEY_POINT"), 2000);
  // 2000 points now: the next campfire level (6000) and the tree nuts (3000) are out of reach.
  EXPECT_TRUE(at("kan_wind/set1/button").button->looks_disabled);
  // The text gives the gap, not the price: 6000 - 2000 = 4000 here, and 3000 - 2000 = 1000 for the
  // tree nuts.
  EXPECT_NE(text("kan_wind/set1/missing").find("4000"), std::string::npos);
  EXPECT_NE(text("kan_wind/set3/missing").find("1000"), std::string::npos);
}

TEST(time_left, is_told_in_whole_minutes_rounded_up_then_hours_and_minutes) {
  // Rounding up comes before the split into hours: 3599 seconds become 60 minutes and so "1 h 0
  // min", never "60 min", and 3661 seconds become 62 minutes, "1 h 2 min".
  const struct {
    double seconds;
    std::string text;
  } cases[] = {{1, "1 min"},        {60, "1 min"},       {61, "2 min"},
               {28 * 60, "28 min"}, {3599, "1 h 0 min"},    {3600, "1 h 0 min"},
               {3661, "1 h 2 min"}, {8 * 3600, "8 h 0 min"}};
  for (const auto& c : cases)
    EXPECT_EQ(game::time_left_text(c.seconds, "{n} min", "{h} h {m} min"), c.text) << c.seconds;
}

// Pointer events go straight to the engine, with process_input after each one, so that the state
// between press and release can be looked at. The window must stay closed until the release.
TEST_F(answers, a_control_looks_pressed_while_the_finger_is_on_it_and_fires_on_release) {
  start();
  platform::engine& e = sc.engine();
  platform::scene_object& menu = at("menu1");
  const platform::vec3 p = menu.world_position();
  e.pointer_down(p.x, p.y);
  e.process_input();
  EXPECT_TRUE(menu.button->pressed);
  EXPECT_FALSE(sc.shown("Canvas/esa_wind"));
  // Off the button it springs back; back on, it is pressed again and the release fires.
  e.pointer_move(p.x + 2.5, p.y - 3);
  e.process_input();
  EXPECT_FALSE(menu.button->pressed);
  e.pointer_move(p.x, p.y);
  e.process_input();
  EXPECT_TRUE(menu.button->pressed);
  e.pointer_up(p.x, p.y);
  e.process_input();
  EXPECT_FALSE(menu.button->pressed);
  EXPECT_TRUE(sc.shown("Canvas/esa_wind"));
}

TEST_F(answers, a_window_is_active_at_once_and_pops_in_within_its_time) {
  start();
  sc.run("press Canvas/menu1");
  // No frame has run since the press, so the window must be active before its animation starts.
  EXPECT_TRUE(sc.shown("Canvas/esa_wind"));
  sc.run("frames 1");
  EXPECT_LT(at("esa_wind").local.scale.x, 1);
  // The backdrop keeps covering the whole screen while the window grows.
  EXPECT_NEAR(at("esa_wind").local.scale.x * at("esa_wind/backdrop").local.scale.x, 1, 1e-9);
  sc.run("run " + std::to_string(game::control_feel::pop_seconds + 0.02));
  EXPECT_EQ(at("esa_wind").local.scale.x, 1);
  // Closing hides the window itself at once; the fading is left to a separate object, which must
  // be gone within 0.2 seconds.
  sc.run("press Canvas/esa_wind/return\nframes 1");
  EXPECT_FALSE(sc.shown("Canvas/esa_wind"));
  EXPECT_TRUE(sc.shown("Canvas/window_fade"));
  sc.run("run 0.2");
  EXPECT_FALSE(sc.shown("Canvas/window_fade"));
}

TEST_F(answers, the_main_otter_answers_a_touch_with_its_reaction_and_a_cry_storing_nothing) {
  start();
  // The whole store is compared as text before and after, so a touch that changes any stored value
  // fails the test.
  const std::string before = sc.run("dump store");
  platform::scene_object* main = sc.scene().find("main_kawauso");
  ASSERT_NE(main, nullptr);
  const platform::vec3 p = main->world_position();
  sc.run("touch " + std::to_string(p.x) + " " + std::to_string(p.y));
  EXPECT_EQ(sc.take_audio(), lines{"once se_cry1"});
  EXPECT_TRUE(sc.shown("main_kawauso/kawauso_main5"));
  sc.run("run 1.1");
  EXPECT_TRUE(sc.shown("main_kawauso/kawauso_main"));
  EXPECT_FALSE(sc.shown("main_kawauso/kawauso_main5"));
  EXPECT_EQ(sc.run("dump store"), before);
}

TEST_F(answers, a_caught_food_splashes_and_pops_and_small_ones_are_hit_a_finger_wide) {
  start();
  // The clam's picture is 0.5 x 0.4; a touch 0.3 above its centre still reaches it.
  platform::scene_object& clam = sc.spawn("item_kaiA", {0.5, -1, -1});
  // The centre is at y = -1 and the picture reaches 0.2 above it, so a touch at -0.7 can only be
  // caught by the larger touch area.
  sc.run("touch 0.5 -0.7");
  EXPECT_EQ(sc.take_audio(), lines{"once se_splash"});
  sc.run("frames 6");
  EXPECT_GT(clam.local.scale.x, 1);
  sc.run("run 0.4");
  EXPECT_EQ(clam.local.scale.x, 1);
  // Every actor a finger can touch is at least 61 px square in the 540 px wide frame.
  for (const auto& r : sc.scene().roots()) {
    // Only templates are measured, since they are what actors are spawned from. The larger of
    // picture and touch area counts on each axis.
    if (!r->is_template() || !r->sprite || !r->sprite->touchable) continue;
    const double w = std::max(r->sprite->width, r->sprite->touch_width);
    const double h = std::max(r->sprite->height, r->sprite->touch_height);
    // The frame is 5.625 units wide, so one unit is 96 px and 61 px is about 0.64 units.
    EXPECT_GE(w * 540 / 5.625, 61) << r->name();
    EXPECT_GE(h * 540 / 5.625, 61) << r->name();
  }
}

TEST_F(answers, a_first_meeting_sparkles_with_the_sound_the_pop_up_row_switches) {
  start();
  // The pop-up row's controls read as the state and run the switch that hides them.
  sc.run("press Canvas/menu_setting");
  EXPECT_TRUE(sc.shown("Canvas/setting_wind/POP/OFF"));
  EXPECT_TRUE(sc.shown("Canvas/setting_wind/POP/OFF/state_on"));
  sc.take_audio();
  // Gives the sounds of one meeting without the otter's cry; rfind from position 0 tests for a
  // prefix. Callers empty the audio first, or the sounds of earlier presses would be counted too.
  const auto first_meeting = [&](const std::string& kind) {
    sc.spawn("kawauso_" + kind, {0, 0, -1});
    sc.run("tap kawauso_" + kind + "\nrun 2.1");
    std::vector<std::string> out;
    for (const std::string& line : sc.take_audio())
      if (line.rfind("once se_cry", 0) != 0) out.push_back(line);
    return out;
  };
  EXPECT_EQ(first_meeting("ken"), lines{"once se_page"});
  EXPECT_TRUE(sc.shown("Canvas/moment"));
  sc.run("press Canvas/setting_wind/POP/OFF");
  // The flag is stored inverted: 1 means the sound is off and 0 that it is on.
  EXPECT_EQ(sc.read("POP_SEFLAG"), 1);
  EXPECT_TRUE(sc.shown("Canvas/setting_wind/POP/ON/state_off"));
  sc.take_audio();
  // Another kind is used because ken has already been met and would not give a first meeting
  // again.
  EXPECT_EQ(first_meeting("maegami"), lines{});  // sparkles, no sound
  EXPECT_TRUE(sc.shown("Canvas/moment"));
  sc.run("press Canvas/setting_wind/POP/ON");
  EXPECT_EQ(sc.read("POP_SEFLAG"), 0);
}

TEST_F(answers, a_heart_reached_has_its_moment_with_the_count_and_others_have_none) {
  // The tap adds one to the stored count, so 99 and 299 arrive at 100 and 300 and have a moment,
  // while their neighbours on either side have none.
  const struct {
    int before;
    bool moment;
  } cases[] = {{98, false}, {99, true}, {100, false}, {299, true}, {300, false}};
  for (const auto& c : cases) {
    // Each case gets a scenario of its own so that no count carries over, and the count is set
    // before the scene starts.
    testing_support::scenario fresh;
    fresh.run("clock 2026-12-22T09:00:00Z\nseed 3\nset HELP 1\nset KEY_OBJ_CURRNT_HAKASE " +
              std::to_string(c.before) + "\nstart main\nframes 2");
    fresh.spawn("kawauso_hakase", {0, 0, -1});
    fresh.run("tap kawauso_hakase\nrun 1.5");
    auto* m = game::moments_in(fresh.scene());
    fresh.run("run 0.6");
    EXPECT_EQ(m->showing(), c.moment) << c.before;
    if (c.moment) EXPECT_EQ(m->number(), std::to_string(c.before + 1));
  }
}

TEST_F(answers, a_letter_received_shows_how_many_letters_are_met) {
  // The stored values add up to 3 but belong to two letters. The moment counts letters met, not
  // copies received, so one more gives 2 or 3 of 16.
  start("set KEY_Tips_CURRNT_3 1\nset KEY_Tips_CURRNT_9 2");
  sc.run("call letter_manager on_letter");
  auto* m = game::moments_in(sc.scene());
  EXPECT_EQ(sc.take_audio(), lines{"once se_page"});
  // Two met before; the drawn letter is one of them or a third.
  EXPECT_TRUE(m->number() == "2/16" || m->number() == "3/16") << m->number();
}

TEST_F(answers, the_shown_setting_control_reads_as_the_state_in_the_players_language) {
  start("set KEY_LANGUAGE 0\nset KEY_BATTERYFLAG 1\nquit\nstart main\nframes 2");
  sc.run("press Canvas/menu_setting\nframes 1");
  // The control named OFF is the one shown while a setting is on, so its state label must say
  // "on".
  const struct {
    std::string control, word;
  } japanese[] = {{"BGM/OFF/state_on", "オン"},
                  {"SE/OFF/state_on", "オン"},
                  {"POP/OFF/state_on", "オン"},
                  {"BATTERY/OFF/state_on", "オン"}};
  for (const auto& c : japanese) {
    EXPECT_TRUE(sc.shown("Canvas/setting_wind/" + c.control)) << c.control;
    EXPECT_EQ(text("setting_wind/" + c.control), c.word) << c.control;
  }
  // The operation's own word is kept for the text manager, out of sight.
  EXPECT_FALSE(sc.shown("Canvas/setting_wind/BGM/OFF/Text"));
  // The language changes while the settings window is open. The BGM label, already on screen, must
  // change its word without the window being opened again.
  sc.run("press Canvas/setting_wind/SE/OFF\npress Canvas/setting_wind/LANGUAGE/ENG\nframes 1");
  EXPECT_TRUE(sc.shown("Canvas/setting_wind/SE/ON/state_off"));
  EXPECT_EQ(text("setting_wind/SE/ON/state_off"), "OFF");
  EXPECT_EQ(text("setting_wind/BGM/OFF/state_on"), "ON");
}

}  // namespace
