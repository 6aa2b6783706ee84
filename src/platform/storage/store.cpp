// The persistent key-value store on SQLite: every key lives in memory, writes wait for save(), and
// save() commits only the changed keys in one transaction of a write-ahead-logged database.
#include "platform/storage/store.h"

#include <sqlite3.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/datetime.h"
#include "platform/core/log.h"
#include "platform/storage/web_storage.h"

namespace platform {

namespace {

// Past this much write-ahead log a checkpoint is handed to the background thread. SQLite's own
// automatic checkpoint is off: it runs inside a commit and costs ~10 ms, a dropped frame.
constexpr std::int64_t background_checkpoint_bytes = 4 * 1024 * 1024;

#ifdef __EMSCRIPTEN__
// In a browser page the file lives in memory and is copied whole to IndexedDB after each save, and
// no thread can checkpoint: a rollback journal keeps one small file and never needs a checkpoint.
constexpr const char* journal_pragma = "PRAGMA journal_mode=DELETE";
constexpr std::string_view journal_wanted = "delete";
#else
constexpr const char* journal_pragma = "PRAGMA journal_mode=WAL";
constexpr std::string_view journal_wanted = "wal";
#endif

constexpr std::string_view type_int = "int";
constexpr std::string_view type_text = "text";

std::string quoted(const std::filesystem::path& p) {
  std::string q(1, '"');
  q += p.string();
  q += '"';
  return q;
}

std::string sqlite_error(sqlite3* db, int rc) {
  return std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (code " +
         std::to_string(rc) + ")";
}

bool is_damage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// A prepared statement, reset and unbound after every run.
class statement {
 public:
  statement() = default;
  statement(const statement&) = delete;
  statement& operator=(const statement&) = delete;
  ~statement() { sqlite3_finalize(stmt_); }

  int prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  sqlite3_stmt* get() const { return stmt_; }
  // For statements that return no rows: SQLITE_OK or the error.
  int run() {
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// UTC "yyyymmddThhmmss", for the name of a file moved aside.
std::string file_stamp() {
  std::string stamp;
  for (char c : to_iso8601(system_utc_clock().now())) {
    if (c != '-' && c != ':' && c != 'Z') stamp += c;
  }
  return stamp;
}

}  // namespace

// ================================================================================================
// Background checkpoint: its own thread and connection, so that no save ever waits for one.
// ================================================================================================

class background_checkpointer {
 public:
  background_checkpointer(std::filesystem::path file, store_options options)
      : file_(std::move(file)), options_(std::move(options)) {}
  ~background_checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // Returns at once; false when a checkpoint is already under way.
  bool request() {
    {
      std::lock_guard lock(mutex_);
      if (requested_ || running_) return false;
      requested_ = true;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
    return true;
  }

  bool busy() {
    std::lock_guard lock(mutex_);
    return requested_ || running_;
  }

  // The failure of a run, once, for the frame thread to log (the log is the frame thread's).
  std::string take_error() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, {});
  }

 private:
  void run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return requested_ || stopping_; });
      if (stopping_) break;
      requested_ = false;
      running_ = true;
      lock.unlock();

      int rc = SQLITE_OK;
      if (!db) {
        rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             options_.vfs.empty() ? nullptr : options_.vfs.c_str());
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 1000);
        // A connection that has read nothing has not opened the log, and its checkpoint would
        // silently do nothing.
        if (rc == SQLITE_OK) {
          rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        }
      }
      if (rc == SQLITE_OK) {
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      }
      std::string error;
      // Busy means the frame thread is checkpointing itself: nothing is wrong.
      if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        error = sqlite_error(db, rc);
        sqlite3_close(db);  // opened afresh next time
        db = nullptr;
      }

      lock.lock();
      running_ = false;
      if (!error.empty()) error_ = std::move(error);
    }
    lock.unlock();
    sqlite3_close(db);
  }

  std::filesystem::path file_;
  store_options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool running_ = false;
  bool stopping_ = false;
  std::string error_;
  std::thread thread_;
};

