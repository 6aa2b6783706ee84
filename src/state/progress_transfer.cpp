// The progress a file or a code carries, held to the key catalogue before it replaces anything.
#include "state/progress_transfer.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "state/keys.h"
#include "state/kinds.h"

namespace game::transfer {
namespace {

using platform::store_value;
using platform::store_values;

// Exports the store as a progress file or code, checks an incoming one against the key catalogue,
// and loads it with a single step of undo. A file and a code both end in checked(), whose
// checked_progress is what load expects, so a caller checks first and loads after. load writes the
// current store to the undo file before it replaces anything, and undo sends that file through the
// same check. Each load overwrites the undo file, so only the latest one can be taken back.
struct int_range {
  std::int32_t low, high;
};

// substr cuts its count to the length of s, so a text shorter than the prefix compares unequal and
// does not throw.
bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The range a start accepts for each integer key; nothing for a key with a set of values of its
// own (the drain time).
std::optional<int_range> range_of(std::string_view key) {
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  struct row {
    std::string_view key;
    int_range range;
  };
  static constexpr row exact[] = {
      {keys::KEY_OBJCURRNT, {0, 20}},   {keys::KEY_ITEMCURRNT, {0, 1}},
      {keys::KEY_FISHCURRNT, {0, 2}},   {keys::KEY_ANIMALCURRNT, {0, 1}},
      {keys::KEY_POINT, {0, most}},     {keys::LEVEL_SET0, {0, 4}},
      {keys::LEVEL_SET1, {0, 4}},       {keys::LEVEL_SET2, {0, 4}},
      {keys::HELP, {0, 1}},             {keys::KEY_LANGUAGE, {0, 1}},
      {keys::KEY_LANGUAGE_SET, {0, 1}}, {keys::KEY_BGMFLAG, {0, 1}},
      {keys::KEY_SEFLAG, {0, 1}},       {keys::POP_SEFLAG, {0, 1}},
      {keys::KEY_BATTERYFLAG, {0, 1}},
  };
  for (const row& r : exact)
    if (key == r.key) return r.range;
  if (key.find("NEWFLAG") != std::string_view::npos) return int_range{0, 2};
  if (starts_with(key, "UnlockAnimal")) return int_range{0, 1};
  // The underscore at the end picks out the per-kind counts such as "KEY_Item_CURRNT_fishA";
  // "KEY_ITEMCURRNT" lacks it and has its own range in the table above.
  if (key.find("CURRNT_") != std::string_view::npos) return int_range{0, most};
  // Of the catalogue's integer keys only KEY_COUNTTIME and BARICONTYPE would get here, and
  // checked() handles both before it asks for a range.
  return std::nullopt;
}

constexpr std::int32_t drain_times[] = {900, 1800, 3600, 10800, 28800};

// The pointer leads into the static catalogue and so outlives the call; null means the key is
// unknown.
const keys::key_entry* entry_of(std::string_view key) {
  for (const keys::key_entry& e : keys::catalogue())
    if (e.key == key) return &e;
  return nullptr;
}

std::string shown(std::int32_t v) { return std::to_string(v); }

refusal refusal_of(platform::progress_refusal r) {
  switch (r) {
    case platform::progress_refusal::too_large: return refusal::too_large;
    case platform::progress_refusal::foreign: return refusal::foreign;
    case platform::progress_refusal::newer: return refusal::newer;
    case platform::progress_refusal::cut_short: return refusal::cut_short;
    case platform::progress_refusal::damaged: break;
  }
  // Reached for damaged and for a value outside the enumeration, so each path returns something.
  return refusal::damaged;
}

// Every key as a start would take it: unknown keys left out, a wrong type refused, an integer out
// of range clamped, an unreadable time read as none. Each change is noted by name.
std::variant<checked_progress, refused> checked(platform::progress_contents c) {
  checked_progress out;
  out.made = c.made;
  for (auto& [key, value] : c.values) {
    const keys::key_entry* e = entry_of(key);
    if (!e) {
      out.notes.push_back("transfer: \"" + key + "\" is no key of this game; left out");
      continue;
    }
    const bool integer = std::holds_alternative<std::int32_t>(value);
    // A wrong type refuses the whole progress at once, while the bad values handled below cost or
    // change only their own key.
    if (integer != (e->type == keys::key_type::integer))
      return refused{refusal::wrong_type, "\"" + key + "\" holds " +
                                              (integer ? "an integer" : "a text") + ", not " +
                                              (integer ? "a text" : "an integer")};
    if (integer) {
      std::int32_t& v = std::get<std::int32_t>(value);
      if (key == keys::KEY_COUNTTIME) {
        // Dropped and not clamped, because the accepted times are separate values and not a range:
        // 2000 lies between 1800 and 3600 but is neither.
        if (std::find(std::begin(drain_times), std::end(drain_times), v) == std::end(drain_times)) {
          out.notes.push_back("transfer: \"" + key + "\" " + shown(v) +
                              " is no drain time; left out");
          continue;
        }
      } else if (key == keys::BARICONTYPE) {
        // 0 to 4 and the default 99 pass; a 5 is dropped, and the key then reads as absent.
        if (v != keys::BARICONTYPE_default && (v < 0 || v > 4)) {
          out.notes.push_back("transfer: \"" + key + "\" " + shown(v) +
                              " is no feed option; left out");
          continue;
        }
      } else if (const auto r = range_of(key)) {
        // A LEVEL_SET0 of 7 becomes 4 and a KEY_POINT of -5 becomes 0, each with a note; a value
        // already in range passes without one.
        const std::int32_t kept = std::clamp(v, r->low, r->high);
        if (kept != v) {
          out.notes.push_back("transfer: \"" + key + "\" " + shown(v) + " clamped to " +
                              shown(kept));
          v = kept;
        }
      }
    } else {
      std::string& t = std::get<std::string>(value);
      // An empty text is a valid "no time yet". One that cannot be decoded is emptied, but its key
      // stays in the result.
      if (!t.empty() && platform::decode_timestamp(t).kind != platform::timestamp_text::valid) {
        out.notes.push_back("transfer: \"" + key + "\" is not a time; read as none");
        t.clear();
      }
    }
    out.values.emplace(key, std::move(value));
  }
  // Reads the values already repaired, so the preview figures match what a load would bring; a key
  // that is absent or not an integer counts as 0.
  const auto int_of = [&](const std::string& key) {
    const auto it = out.values.find(key);
    const auto* v = it == out.values.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return v ? *v : 0;
  };
  out.points = int_of(std::string(keys::KEY_POINT));
  for (int i = 0; i < kinds_per_family; ++i) {
    // Each comparison adds 0 or 1, so a kind played many times still counts once and the sum over
    // the three families is at most 48.
    out.friends_met += (int_of(keys::KEY_OBJ_CURRNT(i)) > 0) + (int_of(keys::KEY_Item_CURRNT(i)) > 0) +
                       (int_of(keys::KEY_Animal_CURRNT(i)) > 0);
    out.letters_read += int_of(keys::KEY_Tips_CURRNT(i)) > 0;
  }
  for (int n = 0; n < 3; ++n) out.levels[n] = int_of(keys::LEVEL_SET(n));
  return out;
}

std::variant<checked_progress, refused> checked(
    std::variant<platform::progress_contents, platform::progress_error> read) {
  if (auto* e = std::get_if<platform::progress_error>(&read))
    return refused{refusal_of(e->refusal), std::move(e->detail)};
  return checked(std::move(std::get<platform::progress_contents>(read)));
}


// Writes beside the target and renames over it only when all bytes are out, so a failed write
// leaves an earlier file at p as it was.
bool write_whole(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::path part = p;
  // += extends the file name itself, giving "undo.ogsave.part" in the same directory, which keeps
  // the rename within one file system.
  part += ".part";
  {
    // The inner block closes the stream before the rename; Windows does not normally let an open
    // file be renamed.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    // The flush comes before the test so that an error in writing out buffered bytes is noticed
    // too.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(part, p, ec);
  if (!ec) return true;
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
  return false;
}

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buf[4096];
  // The last read is usually short and sets the fail state, yet gcount still tells how many bytes
  // came. A file of 10000 bytes arrives as 4096, 4096 and 1808, and the next read gives 0 and ends
  // the loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > platform::progress_file_limit) break;
  }
  return bytes;
}

std::string export_file(const platform::key_value_store& store, platform::utc_time now) {
  return platform::write_progress_file(store.snapshot(), game_identifier, now);
}

std::string export_code(const platform::key_value_store& store, platform::utc_time now) {
  return platform::progress_code(export_file(store, now));
}

std::variant<checked_progress, refused> check_file(std::string_view bytes) {
  return checked(platform::read_progress_file(bytes, game_identifier));
}

std::variant<checked_progress, refused> check_code(std::string_view code) {
  return checked(platform::read_progress_code(code, game_identifier));
}

bool is_device_setting(std::string_view key) {
  return key == keys::KEY_LANGUAGE || key == keys::KEY_LANGUAGE_SET || key == keys::KEY_BGMFLAG ||
         key == keys::KEY_SEFLAG || key == keys::POP_SEFLAG || key == keys::KEY_BATTERYFLAG;
}

bool load(platform::key_value_store& store, const checked_progress& incoming, bool with_settings,
          const std::filesystem::path& undo_file, platform::utc_time now, platform::log_sink& log) {
  // This one snapshot serves three ends: the undo file, the device settings to keep, and the way
  // back if the replacement fails.
  const store_values before = store.snapshot();
  if (!write_whole(undo_file, platform::write_progress_file(before, game_identifier, now))) {
    log.write("transfer: cannot keep the progress aside in " + undo_file.string() +
              "; nothing loaded");
    return false;
  }
  store_values next = incoming.values;
  if (!with_settings) {
    // erase returns the iterator after the removed entry, so the loop advances by itself only past
    // entries it keeps.
    for (auto it = next.begin(); it != next.end();)
      it = is_device_setting(it->first) ? next.erase(it) : std::next(it);
    // No device setting is left in next by now, so each emplace inserts. A setting this device
    // never stored stays absent and does not come from the incoming progress.
    for (const auto& [key, value] : before)
      if (is_device_setting(key)) next.emplace(key, value);
  }
  for (const std::string& note : incoming.notes) log.write(note);
  if (!platform::replace_store(store, next)) {
    log.write("transfer: the loaded progress could not be saved; the progress before it stays");
    platform::replace_store(store, before);
    return false;
  }
  log.write("transfer: progress made " + platform::to_iso8601(incoming.made) + " loaded, " +
            std::to_string(next.size()) + " keys");
  return true;
}

bool undo(platform::key_value_store& store, const std::filesystem::path& undo_file,
          platform::log_sink& log) {
  const std::optional<std::string> bytes = read_file(undo_file);
  if (!bytes) return false;
  // A file that fails the check stays on disk, and the store is not touched.
  auto result = check_file(*bytes);
  if (auto* r = std::get_if<refused>(&result)) {
    log.write("transfer: the progress kept aside cannot be read (" + r->detail + "); kept as it is");
    return false;
  }
  // The undo file is removed only after this succeeds, so a failed replacement can be tried again.
  if (!platform::replace_store(store, std::get<checked_progress>(result).values)) return false;
  std::error_code ec;
  std::filesystem::remove(undo_file, ec);
  log.write("transfer: the progress before the last load is back");
  return true;
}

}  // namespace game::transfer
