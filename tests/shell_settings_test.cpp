// The settings window on the real main scene: controls that show the stored values, switches that
// act at once and survive a restart, and a language switch that rewrites hidden windows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "actors/otters.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "state/keys.h"
#include "support/scenario.h"

namespace {

using testing_support::scenario;

// The rows' controls in the window's order: music, effects, pop-up sound, language, battery saver.
constexpr std::array<const char*, 10> controls{
    "BGM/OFF", "BGM/ON",       "SE/OFF",      "SE/ON",      "POP/OFF",
    "POP/ON",  "LANGUAGE/ENG", "LANGUAGE/JP", "BATTERY/ON", "BATTERY/OFF"};

// Stored values outlive restart(), which reuses the scenario, but not start(), which builds a new
// one. Until start() has run, app is null and no other helper may be called.
class settings_test : public ::testing::Test {
 protected:
  // The text in before is pasted in ahead of "start", so its values are stored before the game
  // reads them; it must end with a newline or it would run into the "start" line. The game is
  // entered through the title, not straight into the main scene.
  void start(const std::string& before = "", const std::string& device = "Japanese") {
    app = std::make_unique<scenario>();
    run("clock 2026-12-22T09:00:00Z\nseed 3\nlang " + device + "\n" + before +
        "start\nframes 61\npress Canvas/title\nframes 2");
  }
  void restart() { run("quit\nstart\nframes 61\npress Canvas/title\nframes 2"); }
  std::string run(const std::string& lines) { return app->run(lines); }
  // Throws on an unknown path, so a misspelt one fails the test with its name instead of
  // dereferencing null.
  platform::scene_object& at(const std::string& path) {
    platform::scene_object* o = app->scene().find_path("Canvas/" + path);
    if (!o) throw std::runtime_error("no Canvas/" + path);
    return *o;
  }
  // The controls that show, in window order.
  std::string shown_controls() {
    std::string s;
    // Visibility in the hierarchy counts the window too, so a closed settings window gives an
    // empty string whatever its controls hold.
    for (const char* c : controls)
      if (at(std::string("setting_wind/") + c).active_in_hierarchy())
        s += s.empty() ? c : std::string(" ") + c;
    return s;
  }
  std::string open_settings() {
    // menu_clause hides the settings window if it is still open, so the last call shows it afresh
    // and its controls are read again from the store.
    run("press Canvas/menu1\ncall UImanager menu_clause\ncall UImanager setting_Wind_OP");
    return shown_controls();
  }
  // A key that was never written reads as 0, the same as a stored 0.
  int read(std::string_view key) { return app->engine().store().read_int(key, 0); }
  // A finger on the oldest otter in the clearing; what it played, as the audio log says.
  std::string tap_an_otter() {
    // Dumping empties the audio log, so this first dump throws away earlier sounds and the one
    // below holds only what the touch caused.
    run("dump audio");
    for (auto& r : app->scene().roots())
      if (!r->is_template() && r->active_self() && r->get<game::otter_visitor>()) {
        // The touch goes straight to the object, so no window or backdrop can catch it first.
        r->pointer_enter();
        return run("dump audio");
      }
    // Without an otter the silence check would pass for nothing, so this stops the test.
    throw std::runtime_error("no otter in the clearing");
  }

