// A store's keys as a progress file or a pasteable code, read back with every check a carried
// file needs: its version, whose it is, its checksum, and that it is whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/datetime.h"
#include "platform/storage/store.h"

namespace platform {

// The file's layout, one item a line, '\n' ending each:
//   ogsave 1                   the format and its version
//   game <identifier>
//   made <YYYY-MM-DDTHH:MM:SSZ>
//   keys <count>
//   int <key> <decimal>        | text <key> "<value, with %XX for '"', '%', controls, non-ASCII>"
//   ...                        (every key, sorted by key)
//   crc32c <8 lower-case hex digits of every byte before this line>
inline constexpr int progress_format_version = 1;
// A full clearing is a few kilobytes; anything far beyond that is not a progress file.
inline constexpr std::size_t progress_file_limit = 256 * 1024;

struct progress_contents {
  std::string game;
  utc_time made;
  store_values values;
};

enum class progress_refusal {
  too_large,   // more bytes than any progress file holds
  foreign,     // not a progress file, or another game's
  newer,       // written by a newer version of the format
  cut_short,   // ends before its checksum line
  damaged,     // the checksum does not match, or a line cannot be read
};

struct progress_error {
  progress_refusal refusal;
  std::string detail;  // English, for the log and the command line
};

std::string write_progress_file(const store_values& values, std::string_view game, utc_time made);
std::variant<progress_contents, progress_error> read_progress_file(std::string_view bytes,
                                                                   std::string_view game);

// The same bytes, compressed and written in base64url: short enough to paste.
std::string progress_code(std::string_view file_bytes);
std::variant<progress_contents, progress_error> read_progress_code(std::string_view code,
                                                                   std::string_view game);

// Replaces every key of the store with `values` in one commit: a process killed during it leaves
// the old keys or the new, never a mixture. False when the commit did not reach the disk.
bool replace_store(key_value_store& store, const store_values& values);

}  // namespace platform
