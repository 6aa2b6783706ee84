// The persistent key-value store: 32-bit integers and texts, held in memory until save, saved to
// SQLite in one transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class log_sink;

using store_value = std::variant<std::int32_t, std::string>;
using store_values = std::map<std::string, store_value, std::less<>>;

// Whether the progress a player makes now reaches the disk.
enum class store_state {
  saving,        // the file is open for writing and the last save reached it
  read_only,     // progress loaded from a file that cannot be written now; every save retries
  save_failing,  // the last save failed (full disk, locked); the next save retries
  unavailable,   // the file could not be read at all: this run lives in memory and never writes it
  memory_only,   // in_memory(): nothing is meant to last
};

struct store_options {
  // Name of the SQLite file-system layer to open the file through; empty for the system's. Tests
  // put a failing disk under the store this way.
  std::string vfs;
  // How long an open or a save waits for a lock another program holds.
  int busy_timeout_ms = 2500;
  // Every commit fsynced (SQLite's synchronous=FULL), so the last saves survive a power cut too;
  // the default (NORMAL) loses nothing when only the process dies, at a tenth of the cost.
  bool fsync_every_commit = false;
};

class key_value_store {
 public:
  // Opens (or creates) the store file. A file that is damaged or not a database, whose table is
  // not of the store's exact shape, or whose write-ahead log holds commits SQLite would drop (a
  // log with no database beside it, a log damaged before its last commits) is renamed aside
  // (never deleted), the fault is logged, and the store starts empty. A 0-byte file with no log is
  // a store that was never written: it is used as it is. Never throws for a bad file.
  // A file that can be read but not written (read-only folder or mount, full disk, a write-ahead
  // log that cannot be created) is loaded read-only, and every save tries to write again. A file
  // that cannot be read at all leaves the store empty and that file untouched for the whole run.
  // A lock another program holds is waited for once (busy_timeout_ms in all). A save after a
  // read-only start writes only to the very file read then (or, if none was, only where none has
  // appeared since): the path may lead elsewhere by then.
  static std::unique_ptr<key_value_store> open(const std::filesystem::path& file, log_sink& log,
                                               const store_options& options = {});
  // A store that lives in memory only (tests).
  static std::unique_ptr<key_value_store> in_memory(log_sink& log);

  ~key_value_store();
  key_value_store(const key_value_store&) = delete;
  key_value_store& operator=(const key_value_store&) = delete;

  std::int32_t read_int(std::string_view key, std::int32_t fallback) const;
  std::string read_text(std::string_view key, std::string_view fallback) const;
  void write_int(std::string_view key, std::int32_t value);
  void write_text(std::string_view key, std::string_view value);
  // Commits every write since the last save in one transaction; inside a batch, at the end of the
  // outermost batch instead.
  void save();

  // Holds the commits of the saves made while it lives until the outermost batch ends, which then
  // commits once: everything one player action saved reaches the disk together or not at all.
  class batch {
   public:
    explicit batch(key_value_store& store);
    ~batch();
    batch(const batch&) = delete;
    batch& operator=(const batch&) = delete;

   private:
    key_value_store& store_;
  };
  bool in_batch() const;
  // Removes every key (takes effect in storage at the next save).
  void delete_all();

  // Folds the write-ahead log into the database. Called when the app goes to the background; never
  // inside save, so no save pays for it.
  void checkpoint();

  // Every key as the store would read it now (pending writes included), sorted by key.
  store_values snapshot() const;

  store_state state() const;
  // False while progress cannot be saved: the game shows the player a banner then.
  bool writable() const;

  // Called with the values a commit is about to write (committed == false) and again once the
  // commit is on disk (committed == true). For harnesses that check what a crash leaves.
  using commit_listener = std::function<void(const store_values& values, bool committed)>;
  void set_commit_listener(commit_listener listener);

  // The file a damaged store was moved to during open, if that happened.
  const std::optional<std::filesystem::path>& moved_aside() const { return moved_aside_; }

 private:
  struct impl;
  explicit key_value_store(std::unique_ptr<impl> p);
  std::unique_ptr<impl> impl_;
  std::optional<std::filesystem::path> moved_aside_;
};

}  // namespace platform