// ================================================================================================
// Connection: the database handle and the statements every save reuses.
// ================================================================================================

namespace {

struct connection {
  sqlite3* db = nullptr;
  statement begin, commit, rollback, upsert, wipe;
  int wal_frames = 0;  // frames in the write-ahead log after the last commit
  int page_size = 4096;

  // close_v2 waits for the statements, which the members' destructors finalize after this.
  ~connection() { sqlite3_close_v2(db); }
};

using value_map = store_values;

enum class open_status { ok, damaged, failed };
struct open_result {
  open_status status = open_status::ok;
  std::string what;
  int code = SQLITE_OK;
};

// How a connection reaches the file. A read-only folder or mount lets SQLite neither create the
// write-ahead log nor its index; "immutable" reads the database file alone, so it is used only
// when no log holds commits the file lacks.
enum class access { read_write, read_only, immutable };

// The first column of the first row of `sql`, or the error code.
int query_text(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

open_result fail_with(sqlite3* db, int rc, std::string_view step) {
  return {is_damage(rc) ? open_status::damaged : open_status::failed,
          std::string(step) + ": " + one_line(sqlite_error(db, rc)), rc};
}

// A "file:" address for SQLite, so that the mode can be given; the path's own '?', '#' and '%'
// are escaped.
std::string file_uri(const std::filesystem::path& file, access how) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '?' || c == '#' || c == '%') {
      static const char hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + (how == access::immutable ? "?immutable=1" : "?mode=ro");
}

std::string shown_key(std::string_view key) {
  std::string shown = one_line(std::string(key.substr(0, 200)));
  if (key.size() > 200) shown += "...";
  return shown;
}

// The one table the store makes, as SQLite keeps its text ("IF NOT EXISTS" is not kept).
constexpr std::string_view kv_table_sql =
    "CREATE TABLE kv(  key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// A "kv" table of any other shape (another column, a CHECK, a STRICT value type), a trigger or an
// index on it would refuse saves, or read back what they wrote as something else: not our file.
open_result check_shape(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &stmt,
                              nullptr);
  if (rc != SQLITE_OK) return fail_with(db, rc, "reading the table shape");
  open_result r;
  const auto text = [stmt](int i) {
    const unsigned char* t = sqlite3_column_text(stmt, i);
    return std::string(t ? reinterpret_cast<const char*>(t) : "");
  };
  while (r.status == open_status::ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string type = text(0), name = text(1), table = text(2), sql = text(3);
    if (type == "table" && name == "kv") {
      if (sql != kv_table_sql)
        r = {open_status::damaged, "table kv is not of the store's shape: " + one_line(sql)};
    } else if (type == "trigger") {
      r = {open_status::damaged, "trigger " + name + " on " + table + ": " + one_line(sql)};
    } else if (type == "index" && table == "kv") {
      r = {open_status::damaged, "index " + name + " on kv: " + one_line(sql)};
    }
  }
  sqlite3_finalize(stmt);
  if (r.status == open_status::ok && rc != SQLITE_DONE)
    return fail_with(db, rc, "reading the table shape");
  return r;
}

