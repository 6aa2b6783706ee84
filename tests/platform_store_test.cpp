// The persistent key-value store: typed reads with defaults, save and reopen, reset, damaged files,
// failed saves and crashes at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "support/store_files.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// The store is written, closed and opened again in many ways, and each test asks what the second
// opening finds. Pending writes can be read at once, but only save() takes them to disk, so
// closing without a save loses them. The harder tests damage the file, hold its write lock from
// another connection or kill a saving process, and then expect either the last completed save or
// an empty store with the damaged file kept beside it. SQLite's write-ahead log matters
// throughout: saved data may sit in the log until a checkpoint or a clean close moves it into the
// database. Log lines are counted too, because a healthy run should log nothing.
class Store : public testing_support::store_file_test {
 protected:
  std::unique_ptr<key_value_store> open() { return key_value_store::open(path_, log_); }

  // Reads the file as raw bytes, with no change to line endings, so damaged files can be compared
  // byte for byte.
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

using value_map = std::map<std::string, store_value, std::less<>>;

TEST_F(Store, AbsentKeysReadAsTheirDefaultsAndStoredZeroIsNotAbsent) {
  auto store = open();
  EXPECT_EQ(store->read_int("BARICONTYPE", 99), 99);
  EXPECT_EQ(store->read_text("TIME", ""), "");
  store->write_int("BARICONTYPE", 0);
  EXPECT_EQ(store->read_int("BARICONTYPE", 99), 0);  // pending writes are visible at once
  store->save();
  // Closes the store first, so the value read next comes from the file and not from this object's
  // memory.
  store.reset();
  EXPECT_EQ(open()->read_int("BARICONTYPE", 99), 0);
}

TEST_F(Store, TypesAndValuesSurviveReopen) {
  // The set covers both ends of the 32-bit range, a stored zero, an empty text and text outside
  // ASCII, the values most easily lost or taken for absent.
  const value_map written = {
      {"KEY_POINT", std::int32_t{123456}},
      {"KEY_LANGUAGE", std::int32_t{0}},
      {"low", std::int32_t{INT32_MIN}},
      {"high", std::int32_t{INT32_MAX}},
      {"TIME", std::string("5248820354427387904")},
      {"digits", std::string("5")},  // a text of digits stays a text
      {"empty", std::string()},      // an empty text is present, not absent
      {"label", std::string("図鑑開いた！")},
  };
  {
    auto store = open();
    for (const auto& [key, value] : written) {
      if (const auto* i = std::get_if<std::int32_t>(&value)) store->write_int(key, *i);
      if (const auto* t = std::get_if<std::string>(&value)) store->write_text(key, *t);
    }
    store->save();
  }
  auto store = open();
  EXPECT_EQ(store->snapshot(), written);
  // The wrong type reads as the fallback, whichever way round.
  EXPECT_EQ(store->read_int("digits", -1), -1);
  EXPECT_EQ(store->read_text("KEY_POINT", "fallback"), "fallback");
  // The key is present with an empty text, so the fallback is not used.
  EXPECT_EQ(store->read_text("empty", "fallback"), "");
  // A key may change type; the new type is what is kept.
  store->write_text("KEY_POINT", "7");
  store->write_int("digits", 5);
  store->save();
  store.reset();
  store = open();
  EXPECT_EQ(store->read_text("KEY_POINT", ""), "7");
  EXPECT_EQ(store->read_int("digits", 0), 5);
  // The only complaints are the two reads of the wrong type, each naming its key.
  const auto lines = lines_with("store:");
  // Lines come in the order of the reads: first "digits" asked for as an integer, then "KEY_POINT"
  // asked for as a text. The reads after the types were swapped add none.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"digits\" holds a text"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"KEY_POINT\" holds an integer"), std::string::npos) << lines[1];
}

TEST_F(Store, OnlySavedWritesSurviveReopen) {
  {
    auto store = open();
    store->write_int("a", 1);
    store->write_text("t", "one");
    store->save();
    // From here on nothing is saved. The new values of "a" and "t" and the new key "b" are seen by
    // this store alone and are gone once it closes.
    store->write_int("a", 2);
    store->write_int("b", 3);
    store->write_text("t", "two");
    EXPECT_EQ(store->read_int("a", 0), 2);
    EXPECT_EQ(store->read_int("b", 0), 3);
  }
  EXPECT_EQ(open()->snapshot(), (value_map{{"a", 1}, {"t", std::string("one")}}));
}

TEST_F(Store, DeleteAllEmptiesAtOnceAndReachesStorageAtTheNextSave) {
  {
    auto store = open();
    store->write_int("KEY_POINT", 500);
    store->write_int("HELP", 1);
    store->save();
    // Only the view in memory is emptied here. The block ends without a save, so the next opening
    // still finds 500.
    store->delete_all();
    EXPECT_EQ(store->read_int("KEY_POINT", 0), 0);
    EXPECT_TRUE(store->snapshot().empty());
  }
  {
    auto store = open();  // not saved: nothing was removed
    EXPECT_EQ(store->read_int("KEY_POINT", 0), 500);
    store->delete_all();
    // A write after the reset belongs to the same save: the old keys go and this one stays, so 7
    // is left and HELP is gone.
    store->write_int("KEY_POINT", 7);  // a manager writing its key back after the reset
    store->save();
  }
  EXPECT_EQ(open()->snapshot(), (value_map{{"KEY_POINT", 7}}));
}

TEST_F(Store, DamagedFileIsMovedAsideAndAnEmptyStoreStarts) {
  // A healthy database of several pages, to be torn in half below.
  {
    auto store = open();
    // The texts alone come to 166 x 200 = 33,200 bytes, well past the 8,192 asked for below, so
    // half of the file is still a database with pages missing.
    for (int i = 0; i < 166; ++i)
      store->write_text("key" + std::to_string(i), std::string(200, 'x'));
    store->save();
  }
  ASSERT_FALSE(fs::exists(dir_ / "store.db-wal"));  // closing folded the log in
  const std::string healthy = contents(path_);
  ASSERT_GT(healthy.size(), 8192u);

  // A fixed seed gives the same "random" bytes on every run, so a failure can be repeated.
  std::mt19937 bytes(7);
  std::string random(4096, '\0');
  for (char& c : random) c = static_cast<char>(bytes());
  const std::pair<const char*, std::string> damages[] = {
      {"random bytes", random},
      {"truncated database", healthy.substr(0, healthy.size() / 2)},
      {"text file", "KEY_POINT=5\n"},
  };
  for (const auto& [what, damaged] : damages) {
    SCOPED_TRACE(what);
    // The temporary stream is closed at the end of this statement, so the damaged bytes are in the
    // file before the store opens it.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << damaged;
    auto store = open();
    ASSERT_TRUE(store->moved_aside());
    const fs::path aside = *store->moved_aside();
    EXPECT_EQ(aside.parent_path(), dir_);
    EXPECT_EQ(aside.filename().string().rfind("store.db.damaged-", 0), 0u) << aside;
    EXPECT_EQ(contents(aside), damaged);  // kept, byte for byte
    EXPECT_TRUE(store->snapshot().empty());
    const auto lines = lines_with("is damaged");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path_.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];
    // The lines are cleared so that the next damage is again counted from none.
    seen_.clear();

    // The new store works and the next open finds nothing wrong.
    store->write_int("HELP", 1);
    store->save();
    store.reset();
    store = open();
    EXPECT_FALSE(store->moved_aside());
    EXPECT_EQ(store->snapshot(), (value_map{{"HELP", 1}}));
    store.reset();
    // The good file is removed, but the one moved aside stays in the folder to be counted at the
    // end.
    fs::remove(path_);
  }
  // Three damages within the same second still got three names.
  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    const std::string name = e.path().filename().string();
    // The true or false result is added as 1 or 0. Log and shared-memory files moved along with a
    // database carry the same mark in their names, so they are left out of the count.
    kept += name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm");
  }
  EXPECT_GE(kept, 3);
}

