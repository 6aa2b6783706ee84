// Settings files.
#include "platform/storage/settings.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// The result is a view into `s`, valid only as long as the text behind it. '\r' is dropped at the
// end only, which is what lets files with CRLF line ends read the same as those with LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Edits (insert, delete, replace) turning one name into the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the edit-distance table is kept and rewritten for each letter of `a`; row[j] is the
  // distance from the letters of `a` taken so far to the first j letters of `b`. For "ad" and
  // "ads" the row goes 0 1 2 3, then 1 0 1 2, then 2 1 0 1, so the result is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saves the old row[j] before it is overwritten, since the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string shown_setting_value(std::string_view value) {
  constexpr std::size_t most_characters = 200;
  static const char hex[] = "0123456789abcdef";
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    // UTF-8 bytes of the form 10xxxxxx continue a character, so they are not counted and the cut
    // never falls just before one, which would split a character.
    const bool continues_character = (c & 0xC0) == 0x80;
    // The count is compared before it goes up, so the cut comes when the 201st character starts; a
    // value of exactly 200 is shown whole. An escape such as "\x01" counts as one character.
    if (!continues_character && characters++ == most_characters) return shown + "...";
    if (c == '\\') {
      shown += "\\\\";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

settings settings::load(const std::filesystem::path& shipped,
                        const std::filesystem::path& override_file, log_sink& log) {
  settings s;
  bool shipped_read = false;
  if (auto text = read_text_file(shipped)) {
    s.read(shipped, *text, log, nullptr);
    shipped_read = true;
  } else
    log.write("settings: cannot read " + shipped.string() + "; ads and links are off");
  std::error_code ec;
  // A few hundred bytes is a settings file; a gigabyte is something else and would be read whole.
  constexpr std::uintmax_t most_bytes = 1u << 20;
  const std::uintmax_t size =
      override_file.empty() ? 0 : std::filesystem::file_size(override_file, ec);
  // For a missing file file_size reports an error and returns the largest possible number, so `ec`
  // has to be checked before the size means anything.
  if (!ec && size > most_bytes) {
    log.write("settings: " + override_file.string() + " holds " + std::to_string(size) +
              " bytes, more than the " + std::to_string(most_bytes) +
              " a settings file may hold; it is ignored");
    return s;
  }
  ec.clear();
  if (!override_file.empty() && std::filesystem::exists(override_file, ec)) {
    // Without the shipped file nothing says which names exist.
    const auto known = s.values_;
    if (auto text = read_text_file(override_file))
      s.read(override_file, *text, log, shipped_read ? &known : nullptr);
    else
      log.write("settings: cannot read " + override_file.string() + "; it is ignored");
  }
  return s;
}

// With `known` null every name is taken; otherwise only names found in it are. Entries go straight
// into values_ and origins_, so a later read, or a later line of the same file, replaces an
// earlier value.
void settings::read(const std::filesystem::path& file, std::string_view text, log_sink& log,
                    const std::map<std::string, std::string, std::less<>>* known) {
  const std::string name_of_file = file.filename().string();
  // Editors on some systems open every file they save with one.
  if (text.substr(0, byte_order_mark.size()) == byte_order_mark)
    text.remove_prefix(byte_order_mark.size());
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the number matches what an editor
    // shows.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = name_of_file + " line " + format_decimal(number);
    const auto eq = line.find('=');
    const std::string_view name = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
    if (eq == std::string_view::npos || name.empty()) {
      log.write("settings: " + file.string() + " line " + format_decimal(number) +
                ": expected \"name = value\", got \"" + shown_setting_value(line) +
                "\"; line ignored");
      continue;
    }
    if (known && known->find(name) == known->end()) {
      std::string nearest;
      std::size_t best = std::string::npos;
      for (const auto& [candidate, value] : *known) {
        const std::size_t d = edit_distance(name, candidate);
        // Strictly less, so among equally near names the first in the map's sorted order is
        // suggested.
        if (d < best) {
          best = d;
          nearest = candidate;
        }
      }
      log.write("settings: " + file.string() + " line " + format_decimal(number) +
                ": unknown setting \"" + shown_setting_value(name) + "\"" +
                (nearest.empty() ? std::string() : " (the nearest known is \"" + nearest + "\")") +
                "; line ignored");
      continue;
    }
    // "name =" stores an empty string, which get() returns as a value and not as nullopt.
    values_[std::string(name)] = std::string(trim(line.substr(eq + 1)));
    origins_[std::string(name)] = where;
  }
}

std::optional<std::string> settings::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string settings::origin(std::string_view name) const {
  auto it = origins_.find(name);
  return it == origins_.end() ? std::string("no settings file") : it->second;
}

bool is_https_address(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  if (address.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  // Bytes of 0x80 and above pass, so an address with unescaped UTF-8 letters is accepted.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
  const std::string_view rest = address.substr(scheme.size());
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // No user part: "https://good.example@evil.example" must not pass for good.example.
  return !host.empty() && host.find('@') == std::string_view::npos && host.front() != '.' &&
         host.front() != ':';
}

}  // namespace platform