// Opens the file and, when `values` is given, reads every key into it. Only a read-write
// connection gets the statements a save needs.
open_result open_connection(const std::filesystem::path& file, const store_options& options,
                            access how, log_sink& log, connection& c, value_map* values) {
  const bool writing = how == access::read_write;
  const std::string name = writing ? file.string() : file_uri(file, how);
  const int flags = SQLITE_OPEN_NOMUTEX | (writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  int rc = sqlite3_open_v2(name.c_str(), &c.db, flags,
                           options.vfs.empty() ? nullptr : options.vfs.c_str());
  if (rc != SQLITE_OK) return fail_with(c.db, rc, "open");
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, options.busy_timeout_ms);
  // SQLite quietly opens a file it may not write read-only; saves would then fail one by one.
  if (writing && sqlite3_db_readonly(c.db, "main") == 1) {
    return {open_status::failed, "open: the file is read-only"};
  }

  std::string text;
  if (values) {
    // A file of other bytes fails here with "file is not a database"; a torn one fails the check.
    if ((rc = query_text(c.db, "PRAGMA quick_check", text)) != SQLITE_OK) {
      return fail_with(c.db, rc, "integrity check");
    }
    if (text != "ok") return {open_status::damaged, "integrity check: " + one_line(text)};
  }

  if (writing) {
    if ((rc = query_text(c.db, journal_pragma, text)) != SQLITE_OK) {
      const int primary = rc & 0xff;
      if (is_damage(rc) || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
          primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_BUSY) {
        return fail_with(c.db, rc, "journal mode");
      }
      log.write("store: " + quoted(file) +
                ": write-ahead logging unavailable: " + sqlite_error(c.db, rc));
    } else if (text != journal_wanted) {
      log.write("store: " + quoted(file) + ": write-ahead logging unavailable (journal mode \"" +
                text + "\")");
    }
    const char* setup =
        "PRAGMA synchronous=NORMAL;"
        "PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE IF NOT EXISTS kv("
        "  key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";
    if ((rc = sqlite3_exec(c.db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
      return fail_with(c.db, rc, "setup");
    }
    if (options.fsync_every_commit && (rc = sqlite3_exec(c.db, "PRAGMA synchronous=FULL", nullptr,
                                                         nullptr, nullptr)) != SQLITE_OK)
      return fail_with(c.db, rc, "setup");
    if (query_text(c.db, "PRAGMA page_size", text) == SQLITE_OK && !text.empty()) {
      c.page_size = std::stoi(text);
    }
  } else {
    // Nobody may create the table here; a file without it holds no keys.
    rc = query_text(c.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'", text);
    if (rc != SQLITE_OK) return fail_with(c.db, rc, "reading the keys");
    if (text == "0") return {};
  }

  if (values) {
    const open_result shape = check_shape(c.db);
    if (shape.status != open_status::ok) return shape;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(c.db, "SELECT key, type, value FROM kv", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
      // A table of that name with other columns: some other program's database.
      open_result r = fail_with(c.db, rc, "reading the keys");
      if (!is_damage(rc) && (rc & 0xff) == SQLITE_ERROR) r.status = open_status::damaged;
      return r;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto column_text = [select](int i) {
        const unsigned char* t = sqlite3_column_text(select, i);
        return std::string(t ? reinterpret_cast<const char*>(t) : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(select, i)));
      };
      std::string key = column_text(0);
      const std::string type = column_text(1);
      const int storage = sqlite3_column_type(select, 2);
      if (type == type_int && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(select, 2);
        if (v >= INT32_MIN && v <= INT32_MAX) {
          values->emplace(std::move(key), static_cast<std::int32_t>(v));
          continue;
        }
      } else if (type == type_text && storage == SQLITE_TEXT) {
        values->emplace(std::move(key), column_text(2));
        continue;
      }
      log.write("store: " + quoted(file) + ": key \"" + shown_key(key) +
                "\" holds a value that is not a 32-bit integer or a text (type \"" +
                shown_key(type) + "\"); read as absent, the row is kept");
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
      values->clear();
      return fail_with(c.db, rc, "reading the keys");
    }
  }

  if (!writing) return {};
  if ((rc = c.begin.prepare(c.db, "BEGIN IMMEDIATE")) != SQLITE_OK ||
      (rc = c.commit.prepare(c.db, "COMMIT")) != SQLITE_OK ||
      (rc = c.rollback.prepare(c.db, "ROLLBACK")) != SQLITE_OK ||
      (rc = c.upsert.prepare(c.db,
                             "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = ?2, value = ?3")) !=
          SQLITE_OK ||
      (rc = c.wipe.prepare(c.db, "DELETE FROM kv")) != SQLITE_OK) {
    // A table of that name without our key constraint cannot take a save: not our file.
    open_result r = fail_with(c.db, rc, "preparing statements");
    if ((rc & 0xff) == SQLITE_ERROR) r.status = open_status::damaged;
    return r;
  }
  sqlite3_wal_hook(
      c.db,
      [](void* self, sqlite3*, const char*, int frames) {
        static_cast<connection*>(self)->wal_frames = frames;
        return SQLITE_OK;
      },
      &c);
  return {};
}

// Renames the file and its companions to "<name>.damaged-<stamp>[-n]"; never deletes anything.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::string& error) {
  namespace fs = std::filesystem;
  const std::string base = file.string() + ".damaged-" + file_stamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) {
      fs::rename(companion, aside.string() + suffix, ec);
      if (ec) error += "could not move " + quoted(companion) + ": " + ec.message() + "; ";
    }
  }
  return aside;
}

}  // namespace

