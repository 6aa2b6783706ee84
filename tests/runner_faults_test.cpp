// Quiet faults of the headless runner made loud: what a script asks that cannot be done stops the
// run with status 2 and the line's number, and a script saved with a byte-order mark still runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

// Runs the headless game as a child process and checks its exit status and what it printed, which
// run_game gathers into an outcome. Each row writes its script to a temporary folder of its own
// and keeps its data there, so no store carries over to the next row.
struct outcome {
  int status;
  std::string printed;
};

outcome run_game(const std::string& script_arg, const fs::path& data) {
  // The game's stderr joins its stdout in the one pipe, so error messages can be searched for too.
  const std::string cmd = std::string(OG_GAME_BINARY) + " --headless --data-dir " + data.string() +
                          " --script " + script_arg + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // Waits for the game to end and gives a wait status, from which WEXITSTATUS takes the exit code.
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

TEST(runner_faults, a_script_line_that_cannot_be_done_stops_the_run_naming_the_line) {
  struct row {
    const char* what;
    std::string script;
    int status;
    std::string expected;  // in what was printed
  };
  // Runs count 60 frames a second: 200000 s makes 12000000, past the limit of 10000000. Blank
  // lines count in the line numbers. The second script is split after \xBF because the d of dump
  // would be read as another hex digit.
  const row rows[] = {
      {"byte-order mark", "\xEF\xBB\xBFset KEY_POINT 5\ndump store\n", 0,
       "store {\"KEY_POINT\":5}"},
      {"mark only on the first line",
       "set KEY_POINT 5\n\xEF\xBB\xBF"
       "dump store\n",
       2, "line 2: unknown command"},
      {"screenshot to a full disk", "start\nframes 1\nscreenshot /dev/full\n", 2,
       "line 3: could not write the screenshot \"/dev/full\""},
      {"run of 1e30 seconds", "start\nrun 1e30\n", 2,
       "line 2: frame count 6e+31 is beyond the limit of 10000000 frames"},
      {"run longer than the limit", "start\nrun 200000\n", 2,
       "line 2: frame count 12000000 is beyond the limit"},
      {"frames beyond the limit", "start\n\nframes 99999999999\n", 2,
       "line 3: frame count 99999999999 is beyond the limit"},
      {"frames written as 1e30", "start\nframes 1e30\n", 2,
       "line 2: expected a frame count, got \"1e30\""},
      {"frames within the limit", "start\nframes 600\nrun 10 60\ndump store\n", 0, "store {"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    testing_support::temp_dir dir;
    const fs::path file = dir.path() / "script.scn";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game opens it.
    std::ofstream(file, std::ios::binary) << r.script;
    const outcome o = run_game(file.string(), dir.path() / "data");
    EXPECT_EQ(o.status, r.status) << o.printed;
    EXPECT_NE(o.printed.find(r.expected), std::string::npos) << o.printed;
  }
}

// On Linux a folder can be opened for reading and only the read fails, so unchecked it would look
// like an empty script.
TEST(runner_faults, a_script_that_is_a_folder_is_refused_rather_than_run_as_empty) {
  testing_support::temp_dir dir;
  const outcome o = run_game(dir.path().string(), dir.path() / "data");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.printed.find("is a folder, not a file"), std::string::npos) << o.printed;
}

}  // namespace
