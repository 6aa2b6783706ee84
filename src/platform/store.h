// The persistent key-value store: 32-bit integers and texts, held in memory until save, saved to
// SQLite in one transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class log_sink;

using store_value = std::variant<std::int32_t, std::string>;

class key_value_store {
 public:
  // Opens (or creates) the store file. A file that is damaged or not a database is renamed aside
  // (never deleted), the fault is logged, and the store starts empty. Never throws for a bad file.
  // `fsync_every_commit` trades save time for the last saves surviving a power cut (SQLite's
  // synchronous=FULL; the default NORMAL loses nothing when only the process dies).
  static std::unique_ptr<key_value_store> open(const std::filesystem::path& file, log_sink& log,
                                               bool fsync_every_commit = false);
  // A store that lives in memory only (tests).
  static std::unique_ptr<key_value_store> in_memory(log_sink& log);

  ~key_value_store();
  key_value_store(const key_value_store&) = delete;
  key_value_store& operator=(const key_value_store&) = delete;

  std::int32_t read_int(std::string_view key, std::int32_t fallback) const;
  std::string read_text(std::string_view key, std::string_view fallback) const;
  void write_int(std::string_view key, std::int32_t value);
  void write_text(std::string_view key, std::string_view value);
  // Commits every write since the last save in one transaction.
  void save();
  // Removes every key (takes effect in storage at the next save).
  void delete_all();

  // Folds the write-ahead log into the database. Called when the app goes to the background; never
  // inside save, so no save pays for it.
  void checkpoint();

  // Every key as the store would read it now (pending writes included), sorted by key.
  std::map<std::string, store_value, std::less<>> snapshot() const;

  // The file a damaged store was moved to during open, if that happened.
  const std::optional<std::filesystem::path>& moved_aside() const { return moved_aside_; }

 private:
  struct impl;
  explicit key_value_store(std::unique_ptr<impl> p);
  std::unique_ptr<impl> impl_;
  std::optional<std::filesystem::path> moved_aside_;
};

}  // namespace platform
