// The developer panel on the real main scene: ALLunlock, point_up, memoryclear and the log of the
// live counts, called by name as the panel's buttons call them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/store.h"
#include "state/keys.h"
#include "support/scenario.h"

namespace {

using testing_support::scenario;

// Runs the developer panel's operations through scenario scripts, strings of commands separated by
// newlines, and checks the stored keys, the scene or the log afterwards. A scenario keeps its
// store from one run to the next, which is what lets a test quit, start again and look at what was
// saved. Log checks go through log_lines, which puts the dump after the given commands so that
// their own output is included.
std::vector<std::string> log_lines(scenario& game, const std::string& commands) {
  return game.lines_with(commands + "\ndump log", "log: ");
}

// Matches a complete line, not a part of one.
bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The total is eight families of 16 keys, 128, plus the 16 UnlockAnimal keys.
TEST(developer_panel, allunlock_on_an_empty_store_writes_all_144_keys) {
  scenario game;
  // The deletion comes after the start, so keys written while starting are gone and everything
  // counted later comes from ALLunlock.
  game.run("clock 2026-12-22T09:00:00Z\nstart main\nframes 1\ndelete-all");
  ASSERT_TRUE(game.runner().store().snapshot().empty());
  EXPECT_TRUE(has(log_lines(game, "call debug ALLunlock"), "アンロック！"));
  const auto stored = game.runner().store().snapshot();
  EXPECT_EQ(stored.size(), 144u);
  namespace k = game::keys;
  // Holds the key builders themselves, so one loop can check each family over indexes 0 to 15.
  const struct {
    std::string (*key)(int);
    int value;
  } families[] = {
      {k::KEY_OBJ_CURRNT, 10000},  {k::KEY_Item_CURRNT, 10000}, {k::KEY_Animal_CURRNT, 10000},
      {k::KEY_Tips_CURRNT, 10000}, {k::KEY_OBJ_NEWFLAG, 2},     {k::KEY_Item_NEWFLAG, 2},
      {k::KEY_Animal_NEWFLAG, 2},  {k::KEY_Tips_NEWFLAG, 2},
  };
  for (const auto& f : families)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(game.read(f.key(i), -1), f.value) << f.key(i);
  // These keys are numbered from 1 to 16, unlike the families above. The fallback of -1 makes a
  // missing key fail, since no expected value is negative.
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(game.read(k::UnlockAnimal(n), -1), 1) << n;
  // ALLunlock saves: the values are on disk after the app ends.
  game.run("quit\nstart main\nframes 1");
  EXPECT_EQ(game.read(k::KEY_Tips_CURRNT(15)), 10000);
}

TEST(developer_panel, point_up_twice_adds_200000) {
  scenario game;
  game.run("set KEY_POINT 1234\nstart main\nframes 2");
  // Read after the start rather than assumed to be 1234, so the check measures only what the two
  // calls add.
  const int before = game.read("KEY_POINT");
  game.run("call debug point_up\ncall debug point_up");
  EXPECT_EQ(game.read("KEY_POINT"), before + 200000);
}

TEST(developer_panel, the_panel_is_hidden_until_developer_mode_and_its_buttons_reach_the_store) {
  scenario game;
  game.run("start main\nframes 2");
  EXPECT_FALSE(game.shown("Canvas/debug_panel"));
  game.run("call debug panel_open");
  ASSERT_TRUE(game.shown("Canvas/debug_panel"));
  const int before = game.read("KEY_POINT");
  // Goes through the buttons, where the test above calls the operation directly; one press is
  // worth 100000.
  game.run("press Canvas/debug_panel/point_up\npress Canvas/debug_panel/close");
  EXPECT_EQ(game.read("KEY_POINT"), before + 100000);
  EXPECT_FALSE(game.shown("Canvas/debug_panel"));
}

// The same first start twice: on a fresh folder, and after memoryclear of a played store.
std::string first_start_store(scenario& game) {
  // The leading quit lets the same script serve a scenario whose game is already running. Clock,
  // seed and language are fixed so that two runs can be compared as text, and the result ends with
  // the store dump.
  return game.run(
      "quit\nclock 2026-12-22T09:00:00Z\nseed 5\nlang Japanese\nstart\nrun 3\n"
      "press Canvas/title\nrun 5\ndump store");
}

TEST(developer_panel, after_memoryclear_and_a_restart_the_game_starts_as_the_first_time) {
  scenario fresh;
  const std::string expected = first_start_store(fresh);
  // Guards the comparison at the end: without it, two runs that stored nothing would also be
  // equal.
  ASSERT_NE(expected.find("\"BARICONTYPE\""), std::string::npos) << expected;

  scenario played;
  // Makes this store differ from a fresh one in language, unlocks and points, so that any key left
  // behind would show.
  played.run(
      "lang English\nstart main\nrun 2\nset KEY_LANGUAGE 1\nset KEY_LANGUAGE_SET 1\n"
      "call debug ALLunlock\ncall debug point_up");
  EXPECT_TRUE(has(log_lines(played, "call debug memoryclear"), "memoryclear押したよ"));
  EXPECT_EQ(played.run("dump store"), "store {}\n") << "every key is gone and saved";
  EXPECT_EQ(first_start_store(played), expected);
}

// Collects the log frame by frame to time each line. The exact total of six relies on a dump
// returning only the lines added since the one before.
TEST(developer_panel, logout_writes_its_four_lines_a_second_apart_then_the_feed_bars) {
  scenario game;
  // The closing dump drains the lines logged during the start.
  game.run("start main\nframes 1\nset KEY_OBJCURRNT 3\nset KEY_ANIMALCURRNT 1\ndump log");
  const std::string at_call[] = {
      "カワウソの内部残数" + std::to_string(game.read("KEY_OBJCURRNT")),
      "Itemの内部残数" + std::to_string(game.read("KEY_ITEMCURRNT")),
      "さかなの内部残数" + std::to_string(game.read("KEY_FISHCURRNT")),
      "アニマルの内部残数" + std::to_string(game.read("KEY_ANIMALCURRNT")),
  };
  struct line {
    int frame;
    std::string text;
  };
  std::vector<line> got;
  // Keeps only the lines under test; `rfind` with position 0 is a starts-with check.
  const auto collect = [&](int frame, const std::vector<std::string>& lines) {
    for (auto& l : lines)
      if (l.find("内部残数") != std::string::npos || l.rfind("体力バー", 0) == 0 ||
          l.rfind("クリック時間", 0) == 0)
        got.push_back({frame, l});
  };
  // The key changes from 3 to 9 right after the call, yet the first line must still say 3.
  collect(0, log_lines(game, "call debug LogOut\nset KEY_OBJCURRNT 9"));
  // With gaps of 60 frames the lines fall near frames 0, 60, 120 and 180 and the bars near 240.
  // Running to 305 leaves room for drift and would also catch a surplus line.
  for (int frame = 1; frame <= 5 * 60 + 5; ++frame) collect(frame, log_lines(game, "frames 1"));

  // Stops the test here on a wrong total, as the checks below index up to got[5].
  ASSERT_EQ(got.size(), 6u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(got[i].text, at_call[i]) << "the values of the moment LogOut ran";
    if (i > 0) {
      EXPECT_NEAR(got[i].frame - got[i - 1].frame, 60, 1) << got[i].text;
    }
  }
  EXPECT_EQ(got[0].frame, 0) << "the first line comes with the call";
  EXPECT_NEAR(got[4].frame - got[3].frame, 60, 1);
  EXPECT_EQ(got[4].text.rfind("体力バー", 0), 0u);
  EXPECT_EQ(got[5].text.rfind("クリック時間　初期値だと1800", 0), 0u);
  EXPECT_EQ(got[5].frame, got[4].frame);
}

}  // namespace