  std::unique_ptr<scenario> app;
};

TEST_F(settings_test, a_first_start_shows_everything_on_and_the_other_language_to_switch_to) {
  start("", "Japanese");
  // A control is named after what pressing it does: BGM/OFF shows while music is on, and
  // BATTERY/ON while the saver is off.
  EXPECT_EQ(open_settings(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/ON");
  // Any device language but Japanese is expected to start in English; French stands for the ones
  // the game has no texts for.
  for (const char* device : {"English", "French"}) {
    SCOPED_TRACE(device);
    start("", device);
    EXPECT_EQ(open_settings(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/JP BATTERY/ON");
  }
}

TEST_F(settings_test, each_row_shows_the_control_of_its_stored_value_and_neither_for_another) {
  struct case_ {
    std::string_view key;
    int value;
    std::string shown;
  };
  // Only 0 and 1 have a control. With KEY_BGMFLAG at 2, both BGM controls hide and the list begins
  // at SE/OFF, the other rows unchanged.
  const case_ cases[] = {
      {game::keys::KEY_BGMFLAG, 1, "BGM/ON SE/OFF POP/OFF LANGUAGE/ENG BATTERY/ON"},
      {game::keys::KEY_BGMFLAG, 2, "SE/OFF POP/OFF LANGUAGE/ENG BATTERY/ON"},
      {game::keys::KEY_SEFLAG, 1, "BGM/OFF SE/ON POP/OFF LANGUAGE/ENG BATTERY/ON"},
      {game::keys::KEY_SEFLAG, -1, "BGM/OFF POP/OFF LANGUAGE/ENG BATTERY/ON"},
      {game::keys::POP_SEFLAG, 1, "BGM/OFF SE/OFF POP/ON LANGUAGE/ENG BATTERY/ON"},
      {game::keys::POP_SEFLAG, 7, "BGM/OFF SE/OFF LANGUAGE/ENG BATTERY/ON"},
      {game::keys::KEY_LANGUAGE, 1, "BGM/OFF SE/OFF POP/OFF LANGUAGE/JP BATTERY/ON"},
      {game::keys::KEY_LANGUAGE, 2, "BGM/OFF SE/OFF POP/OFF BATTERY/ON"},
      {game::keys::KEY_BATTERYFLAG, 1, "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/OFF"},
      {game::keys::KEY_BATTERYFLAG, 3, "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG"},
  };
  start("", "Japanese");
  ASSERT_EQ(open_settings(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/ON");
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    // Changed behind the window's back (the developer panel), then the window opens again.
    run("set " + std::string(c.key) + " " + std::to_string(c.value));
    EXPECT_EQ(open_settings(), c.shown);
    // Back to 0, so each case differs from the starting list in one row only. For the language 0
    // is Japanese, which is why the test starts on a Japanese device.
    run("set " + std::string(c.key) + " 0");
    EXPECT_EQ(open_settings(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/ON");
  }
}

TEST_F(settings_test, music_and_effects_switch_at_once_and_stay_switched_after_a_restart) {
  start();
  open_settings();
  run("dump audio");
  const std::string music_off = run("press Canvas/setting_wind/BGM/OFF\ndump audio");
  EXPECT_NE(music_off.find("audio: stop bgm_glade\n"), std::string::npos) << music_off;
  run("press Canvas/setting_wind/SE/OFF");
  EXPECT_EQ(shown_controls(), "BGM/ON SE/ON POP/OFF LANGUAGE/ENG BATTERY/ON");
  EXPECT_EQ(read(game::keys::KEY_BGMFLAG), 1);
  EXPECT_EQ(read(game::keys::KEY_SEFLAG), 1);

  restart();
  // The game runs on for a while first, so music that started late would be caught too.
  const std::string after = run("run 3\ndump audio");
  EXPECT_EQ(after.find("play bgm_glade"), std::string::npos) << after;
  EXPECT_EQ(open_settings(), "BGM/ON SE/ON POP/OFF LANGUAGE/ENG BATTERY/ON");
  // Effects off: a tapped otter is silent.
  EXPECT_EQ(tap_an_otter().find("once se_cry"), std::string::npos);
  // Calls the sound directly, without an otter. The whole dump must be empty, so this also shows
  // that the music is still silent.
  EXPECT_EQ(run("call sound_manager SE_cry1_class\ndump audio"), "");

  const std::string music_on = run("press Canvas/setting_wind/BGM/ON\ndump audio");
  EXPECT_NE(music_on.find("audio: play bgm_glade\n"), std::string::npos) << music_on;
  run("press Canvas/setting_wind/SE/ON");
  EXPECT_EQ(shown_controls(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/ON");
  EXPECT_NE(run("call sound_manager SE_cry1_class\ndump audio").find("audio: once se_cry1\n"),
            std::string::npos);
}

TEST_F(settings_test, switching_the_language_stores_it_and_rewrites_windows_that_are_not_shown) {
  start();
  open_settings();
  // Makes sure the window is hidden, or the text checks below would not prove that hidden windows
  // are rewritten.
  ASSERT_FALSE(at("esa_wind").active_in_hierarchy());
  ASSERT_EQ(at("esa_wind/title").label->text, "えさせんたく");
  run("press Canvas/setting_wind/LANGUAGE/ENG");
  EXPECT_EQ(shown_controls(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/JP BATTERY/ON");
  EXPECT_EQ(read(game::keys::KEY_LANGUAGE), 1);
  EXPECT_EQ(read(game::keys::KEY_LANGUAGE_SET), 1);
  EXPECT_EQ(at("esa_wind/title").label->text, "Choose food");
  EXPECT_EQ(at("letter_pop_inf/return/Text").label->text, "Close");
  EXPECT_EQ(at("letter_pop/yes/Text").label->text, "Yes");
  EXPECT_EQ(at("setting_wind/title").label->text, "Settings");
  // And back: twice in a row reads as once.
  run("press Canvas/setting_wind/LANGUAGE/JP");
  // Despite its name, this operation ends in Japanese with 0 stored, as the JP control pressed
  // just before does.
  run("call UImanager setting_LANGUAGE_ENG");
  EXPECT_EQ(at("esa_wind/title").label->text, "えさせんたく");
  EXPECT_EQ(at("letter_pop/yes/Text").label->text, "はい");
  EXPECT_EQ(read(game::keys::KEY_LANGUAGE), 0);
}

TEST_F(settings_test,
       the_battery_saver_is_off_by_default_caps_the_frame_rate_and_survives_a_restart) {
  start();
  EXPECT_EQ(read(game::keys::KEY_BATTERYFLAG), 0);
  EXPECT_EQ(app->engine().frame_rate_cap, 0);
  open_settings();
  run("press Canvas/setting_wind/BATTERY/ON");
  EXPECT_EQ(read(game::keys::KEY_BATTERYFLAG), 1);
  EXPECT_EQ(app->engine().frame_rate_cap, 30);
  EXPECT_EQ(shown_controls(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/OFF");
  // The title applies the stored switch for the whole run.
  restart();
  // Checked before the settings window opens, so the cap can only come from the start itself.
  EXPECT_EQ(app->engine().frame_rate_cap, 30);
  EXPECT_EQ(open_settings(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/OFF");
  run("press Canvas/setting_wind/BATTERY/OFF");
  EXPECT_EQ(read(game::keys::KEY_BATTERYFLAG), 0);
  EXPECT_EQ(app->engine().frame_rate_cap, 0);
  EXPECT_EQ(shown_controls(), "BGM/OFF SE/OFF POP/OFF LANGUAGE/ENG BATTERY/ON");
  restart();
  EXPECT_EQ(app->engine().frame_rate_cap, 0);
}

}  // namespace
