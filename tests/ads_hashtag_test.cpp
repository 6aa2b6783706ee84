// The share text's hashtag: the game's own name in each language unless the settings choose one,
// and a chosen tag that would not read as one tag is refused by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/ad_settings.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "support/scenario.h"

namespace {

// Plays a game with the given settings text and language, presses share, and returns the middle
// field of the dumped share line. An empty own_settings writes no file, so the game runs without
// one from the player.
std::string shared_text(const std::string& own_settings, int language) {
  testing_support::scenario game;
  if (!own_settings.empty())
    std::ofstream(game.data_dir() / "settings.ini", std::ios::binary) << own_settings;
  game.run("start main\nframes 2\nset KEY_LANGUAGE " + std::to_string(language) +
           "\ndump share\npress Canvas/share_button\nframes 3");
  const std::string out = game.run("dump share");
  // "share: share PATH | TEXT | LINK"
  const auto from = out.find(" | "), to = out.rfind(" | ");
  // With a single separator find and rfind meet at the same place, so to == from refuses a line
  // lacking a field. The returned message matches no expected tag, so the comparison fails with
  // the dump in view.
  if (from == std::string::npos || to == from) return "(nothing shared: " + out + ")";
  // The 3 is the length of " | ". In "share: share a.png | #OtterGlade | L", from is 18 and to is
  // 32, so 11 characters are taken from position 21. Using the last separator keeps a text that
  // itself contains " | " whole.
  return out.substr(from + 3, to - from - 3);
}

TEST(share_hashtag, is_the_games_own_name_in_each_language_unless_a_setting_chooses_one) {
  const struct {
    const char* settings;
    int language;
    const char* text;
  } cases[] = {
      {"", 0, "#カワウソの森"},
      {"", 1, "#OtterGlade"},
      {"share.hashtag = #OtterGladeFans\n", 0, "#OtterGladeFans"},
      {"share.hashtag = #カワウソ\n", 1, "#カワウソ"},
      {"share.hashtag = \n", 1, "#OtterGlade"},
      {"share.hashtag = #two words\n", 0, "#カワウソの森"},
  };
  // A valid chosen tag wins in either language; an empty value and the refused "#two words" both
  // fall back to the name for the language.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_EQ(shared_text(c.settings, c.language), c.text) << c.language;
  }
}

TEST(share_hashtag, a_tag_that_would_not_read_as_one_is_refused_by_name) {
  const struct {
    const char* value;
    bool taken;
  } cases[] = {
      {"#OtterGlade", true},
      {"#カワウソの森", true},
      {"#otter_glade_2", true},
      {"OtterGlade", false},
      {"#", false},
      {"#otter glade", false},
      {"#otter-glade", false},
      {"#otter#glade", false},
      {"#カワウソ\u3000森", false},
      {"#tab\there", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    testing_support::temp_dir dir;
    std::ofstream(dir.path() / "own.ini", std::ios::binary)
        << "share.hashtag = " << c.value << "\n";
    platform::log_sink log;
    log.set_echo_to_stderr(false);
    // The file none.ini is not written, so the log also gets lines about other settings; the check
    // below therefore looks for the quoted name, not for an empty log.
    const game::game_settings s = game::check_settings(
        platform::settings::load(dir.path() / "none.ini", dir.path() / "own.ini", log), log);
    std::string lines;
    for (auto& l : log.take_recent()) lines += l + "\n";
    EXPECT_EQ(s.hashtag, c.taken ? c.value : "");
    // Checked both ways: a refused tag must be named, and a taken one must not be mentioned.
    EXPECT_EQ(lines.find("\"share.hashtag\"") != std::string::npos, !c.taken) << lines;
  }
}

}  // namespace