TEST_F(Store, FailedSaveKeepsTheWritesAndTheNextSaveRetries) {
  auto store = open();
  store->write_int("KEY_POINT", 1);
  store->save();

  // Another connection holding the write lock makes the next saves fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // In write-ahead mode this blocks other writers but not readers, and it stays in force until the
  // COMMIT further down.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->write_int("KEY_POINT", 2);
  store->write_text("TIME", "0");
  store->save();
  // Another key is added between the two failing saves, so the retry has to bring writes from
  // both.
  store->write_int("LEVEL_SET0", 1);
  store->save();
  const auto failures = lines_with("failed");
  ASSERT_EQ(failures.size(), 1u);  // the same failure again is not repeated
  EXPECT_NE(failures[0].find(path_.string()), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("locked"), std::string::npos) << failures[0];
  EXPECT_EQ(store->read_int("KEY_POINT", 0), 2);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // No new write comes before this save. It has work only because the failed ones kept their
  // values, and the log tells once that saving works again.
  store->save();
  EXPECT_EQ(lines_with("succeeded").size(), 1u);
  store.reset();
  EXPECT_EQ(open()->snapshot(),
            (value_map{{"KEY_POINT", 2}, {"LEVEL_SET0", 1}, {"TIME", std::string("0")}}));
}