// ================================================================================================
// The store
// ================================================================================================

// Which file a path leads to: the same device and inode, or none.
struct file_identity {
  bool exists = false;
  std::uint64_t device = 0, inode = 0;
  friend bool operator==(const file_identity&, const file_identity&) = default;
};

file_identity identity_of(const std::filesystem::path& file) {
#ifdef _WIN32
  (void)file;
  return {};
#else
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
#endif
}

struct key_value_store::impl {
  log_sink& log;
  file_identity read_at_open;  // what a read-only start read, for the reopen to check
  std::filesystem::path file;
  store_options options;
  std::unique_ptr<connection> conn;  // null unless the file is open for writing
  store_state state = store_state::memory_only;

  value_map values;
  std::set<std::string, std::less<>> changed;  // keys whose value storage does not have yet
  bool wipe_pending = false;                   // delete_all() since the last save
  int batch_depth = 0;
  bool save_requested = false;  // a save was asked for inside the open batch
  commit_listener listener;
  mutable std::set<std::string, std::less<>> mistyped_reported;

  std::unique_ptr<background_checkpointer> checkpointer;
  int checkpoint_at_frames = 0;
  int last_wal_frames = 0;
  std::string last_save_error;
  int failed_saves = 0;

  explicit impl(log_sink& l) : log(l) {}
  ~impl() {
    checkpointer.reset();  // the thread ends before the main connection closes
  }

  int checkpoint_frames() const {
    return static_cast<int>(background_checkpoint_bytes / (conn ? conn->page_size : 4096));
  }

  void mark_changed(std::string_view key) {
    if (changed.find(key) == changed.end()) changed.emplace(key);
  }

  void report_background_error() {
    if (!checkpointer) return;
    const std::string error = checkpointer->take_error();
    if (!error.empty())
      log.write("store: background checkpoint of " + quoted(file) + " failed: " + error);
  }

  // A value of the other type is a fault of whoever wrote the file; the game gets its default and
  // the stored value stays as it is until the game writes that key itself.
  void report_mistyped(std::string_view key, const store_value& found, std::string_view wanted,
                       std::string_view fallback) const {
    if (mistyped_reported.find(key) != mistyped_reported.end()) return;
    mistyped_reported.emplace(key);
    std::string held;
    if (const auto* i = std::get_if<std::int32_t>(&found)) {
      held = "an integer (" + std::to_string(*i) + ")";
    } else {
      held = "a text (\"" + shown_key(std::get<std::string>(found)) + "\")";
    }
    log.write("store: key \"" + shown_key(key) + "\" holds " + held + ", not " +
              std::string(wanted) + "; read as the default " + std::string(fallback) +
              ", the stored value is kept");
  }

  // The file could not be read at all. Writing to it later would put an empty game over whatever
  // progress it holds, so this run never does.
  void give_up(const std::string& why) {
    log.write("store: cannot use " + quoted(file) + " (" + why +
              "); this run keeps its progress in memory only and leaves the file untouched");
    conn.reset();
    values.clear();
    state = store_state::unavailable;
  }

