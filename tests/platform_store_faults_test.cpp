// The store when the disk or another program gets in the way: read-only and full disks, locks,
// one commit per player action, and the quiet faults of a file made loud.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "support/faulty_disk.h"
#include "support/store_files.h"

namespace {

using namespace platform;
using namespace testing_support;
namespace fs = std::filesystem;

// The store is opened on files that are unwritable, locked, killed in mid-action or altered
// through SQLite directly, and then reopened normally to see what really reached the disk. Most
// tests begin with save_progress(), which writes a known set of values and closes the file, and
// end by comparing a fresh snapshot with that set. Disk faults come from a separate SQLite file
// layer and are switched by a setting outside the store, so a store can outlive the fault it was
// opened under. Log lines gather in the fixture, and loops that reuse the file also clear those
// lines between cases.
class StoreFaults : public testing_support::store_file_test {
 protected:
  void TearDown() override {
    // The fault is set outside any fixture object, so one left on by a test that ended early would
    // reach the next test.
    set_disk_fault(disk_fault::none);
    // Files cannot be removed from a folder without write permission, so full owner rights come
    // back before any cleanup.
    fs::permissions(dir_, fs::perms::owner_all);
  }

  std::unique_ptr<key_value_store> open(store_options options = {}) {
    return key_value_store::open(path_, log_, options);
  }
  std::unique_ptr<key_value_store> open_on_faulty_disk() {
    store_options options;
    // The fault setting acts on stores opened through this file layer. Plain open() keeps the
    // usual one, which makes it a neutral way to read the result.
    options.vfs = faulty_disk_vfs();
    return open(options);
  }
  // Saved progress of a player, the file closed (its log folded in and removed).
  void save_progress() {
    auto store = open();
    for (const auto& [key, value] : progress_) {
      // Each value holds one type, so just one of the two lookups succeeds and the value is
      // written with the matching call.
      if (const auto* i = std::get_if<std::int32_t>(&value)) store->write_int(key, *i);
      if (const auto* t = std::get_if<std::string>(&value)) store->write_text(key, *t);
    }
    store->save();
  }

