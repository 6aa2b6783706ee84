// The sound library's own complaints (no sound card) go to the game's log, not over the terminal
// before the game's one line about it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/audio_sdl.h"
#include "platform/core/log.h"
#include "support/scenario.h"

namespace {

std::string text_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(audio_library_errors, alsa_lines_reach_the_log_and_not_the_terminal) {
  testing_support::temp_dir dir;
  const auto err_file = dir.path() / "stderr.txt";
  const auto log_file = dir.path() / "game.log";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The sound device as a player's machine would choose it, not the tests' dummy.
    unsetenv("SDL_AUDIODRIVER");
    if (!std::freopen(err_file.c_str(), "w", stderr)) _exit(3);
    {
      platform::log_sink log;
      log.open_file(log_file);
      platform::sdl_mixer_audio audio(log);
    }
    std::fflush(stderr);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string terminal = text_of(err_file), logged = text_of(log_file);
  EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
  if (logged.find("audio: cannot open the sound device") == std::string::npos)
    GTEST_SKIP() << "this machine has a sound device";
  if (logged.find("ALSA") == std::string::npos) GTEST_SKIP() << "no ALSA here: " << logged;
  EXPECT_NE(logged.find("audio: ALSA: "), std::string::npos) << logged;
}

}  // namespace
