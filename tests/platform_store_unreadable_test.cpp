// Files the store must neither lose nor misread: a log with no database, a damaged log, tables of
// another shape, a file made but never written, a long lock, and a path that leads elsewhere later.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "support/store_files.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Plays out store starts on files in awkward states, with every case built on a fixture that
// supplies the path, log and scratch folder. One helper records the raw bytes of a database and
// its write-ahead log while the store is still open. The cases then lay those bytes down again,
// whole or changed, or build the file with plain SQLite calls, and open the store on the result.
// They judge it by its state, by the path it moved old files to, and by how many log lines match a
// phrase. Cases that loop empty the folder and the collected lines between rounds, because those
// counts are exact.
std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void write_bytes(const fs::path& p, const std::string& b) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << b;
}

class StoreUnreadable : public testing_support::store_file_test {
 protected:
  std::unique_ptr<key_value_store> open(store_options options = {}) {
    return key_value_store::open(path_, log_, options);
  }
  // Fourteen keys in three commits, and the files as a kill after them leaves them: the database
  // and its write-ahead log, nothing folded in.
  struct killed_files {
    std::string db, wal;
  };
  // Needs no store at path_ beforehand. Commit 0 writes keys 0 to 4, commit 1 writes 5 to 9, and
  // commit 2 writes 10 to 12 plus KEY_POINT, so reading KEY_POINT back as 4321 shows that the last
  // commit survived.
  killed_files progress_then_kill() {
    auto store = open();
    for (int commit = 0; commit < 3; ++commit) {
      for (int i = 0; i < 5 && commit * 5 + i < 13; ++i)
        store->write_int("KEY_OBJ_CURRNT_" + std::to_string(commit * 5 + i), commit * 5 + i);
      if (commit == 2) store->write_int("KEY_POINT", 4321);
      store->save();
    }
    // Read before the store closes: when its last connection closes cleanly, SQLite folds the log
    // into the database and deletes it.
    killed_files f{bytes_of(path_), bytes_of(path_.string() + "-wal")};
    store.reset();
    // Leaves nothing at path_, so each case puts back just the files it wants.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_.string() + suffix);
    return f;
  }
  static constexpr std::size_t wal_header = 32, frame_header = 24;
  // A write-ahead log stores its page size big-endian in header bytes 8 to 11. Bytes 00 00 10 00
  // give 4096, so a frame is 24 + 4096 = 4120 bytes. Reading through unsigned char keeps bytes of
  // 0x80 and above from turning negative.
  static std::size_t frame_size(const std::string& wal) {
    const auto* b = reinterpret_cast<const unsigned char*>(wal.data());
    return frame_header + (std::size_t{b[8]} << 24 | std::size_t{b[9]} << 16 |
                           std::size_t{b[10]} << 8 | b[11]);
  }
};

TEST_F(StoreUnreadable, ALogWithNoDatabaseIsKeptAsideAndSaidSo) {
  for (const bool empty_database : {false, true}) {
    SCOPED_TRACE(empty_database ? "an empty database" : "no database");
    const killed_files f = progress_then_kill();
    // More than a bare header, so the log really holds frames that could be lost.
    ASSERT_GT(f.wal.size(), wal_header);
    write_bytes(path_.string() + "-wal", f.wal);
    if (empty_database) write_bytes(path_, "");
    auto store = open();
    ASSERT_TRUE(store->moved_aside());
    // The path reported is the database's new name, and the log sits beside it with the usual
    // suffix.
    EXPECT_EQ(bytes_of(store->moved_aside()->string() + "-wal"), f.wal) << "kept whole";
    const auto lines = lines_with("has no database beside it");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved the log to"), std::string::npos) << lines[0];
    EXPECT_EQ(store->state(), store_state::saving);
    EXPECT_TRUE(store->snapshot().empty());
    // The kept log with the database it belonged to is the progress, whole.
    store.reset();
    // SQLite finds a log by the database's name plus "-wal", so both files must be restored under
    // one name.
    const fs::path restored = dir_ / "restored.db";
    write_bytes(restored, f.db);
    write_bytes(restored.string() + "-wal", f.wal);
    platform::log_sink quiet;
    quiet.set_echo_to_stderr(false);
    // The store made here is a temporary that closes at the end of the statement, before the files
    // are removed.
    EXPECT_EQ(key_value_store::open(restored, quiet)->read_int("KEY_POINT", 0), 4321);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    seen_.clear();
  }
}