  // Both kinds of value are here. The long number is kept as text, since it is far beyond the
  // range of a 32-bit integer.
  const store_values progress_ = {{"KEY_POINT", 4200},
                                  {"LEVEL_SET0", 3},
                                  {"KEY_OBJ_CURRNT_KEN", 120},
                                  {"BAR_TIME", std::string("5248820354427387904")}};
};

// ------------------------------------------------------------------------------------------------
// A disk that cannot be written
// ------------------------------------------------------------------------------------------------

TEST_F(StoreFaults, ProgressOnADiskThatCannotBeWrittenIsShownKeptAndSavedOnceItCanBe) {
  struct case_ {
    const char* what;
    disk_fault fault;
    store_state after_open;
  };
  // A full disk can still be read and opened, so that store starts as saving and finds the fault
  // only at its first save. The two read-only cases are known at open.
  const case_ cases[] = {
      {"read-only folder: the write-ahead log cannot be created", disk_fault::read_only_folder,
       store_state::read_only},
      {"read-only mount", disk_fault::read_only_mount, store_state::read_only},
      {"full disk", disk_fault::full, store_state::saving},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    save_progress();
    // With no log file left over, opening the store has to create one, which is the step the
    // read-only folder refuses.
    ASSERT_FALSE(fs::exists(dir_ / "store.db-wal"));
    // The lambda bounds the fault: its scope ends on return while the open store is handed out, so
    // the same store goes on from a failing disk to a working one.
    auto store = [&] {
      disk_fault_scope fault(c.fault);
      auto s = open_on_faulty_disk();
      EXPECT_EQ(s->state(), c.after_open);
      EXPECT_FALSE(s->moved_aside());
      EXPECT_EQ(s->snapshot(), progress_);  // never a new game over the player's progress

      // Two saves fail in a row with different keys. Neither write may be lost, and the second
      // failure must not add a second log line.
      s->write_int("KEY_POINT", 4300);
      s->save();
      s->write_int("LEVEL_SET1", 1);
      s->save();
      EXPECT_FALSE(s->writable());
      EXPECT_NE(s->state(), store_state::saving);
      EXPECT_EQ(s->read_int("KEY_POINT", 0), 4300);
      const auto failures = lines_with("failed");
      EXPECT_EQ(failures.size(), 1u);  // the same failure is told once
      for (const auto& l : failures) EXPECT_NE(l.find(path_.string()), std::string::npos) << l;
      return s;
    }();

    // The disk recovers: the next save writes everything kept since.
    store->write_int("KEY_OBJ_CURRNT_KEN", 121);
    store->save();
    EXPECT_EQ(store->state(), store_state::saving);
    EXPECT_TRUE(store->writable());
    // The store is closed before the file is read again, so the comparison sees what is on disk
    // and not what is held in memory.
    store.reset();
    store_values expected = progress_;
    expected["KEY_POINT"] = 4300;
    expected["LEVEL_SET1"] = 1;
    expected["KEY_OBJ_CURRNT_KEN"] = 121;
    EXPECT_EQ(open()->snapshot(), expected);
    EXPECT_TRUE(lines_with("damaged").empty());
    EXPECT_TRUE(lines_with("memory only").empty());
    // The next case needs a new file and an empty list of lines, or its count of failures would
    // include this one's.
    fs::remove(path_);
    seen_.clear();
  }
}

TEST_F(StoreFaults, AFolderThatCannotBeCreatedInStartsEmptyAndWritesWhenItCan) {
  {
    disk_fault_scope fault(disk_fault::read_only_folder);
    auto store = open_on_faulty_disk();
    EXPECT_EQ(store->state(), store_state::read_only);
    EXPECT_TRUE(store->snapshot().empty());
    store->write_int("HELP", 1);
    store->save();
    EXPECT_FALSE(fs::exists(path_));
    // The fault is lifted inside its scope so that the same open store can try again. It then
    // creates the file it could not create before.
    set_disk_fault(disk_fault::none);
    store->write_int("KEY_POINT", 30);
    store->save();
    EXPECT_EQ(store->state(), store_state::saving);
  }
  // HELP was written while nothing could be saved, and it arrives together with KEY_POINT in the
  // one save that worked.
  EXPECT_EQ(open()->snapshot(), (store_values{{"HELP", 1}, {"KEY_POINT", 30}}));
}

// Runs `body` in a child process as a user that folder permissions do stop (nobody, when the
// tests run as root); the child's exit status is the result.
int run_as_ordinary_user(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    // The group is changed first, because a process that has given up root may no longer change
    // it. Exit status 77 tells the caller that the switch failed, so the test can be skipped
    // instead of failed.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    // _exit ends the child at once, without running the exit handlers and static destructors it
    // copied from the test process.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status, so it is reported as 128, which none of the
  // checks in the body return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST_F(StoreFaults, ARealReadOnlyFolderAndFileAreLoadedReadOnly) {
  struct case_ {
    const char* what;
    fs::perms folder, file;
  };
  const auto r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // The first case is folder 0555 with file 0644, the second folder 1777 with file 0444. In the
  // second, new files can be made beside the store, but the store file itself refuses writes.
  const case_ cases[] = {
      {"read-only folder", r | x, r | fs::perms::owner_write},
      {"read-only file in a writable folder", fs::perms::all | fs::perms::sticky_bit, r},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    save_progress();
    fs::permissions(path_, c.file);
    fs::permissions(dir_, c.folder);
    // The body runs in the child, where a failed expectation would not reach this process. It
    // returns a number for the check that failed instead: 1 for the state, 2 for the values, 3 for
    // the write.
    const int result = run_as_ordinary_user([&] {
      log_sink log;
      log.set_echo_to_stderr(false);
      auto store = key_value_store::open(path_, log);
      if (store->state() != store_state::read_only) return 1;
      if (store->snapshot() != progress_) return 2;
      store->write_int("KEY_POINT", 1);
      store->save();
      // The new value can be read back in this run although it cannot be saved, so play goes on
      // with it in memory.
      if (store->writable() || store->read_int("KEY_POINT", 0) != 1) return 3;
      return 0;
    });
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    // The permissions are put back before this skip, since it leaves the test at once.
    if (result == 77) GTEST_SKIP() << "cannot become an ordinary user here";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(open()->snapshot(), progress_);  // nothing was written, nothing lost
    fs::remove(path_);
  }
}

// ------------------------------------------------------------------------------------------------
// Locks held by another program
// ------------------------------------------------------------------------------------------------

// Another program holding the file from now until release.
class foreign_lock {
 public:
  // The whole file, in SQLite's exclusive locking mode.
  static constexpr const char* writers_out =
      "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;";
  // A rollback-journal writer in the middle of its commit: nobody may read.
  static constexpr const char* everyone_out =
      "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; INSERT INTO kv VALUES('x', 'int', 1);";

