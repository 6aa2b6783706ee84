// Runs every scenario script in tests/scenarios: it must run to the end, and each "# expect: REGEX"
// line must match some line the script printed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "scenario_runner.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

// Makes a test of each .scn file in the scenarios folder, listed when the tests are registered, so
// a new script needs no code here. The script's text is used twice: the runner plays it in
// process, then its expect lines are searched for in the output. The remaining tests give short
// scripts to the game binary and to the scenario helper, to check how bad lines are refused.
std::vector<fs::path> scripts() {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(fs::path(OG_TEST_DIR) / "scenarios"))
    if (e.path().extension() == ".scn") out.push_back(e.path());
  // A folder is listed in no set order; sorting keeps the order of the tests the same everywhere.
  std::sort(out.begin(), out.end());
  return out;
}

class scenario_file : public ::testing::TestWithParam<fs::path> {};

TEST_P(scenario_file, runs_and_prints_what_it_expects) {
  std::ifstream in(GetParam());
  std::stringstream text;
  text << in.rdbuf();

  testing_support::temp_dir dir;
  std::ostringstream out, err;
  int status;
  {
    // The inner block ends the runner before its output is read.
    app::scenario_runner runner(dir.path(), out, err);
    std::istringstream script(text.str());
    status = runner.run(script);
  }
  ASSERT_EQ(status, 0) << err.str();

  std::istringstream lines(text.str());
  std::string line;
  const std::string marker = "# expect: ";
  while (std::getline(lines, line)) {
    // Searching back from position 0 finds the marker only at the very start of the line, so an
    // indented one is passed over.
    if (line.rfind(marker, 0) != 0) continue;
    const std::regex want(line.substr(marker.size()));
    // Each expectation searches from the first printed line again, so their order does not matter
    // and one line may satisfy several.
    std::istringstream printed(out.str());
    std::string got;
    bool found = false;
    while (!found && std::getline(printed, got)) found = std::regex_search(got, want);
    EXPECT_TRUE(found) << "nothing printed matches " << line.substr(marker.size()) << "\n"
                       << out.str();
  }
}

INSTANTIATE_TEST_SUITE_P(all, scenario_file, ::testing::ValuesIn(scripts()), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, and must differ: a-b.scn and a_b.scn
  // would both become a_b.
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

std::pair<int, std::string> run_binary(const std::string& args, const std::string& script) {
  testing_support::temp_dir dir;
  const fs::path file = dir.path() / "script.scn";
  std::ofstream(file) << script;
  auto [status, printed] =
      testing_support::run_headless_binary(file.string(), dir.path() / "data", args);
  return {status, printed};
}

TEST(headless_binary, a_bad_line_stops_the_run_with_its_number_and_status_2) {
  auto [status, out] =
      run_binary("", "start main\nset KEY_POINT 5\nframes lots\nset KEY_POINT 9\n");
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("line 3:"), std::string::npos) << out;
  EXPECT_NE(out.find("lots"), std::string::npos) << out;

  auto [ok, printed] = run_binary("", "set KEY_POINT 5\ndump store\n");
  EXPECT_EQ(ok, 0) << printed;
  EXPECT_NE(printed.find("store {\"KEY_POINT\":5}"), std::string::npos) << printed;
}

TEST(headless_runner, script_commands_reject_bad_arguments) {
  for (const char* bad :
       {"clock 2020-13-01T00:00:00Z", "frames -1", "run 1 0", "set K notanumber",
        "set K 2147483648", "tap nobody", "start sideways", "dump nothing", "flap", "frames 1"}) {
    // A new scenario for each line, so "frames 1", well formed as it is, is refused because
    // nothing was started.
    testing_support::scenario sc;
    EXPECT_THROW(sc.run(bad), app::scenario_runner::script_error) << bad;
  }
  testing_support::scenario sc;
  EXPECT_NO_THROW(sc.run("\n# a comment\n   \nsettext NOTE hello world\n"));
  EXPECT_EQ(sc.run("dump store"), "store {\"NOTE\":\"hello world\"}\n");
}

}  // namespace
