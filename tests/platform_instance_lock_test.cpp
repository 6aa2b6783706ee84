// One copy of the game per data folder: a second copy is refused with a clear message, and a copy
// that was killed leaves the folder free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/storage/instance_lock.h"
#include "support/scenario.h"

namespace {

using platform::instance_lock;
namespace fs = std::filesystem;

// Follows the lock through its life: taken, refused to a second taker, and free again once the
// holder lets go or dies. Holders are tried in this process, in a forked child that gets killed,
// and against the real headless program. The refusal text must name the holder's process id, and
// in the first test the folder too.
TEST(InstanceLock, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  testing_support::temp_dir dir;
  std::string error;
  auto first = instance_lock::acquire(dir.path(), error);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->held());
  EXPECT_EQ(error, "");

  EXPECT_FALSE(instance_lock::acquire(dir.path(), error));
  EXPECT_NE(error.find("another copy of the game (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;

  testing_support::temp_dir other;
  EXPECT_TRUE(instance_lock::acquire(other.path(), error));  // another folder is another game

  first.reset();
  EXPECT_TRUE(instance_lock::acquire(dir.path(), error));
}

TEST(InstanceLock, AKilledCopyLeavesTheFolderFree) {
  testing_support::temp_dir dir;
  // The child sends one byte through this pipe once it has tried to take the lock, so the parent
  // does not test the folder too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    auto lock = instance_lock::acquire(dir.path(), error);
    const char byte = lock ? 1 : 0;
    if (::write(ready[1], &byte, 1) != 1) _exit(2);
    // The child stays here holding the lock until it is killed, and so never returns into the test
    // runner it was forked from.
    for (;;) pause();
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  std::string error;
  EXPECT_FALSE(instance_lock::acquire(dir.path(), error));
  EXPECT_NE(error.find("process " + std::to_string(child)), std::string::npos) << error;
  // SIGKILL cannot be caught, so no destructor runs in the child and the lock has to go with the
  // process itself.
  kill(child, SIGKILL);
  // Waiting makes sure the child has really ended before the folder is tried again; kill alone
  // only sends the signal.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(instance_lock::acquire(dir.path(), error)) << error;
}

TEST(InstanceLock, TheGameRefusesToStartOnAFolderInUse) {
  testing_support::temp_dir dir;
  std::string error;
  auto lock = instance_lock::acquire(dir.path(), error);
  ASSERT_TRUE(lock);
  const fs::path script = dir.path() / "script.scn";
  std::ofstream(script) << "set KEY_POINT 5\n";
  const auto [status, out] = testing_support::run_headless_binary(script.string(), dir.path());
  EXPECT_EQ(status, 3) << out;
  EXPECT_NE(out.find("another copy of the game"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir.path() / "store.db"));  // it touched nothing
}

}  // namespace