  // The lock lasts as long as the connection. In exclusive locking mode SQLite keeps its lock even
  // after COMMIT, and the other script leaves its transaction open on purpose.
  foreign_lock(const fs::path& file, const char* sql = writers_out) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  }
  ~foreign_lock() { release(); }
  // May be called more than once: the pointer is cleared, so the destructor does nothing after an
  // early release.
  void release() {
    if (db_) sqlite3_close(db_);  // an open transaction is rolled back
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(StoreFaults, ALockHeldBrieflyIsWaitedForAtOpenAndAtSave) {
  save_progress();
  {
    foreign_lock lock(path_);
    // The lock is let go from a second thread because open() blocks this one while it waits.
    std::thread releaser([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      lock.release();
    });
    const auto started = std::chrono::steady_clock::now();
    auto store = open();
    // The thread must be joined before the lock leaves its scope; it uses the lock, and destroying
    // a joinable thread ends the program.
    releaser.join();
    // The lock is held for about 600 ms and the check asks for 500, which leaves room for the time
    // between starting the thread and reading the clock.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_EQ(store->state(), store_state::saving);
    EXPECT_EQ(store->snapshot(), progress_);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without changing anything, so the store's save has to
    // wait until the COMMIT about 300 ms later.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread committer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    store->write_int("KEY_POINT", 1);
    store->save();
    // The thread still uses this connection, so it is joined before the connection is closed.
    committer.join();
    sqlite3_close(other);
    EXPECT_EQ(store->state(), store_state::saving);
  }
  // A wait that ends in success is not worth a log line, neither at open nor at save.
  EXPECT_TRUE(lines_with("store:").empty());
  EXPECT_EQ(open()->read_int("KEY_POINT", 0), 1);
}

TEST_F(StoreFaults, ALockHeldPastTheWaitNeverPutsANewGameOverTheProgress) {
  store_options options;
  // A wait of 100 ms keeps the test short; the lock is not released until after the store has
  // given up.
  options.busy_timeout_ms = 100;
  for (const char* sql : {foreign_lock::writers_out, foreign_lock::everyone_out}) {
    SCOPED_TRACE(sql);
    save_progress();
    foreign_lock lock(path_, sql);
    auto store = open(options);
    EXPECT_EQ(store->state(), store_state::unavailable);
    EXPECT_FALSE(store->writable());
    const auto lines = lines_with("cannot use");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("locked"), std::string::npos) << lines[0];
    // The lock goes before the save below, so the file could be written again. That the progress
    // still survives shows that the store itself refuses, not the lock.
    lock.release();
    // What this run plays is never written over the progress it could not read.
    store->write_int("KEY_POINT", 0);
    store->save();
    store.reset();
    EXPECT_EQ(open()->snapshot(), progress_);
    fs::remove(path_);
    seen_.clear();
  }
}

// ------------------------------------------------------------------------------------------------
// One player action, one commit
// ------------------------------------------------------------------------------------------------

TEST_F(StoreFaults, SavesInsideNestedBatchesCommitOnceWhenTheOutermostEnds) {
  auto store = open();
  std::vector<store_values> commits;
  // The listener is also told of commits that failed, so only the successful ones are collected,
  // each with the values it left.
  store->set_commit_listener([&](const store_values& values, bool committed) {
    if (committed) commits.push_back(values);
  });
  {
    // While a batch object lives, save() only notes that a commit is wanted. The end of the
    // outermost batch carries it out.
    key_value_store::batch action(*store);
    store->write_text("BAR_TIME", "5248820354427387904");  // a paid feed purchase: feed first...
    store->save();
    {
      key_value_store::batch inner(*store);
      store->write_int("KEY_POINT", 370);  // ...then the points
      store->save();
    }
    EXPECT_TRUE(commits.empty());  // the inner end commits nothing
    EXPECT_TRUE(store->in_batch());
    store->write_int("KEY_POINT", 360);  // a later save in the same action wins
    store->save();
  }
  EXPECT_FALSE(store->in_batch());
  // Four saves were asked for and one commit was made. It holds 360, the last value written, and
  // the 370 before it never reached the disk.
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0],
            (store_values{{"BAR_TIME", std::string("5248820354427387904")}, {"KEY_POINT", 360}}));
  {
    // The batch ends without having seen a save, so it commits nothing and the count below stays
    // at one.
    key_value_store::batch nothing_saved(*store);
    store->write_int("HELP", 1);  // written without a save: waits for the next save, as ever
  }
  EXPECT_EQ(commits.size(), 1u);
  store->save();  // outside any batch a save commits at once
  EXPECT_EQ(commits.size(), 2u);
  store.reset();
  EXPECT_EQ(open()->read_int("KEY_POINT", 0), 360);
}

TEST_F(StoreFaults, AKillInsideABatchLeavesNoneOfItsSaves) {
  save_progress();
  // The pipe tells the parent when the child has made both of its saves, so the kill falls inside
  // the open batch and not before it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    log_sink log;
    log.set_echo_to_stderr(false);
    auto store = key_value_store::open(path_, log);
    key_value_store::batch action(*store);
    store->write_text("BAR_TIME", "5248820354427390000");
    store->save();
    store->write_int("KEY_POINT", 4200 - 30);
    store->save();
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) _exit(2);
    // The child waits here for good. Leaving the block would destroy the batch, and that would
    // commit the saves this test wants lost.
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read return
  // 0 instead of blocking forever.
  close(ready[1]);
  char byte = 0;
  const bool reached = ::read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  // SIGKILL cannot be caught, so no destructor runs in the child and the batch never ends.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Checked only after the child has been killed and waited for, so a failure here leaves no
  // process behind.
  ASSERT_TRUE(reached);
  EXPECT_EQ(open()->snapshot(), progress_);
}