  // The read-write open failed for a reason other than damage: load what can be read.
  // `wait_left_ms`: what is left of the open's wait for a lock, so that a locked file holds the
  // start for the wait once, not once per way of reading it.
  void load_read_only(const std::string& why, int wait_left_ms) {
    namespace fs = std::filesystem;
    conn.reset();
    values.clear();
    std::error_code ec;
    const bool exists = fs::exists(file, ec);
    if (ec) return give_up(why + "; cannot look for it: " + ec.message());
    if (!exists) {
      // Nothing to load, so nothing can be lost by writing once that becomes possible, as long as
      // what is written then is still nothing (see reopen_for_writing).
      state = store_state::read_only;
      read_at_open = file_identity{};
      log.write("store: cannot create " + quoted(file) + " (" + why +
                "); progress is kept in memory and every save tries again");
      return;
    }
    const auto holds_bytes = [&](const char* suffix) {
      const fs::path companion = file.string() + suffix;
      return fs::exists(companion, ec) && fs::file_size(companion, ec) > 0;
    };
    // Reading as unchanging skips the log and every lock: only sound when no log or journal holds
    // commits the file lacks and nobody holds the file.
    const bool others_may_write = holds_bytes("-wal") || holds_bytes("-journal");
    std::string failures;
    int last_code = SQLITE_OK;
    for (const access how : {access::read_only, access::immutable}) {
      if (how == access::immutable && (others_may_write || (last_code & 0xff) == SQLITE_BUSY)) {
        break;
      }
      connection reader;
      value_map loaded;
      store_options reading = options;
      reading.busy_timeout_ms = std::max(0, wait_left_ms);
      const open_result r = open_connection(file, reading, how, log, reader, &loaded);
      if (r.status == open_status::ok) {
        values = std::move(loaded);
        state = store_state::read_only;
        read_at_open = identity_of(file);
        log.write("store: " + quoted(file) + " cannot be written (" + why +
                  "); loaded its progress read-only (" + std::to_string(values.size()) +
                  " keys); every save tries again");
        return;
      }
      last_code = r.code;
      failures += "; reading it " +
                  std::string(how == access::read_only ? "read-only" : "as unchanging") +
                  " failed too: " + r.what;
    }
    give_up(why + failures);
  }

  // Reopens the file for writing after a read-only start; the pending writes then all go in.
  bool reopen_for_writing() {
    // The path may lead elsewhere now (a link into a folder that was missing at the start, a file
    // put in place since): writing what this run holds there would put it over progress it never
    // read.
    const file_identity now = identity_of(file);
    if (now != read_at_open) {
      give_up(now.exists ? "the path now leads to a file that was not there when the progress was "
                           "read"
                         : "the file read at the start is gone");
      return false;
    }
    auto c = std::make_unique<connection>();
    // As with a save that found the file locked: only the first try waits.
    store_options retry = options;
    if (failed_saves > 0) retry.busy_timeout_ms = 0;
    const open_result r = open_connection(file, retry, access::read_write, log, *c, nullptr);
    if (r.status != open_status::ok) {
      note_failed_save("still cannot be written: " + r.what);
      return false;
    }
    conn = std::move(c);
    sqlite3_busy_timeout(conn->db, options.busy_timeout_ms);
    log.write("store: " + quoted(file) + " can be written again; saving the progress kept since");
    return true;
  }

  void note_failed_save(const std::string& error) {
    ++failed_saves;
    // One line per kind of failure, not one per save of a game that saves on every tap.
    if (error != last_save_error) {
      log.write("store: save to " + quoted(file) + " failed: " + error + "; " +
                std::to_string(changed.size()) + " changed keys kept for the next save");
      last_save_error = error;
    }
  }