// Checksums in the log run on from frame to frame, so SQLite's recovery stops at the first bad one
// and drops everything after it. Damage in the first frame therefore costs all three commits,
// while damage in the last frame looks like a write the kill interrupted.
TEST_F(StoreUnreadable, ALogDamagedBeforeItsLastCommitsIsKeptAsideAndAFrayedEndIsNot) {
  struct row {
    const char* what;
    // The killed log changed as a disk might.
    std::string (*change)(std::string wal, std::size_t frame);
    bool set_aside;
  };
  const row rows[] = {
      {"as the kill left it", [](std::string w, std::size_t) { return w; }, false},
      {"a byte of the first frame's page changed",
       [](std::string w, std::size_t) {
         // Offset 32 + 24 + 100 = 156 lies inside the first page. Flipping a bit changes the byte
         // whatever it held.
         w[wal_header + frame_header + 100] ^= 0x40;
         return w;
       },
       true},
      {"the last frame cut short",
       [](std::string w, std::size_t frame) { return w.substr(0, w.size() - frame / 2); }, false},
      {"a byte of the last frame's page changed",
       [](std::string w, std::size_t) {
         w[w.size() - 10] ^= 0x40;
         return w;
       },
       false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const killed_files f = progress_then_kill();
    write_bytes(path_, f.db);
    write_bytes(path_.string() + "-wal", r.change(f.wal, frame_size(f.wal)));
    auto store = open();
    EXPECT_EQ(store->moved_aside().has_value(), r.set_aside);
    EXPECT_EQ(lines_with("fails its checksum").size(), r.set_aside ? 1u : 0u);
    // Even with the tail lost, at least the five keys of the first commit must be readable.
    if (!r.set_aside) EXPECT_GE(store->snapshot().size(), 5u);
    if (std::string(r.what) == "as the kill left it") {
      EXPECT_EQ(store->read_int("KEY_POINT", 0), 4321);
    }
    EXPECT_EQ(store->state(), store_state::saving);
    store.reset();
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    seen_.clear();
  }
}

// Each schema can be opened and read, yet would refuse some saves: the CHECK turns away the 7
// written below, the trigger aborts every insert, and the unique index forbids two keys with equal
// values.
TEST_F(StoreUnreadable, ATableOfAnyOtherShapeIsDamagedKeptAsideAndANewStoreTakesSaves) {
  const char* const ours =
      "CREATE TABLE kv(  key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";
  const struct {
    const char* what;
    std::string schema;
  } rows[] = {
      {"an extra NOT NULL column",
       "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, extra NOT NULL) "
       "WITHOUT ROWID;"},
      {"a CHECK constraint",
       "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value CHECK(value < 0))"
       " WITHOUT ROWID;"},
      {"an insert trigger",
       std::string(ours) +
           "CREATE TRIGGER no_saves BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;"},
      {"a STRICT table whose value is an integer",
       "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value INTEGER) STRICT, "
       "WITHOUT ROWID;"},
      {"a unique index on the values",
       std::string(ours) + "CREATE UNIQUE INDEX one_value ON kv(value);"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, r.schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
          << sqlite3_errmsg(db);
      sqlite3_close(db);
    }
    auto store = open();
    ASSERT_TRUE(store->moved_aside());
    EXPECT_TRUE(fs::exists(*store->moved_aside()));
    EXPECT_EQ(lines_with("is damaged").size(), 1u);
    EXPECT_EQ(store->state(), store_state::saving);
    store->write_int("KEY_POINT", 7);
    store->write_text("BAR_TIME", "5248820354427387904");
    store->save();
    EXPECT_EQ(store->state(), store_state::saving);
    store.reset();
    // A second open proves that the saves reached the disk and that the new table passes the same
    // shape check.
    auto again = open();
    EXPECT_EQ(again->read_int("KEY_POINT", 0), 7);
    EXPECT_EQ(again->read_text("BAR_TIME", ""), "5248820354427387904");
    EXPECT_FALSE(again->moved_aside()) << "the store's own table is of its own shape";
    again.reset();
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    seen_.clear();
  }
}

TEST_F(StoreUnreadable, AFileLockedPastTheWaitHoldsTheStartForOneWaitOnly) {
  {
    auto store = open();
    store->write_int("KEY_POINT", 4321);
    store->save();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // In exclusive locking mode the connection keeps its file lock after COMMIT, so the file stays
  // locked until other is closed.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  store_options options;
  options.busy_timeout_ms = 1000;
  const auto started = std::chrono::steady_clock::now();
  auto store = open(options);
  const auto waited = std::chrono::steady_clock::now() - started;
  sqlite3_close(other);
  EXPECT_EQ(store->state(), store_state::unavailable);
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  // A second wait of 1000 ms would bring the total to about 2000 ms, well past this bound.
  EXPECT_LT(waited, std::chrono::milliseconds(1600)) << "one wait of 1 s, not one per way of reading";
}

TEST_F(StoreUnreadable, ALinkIntoAFolderMissingAtStartIsNeverWrittenThroughWhenItAppears) {
  const fs::path elsewhere = dir_ / "elsewhere";
  // The link dangles at first, since neither the folder nor the file it names exists yet.
  fs::create_symlink(elsewhere / "store.db", path_);
  auto store = open();
  EXPECT_EQ(store->state(), store_state::read_only);
  store->write_int("KEY_POINT", 0);
  store->save();

  // The folder appears (a drive mounted late) with the player's real progress in it.
  fs::create_directories(elsewhere);
  {
    platform::log_sink quiet;
    quiet.set_echo_to_stderr(false);
    auto real = key_value_store::open(elsewhere / "store.db", quiet);
    real->write_int("KEY_POINT", 4321);
    real->save();
  }
  store->write_int("HELP", 1);
  store->save();
  EXPECT_EQ(store->state(), store_state::unavailable);
  EXPECT_FALSE(store->writable());
  EXPECT_EQ(lines_with("was not there when the progress was read").size(), 1u);
  store.reset();
  platform::log_sink quiet;
  quiet.set_echo_to_stderr(false);
  auto real = key_value_store::open(elsewhere / "store.db", quiet);
  // The 0 written before the folder appeared must not replace 4321, and HELP must be absent, so
  // its default comes back.
  EXPECT_EQ(real->read_int("KEY_POINT", 0), 4321);
  EXPECT_EQ(real->read_int("HELP", 0), 0);
}

}  // namespace
