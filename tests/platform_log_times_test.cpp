// The log file tells when each line was written, and no line, however long, overruns its bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/datetime.h"
#include "platform/core/log.h"
#include "support/log_file.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using platform::log_sink;

// Writes lines through a log sink and then looks at the files on disk: their exact bytes, their
// sizes, and where a long line was cut or moved on to a new file. The recent list is checked
// beside them, since it holds the lines without times and uncut.
std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(log_times, each_file_line_opens_with_its_utc_time_and_the_recent_list_is_unchanged) {
  testing_support::temp_dir dir;
  const fs::path path = dir.path() / "game.log";
  platform::manual_utc_clock clock(platform::make_utc(2026, 12, 25, 14, 30, 5));
  log_sink log;
  log.set_echo_to_stderr(false);
  log.set_clock(&clock);
  log.open_file(path);
  log.write("カワウソ出現レベル3");
  // 61 seconds carry into the minutes, so 14:30:05 becomes 14:31:06 on the next line.
  clock.advance(61);
  // An empty message still makes a line of its own, with the time, a space and the line break.
  log.problem("");
  EXPECT_EQ(bytes_of(path), "2026-12-25T14:30:05Z カワウソ出現レベル3\n2026-12-25T14:31:06Z \n");
  EXPECT_EQ(log.take_recent(), (std::vector<std::string>{"カワウソ出現レベル3", ""}));
}

TEST(log_times, a_line_longer_than_the_file_bound_is_cut_and_the_file_stays_within_it) {
  testing_support::temp_dir dir;
  const fs::path path = dir.path() / "game.log";
  constexpr std::uintmax_t bound = 1u << 20;
  log_sink log;
  log.set_echo_to_stderr(false);
  log.open_file(path, bound);
  log.write("before");
  // Ten times the bound, so starting a new file could not make this line fit and it has to be cut.
  const std::string huge(10u << 20, 'x');
  log.write(huge);
  log.write("after");
  EXPECT_LE(fs::file_size(path), bound);
  const std::string text = testing_support::log_text_without_times(path);
  EXPECT_NE(text.find("more bytes not logged)\nafter\n"), std::string::npos);
  EXPECT_LT(text.size(), bound);
  // The whole line still reaches the recent list, which is the game's own.
  const auto recent = log.take_recent();
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[1].size(), huge.size());
}

TEST(log_times, a_line_that_would_pass_the_bound_starts_the_next_file) {
  testing_support::temp_dir dir;
  const fs::path path = dir.path() / "game.log";
  log_sink log;
  log.set_echo_to_stderr(false);
  log.open_file(path, 1000);
  // The time, space and line break add 22 bytes, so each line takes 112: eight make 896 and a
  // ninth would make 1008, past the bound of 1000. The 200-byte line then takes 222 in the newer
  // file.
  for (int i = 0; i < 9; ++i) log.write(std::string(90, 'a'));
  log.write(std::string(200, 'b'));
  EXPECT_LE(fs::file_size(dir.path() / "game.log.1"), 1000u);
  EXPECT_LE(fs::file_size(path), 1000u);
}

}  // namespace