  int commit_changes() {
    connection& c = *conn;
    if (listener) listener(values, false);
    int rc = c.begin.run();
    if (rc == SQLITE_OK && wipe_pending) rc = c.wipe.run();
    for (auto it = changed.begin(); rc == SQLITE_OK && it != changed.end(); ++it) {
      sqlite3_stmt* s = c.upsert.get();
      const std::string& key = *it;
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      const store_value& value = values.find(key)->second;
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(s, 2, type_int.data(), static_cast<int>(type_int.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 3, *i);
      } else {
        const std::string& t = std::get<std::string>(value);
        sqlite3_bind_text(s, 2, type_text.data(), static_cast<int>(type_text.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
      }
      rc = c.upsert.run();
    }
    if (rc == SQLITE_OK) rc = c.commit.run();
    if (rc == SQLITE_OK && listener) listener(values, true);
    return rc;
  }

  void save() {
    if (batch_depth > 0) {
      save_requested = true;
      return;
    }
    if (state == store_state::memory_only) {
      changed.clear();
      wipe_pending = false;
      return;
    }
    if (state == store_state::unavailable) return;
    report_background_error();
    if (changed.empty() && !wipe_pending) return;
    if (!conn && !reopen_for_writing()) return;

    const int rc = commit_changes();
    if (rc != SQLITE_OK) {
      const std::string error = sqlite_error(conn->db, rc);
      if (!sqlite3_get_autocommit(conn->db)) conn->rollback.run();
      // Waiting for a lock once is right; waiting on every tap of a game that saves on every tap
      // would freeze it, so retries only take the lock when it is free.
      if ((rc & 0xff) == SQLITE_BUSY) sqlite3_busy_timeout(conn->db, 0);
      state = store_state::save_failing;
      note_failed_save(error);
      return;
    }
    if (failed_saves > 0) {
      log.write("store: save to " + quoted(file) + " succeeded after " +
                std::to_string(failed_saves) + " failed saves");
      failed_saves = 0;
      last_save_error.clear();
      sqlite3_busy_timeout(conn->db, options.busy_timeout_ms);
    }
    state = store_state::saving;
    changed.clear();
    wipe_pending = false;
    persist_saved_files();
    consider_background_checkpoint();
  }

  void end_batch() {
    if (--batch_depth > 0 || !save_requested) return;
    save_requested = false;
    save();
  }

  void consider_background_checkpoint() {
    const int frames = conn->wal_frames;
    // Fewer frames than last time: a checkpoint finished and the log started over.
    if (frames < last_wal_frames || checkpoint_at_frames == 0) {
      checkpoint_at_frames = checkpoint_frames();
    }
    last_wal_frames = frames;
    if (frames < checkpoint_at_frames) return;
    if (!checkpointer) checkpointer = std::make_unique<background_checkpointer>(file, options);
    // The log starts over only when a save begins with every frame folded in, so a checkpoint
    // that saves overtook is followed by another after a little more growth. Saves back to back
    // without pause leave no such moment and the log grows until one comes (or the store closes).
    if (checkpointer->request()) checkpoint_at_frames = frames + checkpoint_frames() / 8;
  }

  void checkpoint() {
    if (!conn) return;
    report_background_error();
    if (checkpointer && checkpointer->busy()) return;  // one is under way already
    const int rc =
        sqlite3_wal_checkpoint_v2(conn->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
      log.write("store: checkpoint of " + quoted(file) + " failed: " + sqlite_error(conn->db, rc));
    }
  }
};

key_value_store::key_value_store(std::unique_ptr<impl> p) : impl_(std::move(p)) {}
key_value_store::~key_value_store() = default;

namespace {

// SQLite's 32-bit words of a write-ahead log in the order its magic number says, summed as SQLite
// sums them.
struct wal_sum {
  std::uint32_t s0 = 0, s1 = 0;
  void add(const unsigned char* p, std::size_t n, bool big_endian) {
    const auto word = [&](std::size_t i) {
      const unsigned char* w = p + i;
      return big_endian ? (std::uint32_t{w[0]} << 24 | std::uint32_t{w[1]} << 16 |
                           std::uint32_t{w[2]} << 8 | w[3])
                        : (std::uint32_t{w[3]} << 24 | std::uint32_t{w[2]} << 16 |
                           std::uint32_t{w[1]} << 8 | w[0]);
    };
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      s0 += word(i) + s1;
      s1 += word(i + 4) + s0;
    }
  }
};

std::uint32_t big_endian_word(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Whether the write-ahead log holds commits that SQLite would silently drop: a frame of the log's
// current cycle that fails its checksum, with a commit of that cycle after it. SQLite reads a log
// only up to its first bad frame, so the commits after it would be lost without a word. A torn
// last frame (a kill or power cut in the middle of a commit) has no commit after it and is normal.
std::string wal_damage(const std::filesystem::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  constexpr std::size_t header = 32, frame_header = 24;
  if (bytes.size() < header) return {};
  const std::uint32_t magic = big_endian_word(b);
  if (magic != 0x377f0682 && magic != 0x377f0683) return {};  // SQLite ignores it as no log
  const bool big_endian = magic == 0x377f0683;
  const std::uint32_t page_size = big_endian_word(b + 8);
  if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1))) return {};
  wal_sum sum;
  sum.add(b, 24, big_endian);
  if (sum.s0 != big_endian_word(b + 24) || sum.s1 != big_endian_word(b + 28)) return {};
  const std::uint32_t salt1 = big_endian_word(b + 16), salt2 = big_endian_word(b + 20);
  const std::size_t frame = frame_header + page_size;
  bool broken = false;
  std::size_t first_bad = 0;
  wal_sum chain = sum;
  for (std::size_t at = header, n = 1; at + frame <= bytes.size(); at += frame, ++n) {
    const unsigned char* f = b + at;
    if (big_endian_word(f + 8) != salt1 || big_endian_word(f + 12) != salt2) continue;
    // Each frame's sum goes on from the one stored in the frame before it, so one damaged frame
    // leaves the frames after it checkable.
    wal_sum here = chain;
    here.add(f, 8, big_endian);
    here.add(f + frame_header, page_size, big_endian);
    const bool good = here.s0 == big_endian_word(f + 16) && here.s1 == big_endian_word(f + 20);
    chain.s0 = big_endian_word(f + 16);
    chain.s1 = big_endian_word(f + 20);
    if (!good && !broken) {
      broken = true;
      first_bad = n;
    } else if (good && broken && big_endian_word(f + 4) != 0) {
      return "frame " + std::to_string(first_bad) + " of the write-ahead log fails its checksum, " +
             "and commits after it would be lost";
    }
  }
  return {};
}