TEST_F(StoreFaults, ABatchWhoseCommitFailsKeepsItsWritesForTheNextSave) {
  auto store = open_on_faulty_disk();
  {
    // Declared before the batch, so it is destroyed after it: the commit at the end of the batch
    // still meets a full disk. The other order would let that commit succeed.
    disk_fault_scope full(disk_fault::full);
    key_value_store::batch action(*store);
    store->write_int("LEVEL_SET2", 1);
    store->save();
    store->write_int("KEY_POINT", 10);
    store->save();
  }
  EXPECT_EQ(store->state(), store_state::save_failing);
  store->write_int("HELP", 1);
  store->save();
  store.reset();
  // All three keys arrive with the one later save, the two from the failed batch included.
  EXPECT_EQ(open()->snapshot(), (store_values{{"HELP", 1}, {"KEY_POINT", 10}, {"LEVEL_SET2", 1}}));
}

// ------------------------------------------------------------------------------------------------
// Quiet faults made loud
// ------------------------------------------------------------------------------------------------

// A kill between SQLite making the file and writing its first page leaves 0 bytes and no log:
// nothing was ever saved in it, so it is a fresh store, neither damaged nor set aside.
TEST_F(StoreFaults, AnEmptyFileWithNoLogIsAFreshStore) {
  // Creating the stream and closing it makes a file of 0 bytes, the state the test needs.
  std::ofstream(path_).close();
  ASSERT_EQ(fs::file_size(path_), 0u);
  auto store = open();
  EXPECT_FALSE(store->moved_aside());
  EXPECT_TRUE(lines_with("store:").empty()) << lines_with("store:").front();
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().string().find("damaged"), std::string::npos) << e.path();
  EXPECT_EQ(store->state(), store_state::saving);
  store->write_int("HELP", 1);
  store->save();
  store.reset();
  EXPECT_EQ(open()->snapshot(), (store_values{{"HELP", 1}}));
}

TEST_F(StoreFaults, AValueOfTheWrongTypeIsNamedReadAsTheDefaultAndKept) {
  save_progress();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // The rows are written past the store. KEY_POINT is a proper text where an integer will be
    // asked for, while LEVEL_SET1 claims to be an int but holds a word.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO kv VALUES('KEY_POINT', 'text', '4200 points');"
                           "INSERT OR REPLACE INTO kv VALUES('LEVEL_SET1', 'int', 'two');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  {
    auto store = open();
    EXPECT_EQ(store->read_int("KEY_POINT", 0), 0);
    EXPECT_EQ(store->read_int("KEY_POINT", 0), 0);
    EXPECT_EQ(store->read_int("LEVEL_SET1", 0), 0);
    EXPECT_EQ(store->read_int("LEVEL_SET0", 0), 3);
    const auto point = lines_with("\"KEY_POINT\"");
    ASSERT_EQ(point.size(), 1u);  // once, not on every read
    EXPECT_NE(
        point[0].find("holds a text (\"4200 points\"), not an integer; read as the default 0"),
        std::string::npos)
        << point[0];
    EXPECT_EQ(lines_with("\"LEVEL_SET1\"").size(), 1u);
    // Saving another key must not write the default 0 over the two odd rows, as the reopened store
    // shows below.
    store->write_int("LEVEL_SET0", 4);
    store->save();
  }
  auto store = open();
  EXPECT_EQ(store->read_text("KEY_POINT", ""), "4200 points");  // the original is still there
  EXPECT_EQ(store->read_int("LEVEL_SET0", 0), 4);
}

TEST_F(StoreFaults, ATableOfAnotherShapeIsMovedAsideNotLeftUnsaveable) {
  // Found by fuzzing: a "kv" table without the key constraint opened, and then no save could work.
  for (const char* schema :
       {"CREATE TABLE kv(key, type, value)", "CREATE TABLE kv(key TEXT, value)"}) {
    SCOPED_TRACE(schema);
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    auto store = open();
    // Asserted and not just expected, because the next line dereferences the path.
    ASSERT_TRUE(store->moved_aside());
    EXPECT_TRUE(fs::exists(*store->moved_aside()));
    EXPECT_EQ(lines_with("is damaged").size(), 1u);
    EXPECT_EQ(store->state(), store_state::saving);
    store->write_int("HELP", 1);
    store->save();
    store.reset();
    EXPECT_EQ(open()->snapshot(), (store_values{{"HELP", 1}}));
    fs::remove(path_);
    seen_.clear();
  }
}

}  // namespace
