// The set-up and packaging scripts tell a user what to do where they cannot do it themselves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

// Runs the shell scripts in the tools folder as child processes and checks their exit status and
// the text they print. run() starts a command through the shell with stderr joined to stdout, and
// returns both results in this struct. The set-up test builds a small fake system in a temporary
// folder, while the packaging test calls its script directly.
struct ran {
  int status;
  std::string printed;
};

ran run(const std::string& command) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  // A command ended by a signal has no exit status and gives -1, which no normal exit can produce.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

const fs::path tools = fs::path(OG_TEST_DIR).parent_path() / "tools";

TEST(tools_scripts, setup_without_root_or_sudo_says_what_to_run_as_root) {
  testing_support::temp_dir dir;
  // A system as a non-root user sees it: no package installed, no sudo anywhere on the path.
  const fs::path bin = dir.path() / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "id") << "#!/bin/sh\necho 1000\n";
  std::ofstream(bin / "dpkg-query") << "#!/bin/sh\nexit 1\n";
  for (const char* tool : {"/usr/bin/dirname", "/usr/bin/grep", "/bin/sh"})
    fs::create_symlink(tool, bin / fs::path(tool).filename());
  // Files written through ofstream are not executable, and the shell could not run the stubs
  // without this.
  for (const char* stub : {"id", "dpkg-query"})
    fs::permissions(bin / stub, fs::perms::owner_all, fs::perm_options::add);
  // env -i clears the environment, so the script finds commands only in bin. bash is given by its
  // full path because bin has none.
  const ran r = run("env -i PATH=" + bin.string() + " /bin/bash " + (tools / "setup.sh").string() +
                    " debug");
  EXPECT_EQ(r.status, 2) << r.printed;
  // Fails if the script starts to rely on a tool that is not linked or stubbed above.
  EXPECT_EQ(r.printed.find("command not found"), std::string::npos) << r.printed;
  EXPECT_NE(r.printed.find("has no sudo. Run as root:"), std::string::npos) << r.printed;
  EXPECT_NE(r.printed.find("apt-get install -y --no-install-recommends build-essential"),
            std::string::npos)
      << r.printed;
}

TEST(tools_scripts, package_has_help_and_names_a_bad_argument) {
  const ran help = run("bash " + (tools / "package.sh").string() + " --help");
  EXPECT_EQ(help.status, 0) << help.printed;
  EXPECT_NE(help.printed.find("Builds the Debian package"), std::string::npos) << help.printed;
  EXPECT_NE(help.printed.find("--check"), std::string::npos) << help.printed;
  // Misspelt on purpose, to check that the message repeats the argument as it was typed.
  const ran bad = run("bash " + (tools / "package.sh").string() + " --chek");
  EXPECT_EQ(bad.status, 2) << bad.printed;
  EXPECT_NE(bad.printed.find("unknown argument \"--chek\" (see --help)"), std::string::npos)
      << bad.printed;
}

}  // namespace