TEST_F(Store, CheckpointsFoldTheLogIntoTheDatabase) {
  auto store = open();
  store->write_int("KEY_POINT", 1);
  store->save();
  const auto db_size = [&] { return fs::file_size(path_); };
  // The save above went into the log, so the database file has not grown yet. The checkpoint is
  // what moves it over.
  const auto before = db_size();
  store->checkpoint();
  EXPECT_GT(db_size(), before);

  // Without any call, a log grown past a few megabytes is folded in by the background thread.
  const auto folded = db_size();
  std::string big(3000, 'a');
  for (int round = 0; fs::file_size(dir_ / "store.db-wal") < 6 * 1024 * 1024; ++round) {
    for (int k = 0; k < 32; ++k) {
      // The first letter changes every round, and z is followed by a again, so each save has text
      // that differs from the one before. A round adds at least 32 x 3000 = 96,000 bytes.
      big[0] = static_cast<char>('a' + round % 26);
      store->write_text("big" + std::to_string(k), big);
    }
    store->save();
  }
  // The folding happens on another thread, so the size is polled: 500 tries of 10 ms give it about
  // 5 seconds, and the loop stops as soon as the file grows.
  for (int i = 0; i < 500 && db_size() <= folded; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(db_size(), folded);
  EXPECT_TRUE(lines_with("store:").empty());
}

// Saves 3 keys with the same rising number as fast as it can until it is killed.
[[noreturn]] void save_forever(const fs::path& path, int ready_fd) {
  log_sink log;
  log.set_echo_to_stderr(false);
  auto store = key_value_store::open(path, log);
  // Counting goes on from the stored number, so every round of the test must end with a higher one
  // than the last.
  std::int32_t n = store->read_int("a", 0);
  for (bool first = true;; first = false) {
    ++n;
    store->write_int("a", n);
    store->write_text("b", std::to_string(n));
    store->write_int("c", n);
    store->save();
    // The byte is sent once, after the first save has returned, so the parent knows that at least
    // one save is complete.
    if (first) {
      const char byte = 1;
      if (::write(ready_fd, &byte, 1) != 1) _exit(2);
    }
  }
}

TEST_F(Store, KilledAtAnyMomentTheStoreHoldsTheLastCompletedSave) {
  std::random_device seed;
  // The delays differ from run to run to reach different moments of a save. The trace below prints
  // the delay, so a failure names the one that caused it.
  std::mt19937 rng(seed());
  std::int32_t previous = 0;
  for (int round = 0; round < 6; ++round) {
    const int delay_ms = std::uniform_int_distribution(1, 120)(rng);
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay_ms) +
                 " ms");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // This call does not return, so the child never runs on into the parent's half of the test.
      save_forever(path_, ready[1]);
    }
    // Once only the child holds the write end, its early death ends the read below instead of
    // leaving it waiting.
    close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;  // the first save is done
    close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the saving process died before its first save";
    // Makes sure the kill is what ended the child. A child that had stopped by itself would say
    // nothing about interrupted saves.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    EXPECT_FALSE(store->moved_aside());
    const std::int32_t a = store->read_int("a", -1);
    EXPECT_GT(a, previous);
    // The three keys were saved together, so they must agree. If "a" were 58 and "b" still "57",
    // half a save would have been let through.
    EXPECT_EQ(store->read_text("b", ""), std::to_string(a));
    EXPECT_EQ(store->read_int("c", -1), a);
    EXPECT_EQ(store->snapshot().size(), 3u);
    previous = a;
  }
  // Recovering from the log after a kill is normal work for the store, so it leaves no message in
  // any of the six rounds.
  EXPECT_TRUE(lines_with("store:").empty());
}

TEST(MemoryStore, ReadsWritesAndResetsWithoutAFile) {
  log_sink log;
  // There is no path, so save() and checkpoint() have no file to reach. Both must still be
  // accepted without a complaint, as the empty log at the end shows.
  auto store = key_value_store::in_memory(log);
  EXPECT_EQ(store->read_int("BARICONTYPE", 99), 99);
  store->write_int("BARICONTYPE", 2);
  store->write_text("TIME", "0");
  store->save();
  EXPECT_EQ(store->snapshot(), (value_map{{"BARICONTYPE", 2}, {"TIME", std::string("0")}}));
  store->delete_all();
  store->save();
  EXPECT_EQ(store->read_int("BARICONTYPE", 99), 99);
  store->checkpoint();
  EXPECT_TRUE(log.take_recent().empty());
}

}  // namespace
