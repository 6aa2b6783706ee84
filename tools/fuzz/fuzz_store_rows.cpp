// Fuzz target: a store file holding hostile rows (any key, any type name, any stored value, a
// table of the wrong shape) or hostile bytes. The store must open it without crashing, keep every
// row it cannot use, and give back exactly what it loaded after a save and a reopen.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/store.h"

namespace {

namespace fs = std::filesystem;

class input {
 public:
  input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string bytes(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return out;
  }
  std::int64_t int64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | byte();
    return static_cast<std::int64_t>(v);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    d /= "og-fuzz-store-" + std::to_string(::getpid());
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Writes the rows the input describes into a fresh database; returns how many rows it holds.
long write_rows(const fs::path& file, input& in) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
  const std::uint8_t shape = in.byte() % 4;
  const char* schemas[] = {
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
      "CREATE TABLE kv(key, type, value)",  // no key constraint: duplicate and null keys
      "CREATE TABLE kv(key TEXT, value)",   // some other program's table
      "CREATE TABLE other(x)",
  };
  sqlite3_exec(db, schemas[shape], nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                     &insert, nullptr);
  while (insert && !in.empty()) {
    const std::string key = in.bytes(in.byte() % 24);
    const std::uint8_t type_choice = in.byte();
    const std::string type = type_choice < 96    ? "int"
                             : type_choice < 192 ? "text"
                                                 : in.bytes(type_choice % 8);
    if (in.byte() % 16 == 0) {
      sqlite3_bind_null(insert, 1);
    } else {
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_text(insert, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    switch (in.byte() % 5) {
      case 0:
        sqlite3_bind_int64(insert, 3, in.int64());
        break;
      case 1:
        sqlite3_bind_double(insert, 3, static_cast<double>(in.int64()) / 7.0);
        break;
      case 2: {
        const std::string t = in.bytes(in.byte() % 40);
        sqlite3_bind_text(insert, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        const std::string b = in.bytes(in.byte() % 40);
        sqlite3_bind_blob(insert, 3, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
      }
      default:
        sqlite3_bind_null(insert, 3);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  long rows = 0;
  sqlite3_stmt* count = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &count, nullptr) == SQLITE_OK &&
      sqlite3_step(count) == SQLITE_ROW) {
    rows = sqlite3_column_int64(count, 0);
  }
  sqlite3_finalize(count);
  sqlite3_close(db);
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform;
  static log_sink log;
  log.set_echo_to_stderr(false);
  for (const auto& e : fs::directory_iterator(folder())) fs::remove(e.path());
  const fs::path file = folder() / "store.db";

  input in(data, size);
  long rows = -1;
  if (in.byte() % 8 == 0) {
    std::ofstream(file, std::ios::binary) << in.bytes(size);  // bytes that may be no database
  } else {
    rows = write_rows(file, in);
  }

  store_values loaded;
  {
    auto store = key_value_store::open(file, log);
    if (store->state() != store_state::saving) std::abort();  // the folder is writable
    loaded = store->snapshot();
    for (const auto& [key, value] : loaded) {
      (void)store->read_int(key, 0);
      (void)store->read_text(key, "");
      // Writing back what was read is a change of nothing.
      if (const auto* i = std::get_if<std::int32_t>(&value)) store->write_int(key, *i);
      if (const auto* t = std::get_if<std::string>(&value)) store->write_text(key, *t);
    }
    store->write_int("KEY_POINT", 1);
    store->save();
    if (store->state() != store_state::saving) std::abort();
    loaded["KEY_POINT"] = 1;
  }
  log.take_recent();
  auto store = key_value_store::open(file, log);
  if (store->moved_aside() || store->snapshot() != loaded) std::abort();
  log.take_recent();
  (void)rows;
  return 0;
}
