// The log's terminal is quiet unless asked, its file gets every line and stays bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "support/log_file.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using platform::log_sink;

std::string contents(const fs::path& p) {
  return testing_support::log_text_without_times(p);
}

TEST(log_echo, the_terminal_shows_problems_by_default_and_everything_when_verbose) {
  struct row {
    const char* setting;
    log_sink::echo echo;
    const char* expected;
  };
  const row rows[] = {{"default", log_sink::echo::problems, "cannot read sound bgm\n"},
                      {"verbose", log_sink::echo::everything, "入場中\ncannot read sound bgm\n"},
                      {"nothing", log_sink::echo::nothing, ""}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.setting);
    log_sink log;
    if (std::string(r.setting) != "default") log.set_echo(r.echo);
    ::testing::internal::CaptureStderr();
    log.write("入場中");
    log.problem("cannot read sound bgm");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), r.expected);
    // The recent list (developer panel, tests) sees every line whatever the terminal shows.
    EXPECT_EQ(log.take_recent(), (std::vector<std::string>{"入場中", "cannot read sound bgm"}));
  }
}

TEST(log_file, rotates_at_its_size_bound_keeping_one_older_file) {
  testing_support::temp_dir dir;
  const fs::path path = dir.path() / "game.log";
  const fs::path older = dir.path() / "game.log.1";
  const std::string line(78, 'x');  // 100 bytes with its time and line break
  {
    log_sink log;
    log.set_echo_to_stderr(false);
    log.open_file(path, 1000);
    for (int i = 0; i < 9; ++i) log.write(line);
    EXPECT_FALSE(fs::exists(older));
    EXPECT_EQ(fs::file_size(path), 900u);
    log.write(line);  // reaches the bound
    EXPECT_TRUE(fs::exists(older));
    EXPECT_EQ(fs::file_size(older), 1000u);
    EXPECT_EQ(fs::file_size(path), 0u);
    for (int i = 0; i < 25; ++i) log.write("after " + std::to_string(i));
    // However long the session, the two files together stay within twice the bound.
    for (int i = 0; i < 100; ++i) log.write(line);
    EXPECT_LE(fs::file_size(path) + fs::file_size(older), 2000u);
    log.write("last");
  }
  const std::string now = contents(path);
  EXPECT_EQ(now.substr(now.size() - 5), "last\n");  // the newest line is on disk, whole
}

TEST(log_file, a_reopened_file_already_past_its_bound_starts_afresh) {
  testing_support::temp_dir dir;
  const fs::path path = dir.path() / "game.log";
  std::ofstream(path) << std::string(5000, 'y') << "\n";
  log_sink log;
  log.set_echo_to_stderr(false);
  log.open_file(path, 1000);
  log.write("fresh");
  EXPECT_EQ(contents(path), "fresh\n");
  EXPECT_EQ(fs::file_size(dir.path() / "game.log.1"), 5001u);
}

}  // namespace
