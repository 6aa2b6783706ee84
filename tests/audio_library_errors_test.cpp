// The sound library's own complaints (no sound card) go to the game's log, not over the terminal
// before the game's one line about it; a broken sound library leaves the game playing silently.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
      audio.is_open();  // the device opens on first use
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

TEST(audio_library_errors, a_broken_mixer_library_is_logged_and_the_game_plays_on_silently) {
  testing_support::temp_dir dir;
  const auto libraries = dir.path() / "lib";
  std::filesystem::create_directories(libraries);
  std::ofstream(libraries / "libSDL2_mixer-2.0.so.0") << "not a library";
  const auto data = dir.path() / "data";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    if (!std::freopen("/dev/null", "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(3);
    execl(OG_GAME_BINARY, OG_GAME_BINARY, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(4);
  }
  // The window asks for its sounds a few frames after its first.
  std::string logged;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (logged.find("going on without sound") == std::string::npos &&
         std::chrono::steady_clock::now() < give_up) {
    usleep(50'000);
    logged = text_of(data / "otterglade.log");
  }
  int status = 0;
  const pid_t exited = waitpid(child, &status, WNOHANG);
  kill(child, SIGKILL);
  if (exited == 0) waitpid(child, &status, 0);
  EXPECT_EQ(exited, 0) << "the game stopped; its log:\n" << logged;
  EXPECT_NE(logged.find("audio: cannot load SDL_mixer (" + (libraries / "libSDL2_mixer-2.0.so.0")
                            .string()),
            std::string::npos)
      << logged;
}

}  // namespace
