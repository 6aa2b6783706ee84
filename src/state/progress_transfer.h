// Carrying progress between devices: what an export holds, what a load may take from a file or a
// code (every key checked as a start checks it), and the load itself with its undo.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/storage/store.h"
#include "platform/storage/transfer.h"

namespace platform {
class log_sink;
}

namespace game::transfer {

inline constexpr std::string_view game_identifier = "otterglade";
// Where the desktop game looks for a file to load, and where it keeps what a load replaced.
inline constexpr std::string_view import_file_name = "transfer.ogsave";
inline constexpr std::string_view undo_file_name = "undo.ogsave";

// Why a file or code is not loaded: the file format's refusals, and a key of the wrong type.
enum class refusal { too_large, foreign, newer, cut_short, damaged, wrong_type };

struct refused {
  refusal why;
  std::string detail;  // English, naming what was wrong
};

// What a load would bring, checked and ready, and the figures its preview shows.
struct checked_progress {
  platform::store_values values;
  platform::utc_time made;
  std::int32_t points = 0;
  int friends_met = 0;  // otters, foods and animals with at least one play
  int letters_read = 0;
  std::array<std::int32_t, 3> levels{};
  std::vector<std::string> notes;  // each key left out or clamped, by name
};

std::string export_file(const platform::key_value_store& store, platform::utc_time now);
std::string export_code(const platform::key_value_store& store, platform::utc_time now);

// A file that may be progress, read to just past the largest a progress file can be (so an
// oversized one is still told as such); nothing when it cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& p);

std::variant<checked_progress, refused> check_file(std::string_view bytes);
std::variant<checked_progress, refused> check_code(std::string_view code);

// The language and sound switches belong to the device: they are kept unless the player asks to
// bring them too.
bool is_device_setting(std::string_view key);

// Replaces the progress with `incoming` in one commit, after keeping the replaced progress in
// `undo_file` (written whole, then renamed into place). Logs each note by name. False, with the
// store untouched, when the undo file cannot be written or the commit fails.
bool load(platform::key_value_store& store, const checked_progress& incoming, bool with_settings,
          const std::filesystem::path& undo_file, platform::utc_time now, platform::log_sink& log);

// Brings back what the last load replaced, and forgets it. False when there is nothing to undo.
bool undo(platform::key_value_store& store, const std::filesystem::path& undo_file,
          platform::log_sink& log);

}  // namespace game::transfer
