// Settings files: the shipped file read, the player's file overriding it name by name, and every
// bad value refused with an error naming its setting while the rest stands.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/ad_settings.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "support/scenario.h"

namespace {

// A complete set of valid values that the tests spoil one line at a time. The units carry the same
// 16 digits as the app id, as the account check requires. It has no share.hashtag, which is
// optional: the log stays empty without it.
const std::string good =
    "ads.app_id = ca-app-pub-1234567890123456~1234567890\n"
    "ads.banner_unit = ca-app-pub-1234567890123456/1111111111\n"
    "ads.rectangle_unit = ca-app-pub-1234567890123456/2222222222\n"
    "ads.interstitial_unit = ca-app-pub-1234567890123456/3333333333\n"
    "ads.rewarded_unit = ca-app-pub-1234567890123456/4444444444\n"
    "share.link = https://maker.example/apps\n"
    "share.post_host = https://twitter.com/\n";

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read at once. Binary mode keeps the line ends as written.
void write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

struct checked {
  game::game_settings values;
  std::string log;
};

// Writes the shipped text and, unless it is empty, the player's text into a fresh folder, then
// loads and checks them. Both steps write to one log, so the result holds the errors of lines and
// of values together. The folder goes away on return; the result keeps its own strings.
checked check(const std::string& shipped, const std::string& own = {}) {
  testing_support::temp_dir dir;
  write(dir.path() / "shipped.ini", shipped);
  if (!own.empty()) write(dir.path() / "settings.ini", own);
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  checked c;
  c.values = game::check_settings(
      platform::settings::load(dir.path() / "shipped.ini", dir.path() / "settings.ini", log), log);
  for (auto& l : log.take_recent()) c.log += l + "\n";
  return c;
}

TEST(settings_files, good_values_are_taken_and_the_players_file_overrides_by_name) {
  // The comment and the blank line must pass without an error, and the one override replaces just
  // the link.
  const checked c = check(good, "share.link = https://other.example/\n# a comment\n\n");
  EXPECT_EQ(c.log, "");
  EXPECT_EQ(c.values.app_id, "ca-app-pub-1234567890123456~1234567890");
  EXPECT_EQ(c.values.rewarded_unit, "ca-app-pub-1234567890123456/4444444444");
  EXPECT_EQ(c.values.link, "https://other.example/");
  EXPECT_EQ(c.values.post_host, "https://twitter.com") << "a trailing slash is the origin's own";
}

TEST(settings_files, the_shipped_file_holds_valid_values) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  // An empty path stands for no player's file. The log must stay empty, so a required value
  // missing from the shipped file fails this test as well as a bad one.
  const auto v = game::check_settings(
      platform::settings::load(platform::asset_dir() / "settings.ini", {}, log), log);
  EXPECT_TRUE(log.take_recent().empty());
  EXPECT_FALSE(v.app_id.empty());
  EXPECT_FALSE(v.rewarded_unit.empty());
  EXPECT_FALSE(v.link.empty());
  EXPECT_FALSE(v.post_host.empty());
}

TEST(settings_files, each_bad_value_is_named_and_only_its_own_ad_or_link_goes_off) {
  const struct {
    const char* override_line;
    const char* error;  // part of the log line
    // A pointer to the member that must end up empty, so one loop can check a different setting in
    // each case.
    std::string game::game_settings::*off;
  } cases[] = {
      {"ads.rewarded_unit = ca-app-pub-1234567890123456~4444444444",
       "\"ads.rewarded_unit\" (settings.ini line 1) is \"ca-app-pub-1234567890123456~4444444444\", "
       "not of the form ca-app-pub-<16 digits>/<10 digits>; the rewarded video is off",
       &game::game_settings::rewarded_unit},
      {"ads.banner_unit = ca-app-pub-123/1", "\"ads.banner_unit\"",
       &game::game_settings::banner_unit},
      {"ads.interstitial_unit = ca-app-pub-9999999999999999/3333333333",
       "not of the same account as \"ads.app_id\"", &game::game_settings::interstitial_unit},
      {"ads.rectangle_unit =", "\"ads.rectangle_unit\" is missing; the rectangle banner is off",
       &game::game_settings::rectangle_unit},
      {"share.link = javascript:alert(1)", "\"share.link\" (settings.ini line 1)",
       &game::game_settings::link},
      {"share.link = file:///etc/passwd", "not an https address", &game::game_settings::link},
      {"share.link = http://maker.example/", "not an https address", &game::game_settings::link},
      {"share.link = https://maker.example@evil.example/", "\"share.link\"",
       &game::game_settings::link},
      {"share.post_host = https://twitter.com/intent", "\"share.post_host\"",
       &game::game_settings::post_host},
      {"share.post_host = javascript:alert(1)//", "\"share.post_host\"",
       &game::game_settings::post_host},
  };
  for (const auto& c : cases) {
    const checked r = check(good, std::string(c.override_line) + "\n");
    // Only a part of the log is matched, so most cases pin down the setting's name or the reason
    // and leave the rest of the wording free.
    EXPECT_NE(r.log.find(c.error), std::string::npos) << c.override_line << "\nlog: " << r.log;
    EXPECT_EQ(r.values.*c.off, "") << c.override_line;
    // Everything else stands.
    EXPECT_FALSE(r.values.app_id.empty()) << c.override_line;
    // Adds up six yes-or-no values, one for each setting that a case can switch off. One bad value
    // must leave exactly 5; a 4 would mean that the error spread to a neighbour.
    const int left = !r.values.banner_unit.empty() + !r.values.rectangle_unit.empty() +
                     !r.values.interstitial_unit.empty() + !r.values.rewarded_unit.empty() +
                     !r.values.link.empty() + !r.values.post_host.empty();
    EXPECT_EQ(left, 5) << c.override_line;
  }
}