// Files that hold progress SQLite would throw away without a word, moved aside before it can:
// a write-ahead log with no database beside it (SQLite deletes it), and a log damaged before
// its last commits (SQLite reads up to the damage and drops the rest). A 0-byte database with no
// log is a store that was being created when the game was stopped: nothing was ever in it.
// Returns what stands in the way of opening the file when that progress could not be moved aside.
std::string set_aside_unreadable_progress(const std::filesystem::path& file, log_sink& log,
                                          std::optional<std::filesystem::path>& moved) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path wal = file.string() + "-wal";
  const std::uintmax_t wal_bytes = fs::exists(wal, ec) ? fs::file_size(wal, ec) : 0;
  if (ec || wal_bytes == 0) return {};
  const bool no_database = !fs::exists(file, ec) || fs::file_size(file, ec) == 0;
  if (no_database) {
    // SQLite deletes a log whose database is missing or empty. Only the log is moved: an empty
    // database beside it would make SQLite delete the kept copy the first time anyone opened it.
    const std::string base = file.string() + ".damaged-" + file_stamp();
    fs::path aside = base;
    for (int n = 2; fs::exists(aside.string() + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(wal, aside.string() + "-wal", ec);
    if (ec) return "its write-ahead log has no database beside it; could not move the log aside: " +
                   ec.message();
    const fs::path shm = file.string() + "-shm";
    if (fs::exists(shm, ec)) fs::rename(shm, aside.string() + "-shm", ec);
    moved = aside;
    log.write("store: " + quoted(file) + " is damaged (its write-ahead log of " +
              std::to_string(wal_bytes) + " bytes has no database beside it); moved the log to " +
              quoted(fs::path(aside.string() + "-wal")) + " and started an empty store");
    return {};
  }
  const std::string why = wal_damage(wal);
  if (why.empty()) return {};
  std::string error;
  moved = move_aside(file, error);
  if (!moved) return "damaged: " + why + "; could not move it aside: " + error;
  log.write("store: " + quoted(file) + " is damaged (" + why + "); moved it and its log to " +
            quoted(*moved) + " and started an empty store" +
            (error.empty() ? "" : " (" + error + ")"));
  return {};
}

}  // namespace

