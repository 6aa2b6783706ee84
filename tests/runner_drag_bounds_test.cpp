// A drag asked of the runner is bounded like every other run of frames: too long a time or too far
// a way stops the script with the line's number instead of running for ever or filling memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

TEST(runner_drag_bounds, a_drag_beyond_the_limits_is_refused_and_one_within_them_runs) {
  struct row {
    const char* what;
    std::string script;
    int status;
    std::string expected;
  };
  const row rows[] = {
      {"a billion seconds", "start main\ndrag 0 0 1 1 1e9\n", 2,
       "line 2: frame count 60000000000 is beyond the limit of 10000000 frames"},
      {"a billion units", "start main\ndrag 0 0 1e9 0\n", 2,
       "line 2: a drag of 1e+09 world units is beyond the limit of 5000"},
      {"across the clearing", "start main\ndrag -5 0 5 0 2\ndump store\n", 0, "store {"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    testing_support::temp_dir dir;
    const fs::path file = dir.path() / "script.scn";
    std::ofstream(file, std::ios::binary) << r.script;
    const auto o = testing_support::run_headless_binary(file.string(), dir.path() / "data");
    EXPECT_EQ(o.status, r.status) << o.printed;
    EXPECT_NE(o.printed.find(r.expected), std::string::npos) << o.printed;
  }
}

}  // namespace