TEST(settings_files, a_bad_app_id_turns_every_ad_off_and_says_why) {
  // The digits are right but a slash stands where an app id has its tilde, the reverse of the bad
  // rewarded unit above.
  const checked r = check(good, "ads.app_id = ca-app-pub-1234567890123456/1234567890\n");
  EXPECT_NE(r.log.find("\"ads.app_id\""), std::string::npos) << r.log;
  EXPECT_EQ(r.values.app_id, "");
  EXPECT_EQ(r.values.rewarded_unit, "");
  EXPECT_NE(r.values.link, "") << "the links do not need the ads";
}

TEST(settings_files, missing_and_malformed_files_are_reported_with_file_and_line) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  testing_support::temp_dir dir;
  // Neither file exists. Loading still returns, the unreadable file is reported, and each required
  // value then counts as missing, so the ads come out empty.
  auto values = game::check_settings(
      platform::settings::load(dir.path() / "none.ini", dir.path() / "also-none.ini", log), log);
  std::string all;
  for (auto& l : log.take_recent()) all += l + "\n";
  EXPECT_NE(all.find("cannot read"), std::string::npos) << all;
  EXPECT_NE(all.find("\"ads.app_id\" is missing"), std::string::npos) << all;
  EXPECT_EQ(values.rewarded_unit, "");

  // The second line has an equals sign but no name before it, so it is refused in the same way as
  // the first. Bad lines are skipped one by one, and the shipped values stand.
  const checked r = check(good, "this line has no equals sign\n= no name\n");
  EXPECT_NE(r.log.find("line 1: expected \"name = value\""), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("line 2: expected \"name = value\""), std::string::npos) << r.log;
  EXPECT_FALSE(r.values.rewarded_unit.empty());
}

// The scheme may be in capitals, but the host may not be empty or follow a user name, and a space
// or line end anywhere refuses the address, even before the scheme.
TEST(https_addresses, only_absolute_https_addresses_with_a_host_pass) {
  const struct {
    const char* address;
    bool ok;
  } cases[] = {
      {"https://twitter.com/intent/tweet?&text=%20", true},
      {"HTTPS://example.org", true},
      {"https://", false},
      {"http://example.org", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://exa mple.org", false},
      {"https://example.org\n", false},
      {"https://user@evil.example", false},
      {"https:///path", false},
      {" https://example.org", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::is_https_address(c.address), c.ok) << c.address;
}

// A running game with a bad file in the data folder: the error is in the log and the game plays.
TEST(settings_files, a_game_with_bad_settings_starts_and_runs) {
  testing_support::scenario game;
  // One bad unit, one bad link and one line that is no setting, so that the three kinds of error
  // are met in a single start. The file is written before the start command runs.
  write(game.data_dir() / "settings.ini",
        "ads.rewarded_unit = nonsense\nshare.link = javascript:alert(1)\nbroken line\n");
  // The button is pressed while the link is refused, and the dumps then show both what was logged
  // and what was not done.
  const std::string out = game.run(
      "start main\nrun 2\npress Canvas/other_games_button\ndump log\n"
      "dump share\ndump ads");
  EXPECT_NE(out.find("\"ads.rewarded_unit\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"share.link\""), std::string::npos) << out;
  EXPECT_NE(out.find("line 3: expected \"name = value\""), std::string::npos) << out;
  EXPECT_EQ(out.find("share: open"), std::string::npos) << "a refused link opens nothing";
  EXPECT_EQ(out.find("load rewarded"), std::string::npos) << "the rewarded video is off";
  // Also shows that the ads dump has content, so the missing "load rewarded" above is not just the
  // result of an empty dump.
  EXPECT_NE(out.find("top banner"), std::string::npos) << "the other ads run";
}

}  // namespace
