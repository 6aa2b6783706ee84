// The one-copy guard holds when the lock file is deleted or replaced while the first copy runs:
// a second copy is still refused, in this process and as a separate game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/instance_lock.h"
#include "support/scenario.h"

namespace {

using platform::instance_lock;
namespace fs = std::filesystem;

// Takes the lock on a temporary folder, removes or swaps the lock file while the lock is still
// held, and expects the next attempt to fail with the usual message. The first test makes that
// attempt in the same process, the second by starting the headless game on the folder.
TEST(instance_lock_deleted, a_second_copy_is_refused_whatever_became_of_the_lock_file) {
  struct row {
    const char* what;
    void (*change)(const fs::path& lock_file);
  };
  const row rows[] = {
      {"deleted", [](const fs::path& f) { fs::remove(f); }},
      {"replaced by another file",
       [](const fs::path& f) {
         // Writing a second file and renaming it over the first leaves a different file under the
         // same name, so a lock tied only to the old file would no longer be met by a newcomer.
         std::ofstream(f.string() + ".new") << "1\n";
         fs::rename(f.string() + ".new", f);
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    testing_support::temp_dir dir;
    std::string error;
    auto first = instance_lock::acquire(dir.path(), error);
    ASSERT_TRUE(first && first->held()) << error;
    r.change(dir.path() / "otterglade.lock");
    EXPECT_FALSE(instance_lock::acquire(dir.path(), error));
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
    // Releasing the first lock must free the folder even though its file was changed meanwhile.
    first.reset();
    EXPECT_TRUE(instance_lock::acquire(dir.path(), error)) << error;
  }
}

TEST(instance_lock_deleted, the_game_refuses_a_folder_whose_lock_file_was_deleted) {
  testing_support::temp_dir dir;
  std::string error;
  auto lock = instance_lock::acquire(dir.path(), error);
  ASSERT_TRUE(lock);
  fs::remove(dir.path() / "otterglade.lock");
  const fs::path script = dir.path() / "script.scn";
  std::ofstream(script) << "set KEY_POINT 5\n";
  const auto [status, out] = testing_support::run_headless_binary(script.string(), dir.path());
  EXPECT_EQ(status, 3) << out;
  EXPECT_NE(out.find("another copy of the game"), std::string::npos) << out;
  // No store file may appear, so the refusal has to come before the game opens its data.
  EXPECT_FALSE(fs::exists(dir.path() / "store.db"));
}

}  // namespace
