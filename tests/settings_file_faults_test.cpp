// The player's settings file read as its writer meant it, and what is wrong in it reported in a
// form the log can hold.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/ad_settings.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "support/scenario.h"

namespace {

// Written as the shipped file on each load. A test whose own setting does not count expects the
// link to fall back to this one.
const std::string shipped =
    "share.link = https://maker.example/apps\n"
    "share.post_host = https://twitter.com\n";

struct loaded {
  game::game_settings values;
  std::vector<std::string> log;
};

// Both files are written in binary mode so that marks and control bytes arrive unchanged. Each
// stream is a temporary that closes at the end of its statement, before the files are read. Only
// log lines about share settings or the player's file are kept, so that tests can count them
// without other messages getting in.
loaded load(const std::string& own) {
  testing_support::temp_dir dir;
  std::ofstream(dir.path() / "shipped.ini", std::ios::binary) << shipped;
  std::ofstream(dir.path() / "settings.ini", std::ios::binary) << own;
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  loaded l;
  l.values = game::check_settings(
      platform::settings::load(dir.path() / "shipped.ini", dir.path() / "settings.ini", log), log);
  for (auto& line : log.take_recent())
    if (line.find("share.") != std::string::npos || line.find("settings.ini") != std::string::npos)
      l.log.push_back(line);
  return l;
}

// The bytes are taken as unsigned because, where plain char is signed, a UTF-8 byte from 0x80 up
// would be negative and pass as below 0x20.
bool has_raw_control_bytes(const std::string& line) {
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

TEST(settings_file_faults, a_byte_order_mark_does_not_hide_the_first_setting) {
  const loaded l = load("\xEF\xBB\xBFshare.link = https://other.example/\n");
  EXPECT_EQ(l.values.link, "https://other.example/");
  EXPECT_TRUE(l.log.empty()) << l.log.front();
}

TEST(settings_file_faults, an_unknown_name_is_logged_with_the_nearest_known_one) {
  const loaded l = load("share.lnik = https://other.example/\n");
  EXPECT_EQ(l.values.link, "https://maker.example/apps");
  ASSERT_EQ(l.log.size(), 1u);
  EXPECT_NE(l.log[0].find("settings.ini line 1: unknown setting \"share.lnik\" (the nearest "
                          "known is \"share.link\")"),
            std::string::npos)
      << l.log[0];
}

TEST(settings_file_faults, values_reach_the_log_escaped_and_cut) {
  struct row {
    const char* what;
    std::string file;
    std::string in_log;
  };
  const std::string long_tail(5000, 'z');
  const row rows[] = {
      {"a refused value with control bytes", "share.link = javascript:\x01\x1b[31m\\x\n",
       "\"javascript:\\x01\\x1b[31m\\\\x\""},
      {"a refused value of thousands of characters", "share.link = http://" + long_tail + "\n",
       "\"http://" + std::string(193, 'z') + "...\""},
      {"a line that is no setting, of most of a megabyte", std::string(900000, '\x07') + "\n",
       "got \"" + [] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += "\\x07";
         return s;
       }() + "...\""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const loaded l = load(r.file);
    ASSERT_FALSE(l.log.empty());
    bool found = false;
    for (const auto& line : l.log) {
      EXPECT_FALSE(has_raw_control_bytes(line)) << line;
      EXPECT_LT(line.size(), 1200u);
      found = found || line.find(r.in_log) != std::string::npos;
    }
    EXPECT_TRUE(found) << l.log.front().substr(0, 300);
  }
}

TEST(settings_file_faults, a_file_too_big_for_settings_is_ignored_with_a_word) {
  // The first line is a valid setting and 2 MiB of # follow it, so getting the shipped link shows
  // that the whole file was dropped, not read up to a limit.
  const loaded l = load("share.link = https://other.example/\n" + std::string(2u << 20, '#'));
  EXPECT_EQ(l.values.link, "https://maker.example/apps");
  ASSERT_EQ(l.log.size(), 1u);
  EXPECT_NE(l.log[0].find("settings.ini holds"), std::string::npos) << l.log[0];
  EXPECT_NE(l.log[0].find("it is ignored"), std::string::npos) << l.log[0];
}

}  // namespace