std::unique_ptr<key_value_store> key_value_store::open(const std::filesystem::path& file,
                                                       log_sink& log,
                                                       const store_options& options) {
  auto p = std::make_unique<impl>(log);
  p->file = file;
  p->options = options;
  std::optional<std::filesystem::path> moved;

  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (const std::string blocked = set_aside_unreadable_progress(file, log, moved);
      !blocked.empty()) {
    p->give_up(blocked);
    return std::unique_ptr<key_value_store>(new key_value_store(std::move(p)));
  }

  const auto started = std::chrono::steady_clock::now();
  p->conn = std::make_unique<connection>();
  open_result r = open_connection(file, options, access::read_write, log, *p->conn, &p->values);
  if (r.status == open_status::damaged) {
    p->conn.reset();
    p->values.clear();
    std::string error;
    moved = move_aside(file, error);
    if (!moved) {
      p->give_up("damaged: " + r.what + "; could not move it aside: " + error);
      return std::unique_ptr<key_value_store>(new key_value_store(std::move(p)));
    }
    log.write("store: " + quoted(file) + " is damaged (" + r.what + "); moved it to " +
              quoted(*moved) + " and started an empty store" +
              (error.empty() ? "" : " (" + error + ")"));
    p->conn = std::make_unique<connection>();
    r = open_connection(file, options, access::read_write, log, *p->conn, &p->values);
  }
  if (r.status == open_status::ok) {
    p->state = store_state::saving;
  } else if (r.status == open_status::failed) {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    p->load_read_only(r.what, options.busy_timeout_ms - static_cast<int>(waited.count()));
  } else {
    p->give_up(r.what);
  }

  auto store = std::unique_ptr<key_value_store>(new key_value_store(std::move(p)));
  store->moved_aside_ = std::move(moved);
  return store;
}

std::unique_ptr<key_value_store> key_value_store::in_memory(log_sink& log) {
  return std::unique_ptr<key_value_store>(new key_value_store(std::make_unique<impl>(log)));
}

std::int32_t key_value_store::read_int(std::string_view key, std::int32_t fallback) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return fallback;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  if (!v) impl_->report_mistyped(key, it->second, "an integer", std::to_string(fallback));
  return v ? *v : fallback;
}

std::string key_value_store::read_text(std::string_view key, std::string_view fallback) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  if (!v) impl_->report_mistyped(key, it->second, "a text", "\"" + shown_key(fallback) + "\"");
  return v ? *v : std::string(fallback);
}
void key_value_store::write_int(std::string_view key, std::int32_t value) {
  const auto it = impl_->values.find(key);
  if (it != impl_->values.end()) {
    if (const auto* v = std::get_if<std::int32_t>(&it->second); v && *v == value) return;
    it->second = value;
  } else {
    impl_->values.emplace(std::string(key), value);
  }
  impl_->mark_changed(key);
}

void key_value_store::write_text(std::string_view key, std::string_view value) {
  const auto it = impl_->values.find(key);
  if (it != impl_->values.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second); v && *v == value) return;
    it->second = std::string(value);
  } else {
    impl_->values.emplace(std::string(key), std::string(value));
  }
  impl_->mark_changed(key);
}

void key_value_store::save() {
  impl_->save();
}

key_value_store::batch::batch(key_value_store& store) : store_(store) {
  ++store_.impl_->batch_depth;
}
key_value_store::batch::~batch() {
  store_.impl_->end_batch();
}
bool key_value_store::in_batch() const {
  return impl_->batch_depth > 0;
}

store_state key_value_store::state() const {
  return impl_->state;
}
bool key_value_store::writable() const {
  return impl_->state == store_state::saving || impl_->state == store_state::memory_only;
}
void key_value_store::set_commit_listener(commit_listener listener) {
  impl_->listener = std::move(listener);
}

void key_value_store::delete_all() {
  impl_->values.clear();
  impl_->changed.clear();
  impl_->wipe_pending = true;
}

void key_value_store::checkpoint() {
  impl_->checkpoint();
}

store_values key_value_store::snapshot() const {
  return impl_->values;
}

}  // namespace platform
