// The language files: "table.index = text" lines, parsed into the text tables with every
// fault named by file, line and entry.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "shell/text_manager.h"

namespace game {
namespace {

// A file with every entry gone would otherwise bury the log in two hundred lines.
constexpr int missing_entries_listed = 20;

bool is_blank(char c) {
  // The carriage return is included so that files with Windows line endings parse the same; the
  // line feed is not needed, as lines are already split at it.
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Checks one character at a time: the lead byte gives the number of following bytes, and the
// assembled code point is then checked for forbidden ranges.
bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte of the sequence must lie inside the text. A lead byte of a two-byte form at
    // the very end gives i + 1 == size and is refused before anything is read past the end.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E3 81 82 gives 3, then 0xC1, then 0x3042.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::optional<int> table_by_name(std::string_view name) {
  for (int t = 0; t < text_table_count; ++t)
    if (text_tables[t].name == name) return t;
  return std::nullopt;
}

// Whole non-negative decimal numbers only: "3", not "+3", "03x" or "".
std::optional<int> parse_index(std::string_view s) {
  // Four digits at most keep the value at 9999 or below, so the sum cannot overflow. Leading zeros
  // are accepted, so "03" and "3" name the same entry.
  if (s.empty() || s.size() > 4) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "\n" is a line break and "\\" a backslash; anything else after a backslash is a fault, reported
// through `bad` (the two characters as written).
std::optional<std::string> unescape(std::string_view s, std::string& bad) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
    } else if (i + 1 < s.size() && s[i + 1] == '\\') {
      out += '\\';
    } else {
      // A lone backslash at the end has no second character, so it is reported by itself.
      bad = i + 1 < s.size() ? std::string(s.substr(i, 2)) : std::string("\\");
      return std::nullopt;
    }
    // Skips the second character of the pair. Without this, a doubled backslash followed by "n"
    // would have its second backslash read as the start of a line break.
    ++i;
  }
  return out;
}

std::string excerpt(std::string_view line) {
  constexpr std::size_t longest = 60;
  std::string s(line.substr(0, longest));
  if (line.size() > longest) s += "...";
  return s;
}

}  // namespace

std::string text_key(text_table t, int index) {
  return std::string(info(t).name) + "." + std::to_string(index);
}

// Works in two passes: the lines fill the tables and note where each entry was given, then entries
// still not given get their key as text. Faults are collected and parsing goes on, so the tables
// come back at full size whatever the file holds.
text_file parse_text_file(std::string_view file_name, std::string_view content) {
  text_file result;
  // 0: not given yet; otherwise the line that gave it (or faulted on it).
  std::array<std::vector<int>, text_table_count> given;
  for (int t = 0; t < text_table_count; ++t) {
    result.tables[t].resize(text_tables[t].entries);
    given[t].assign(text_tables[t].entries, 0);
  }
  const std::string where = "texts: " + std::string(file_name) + ":";
  auto fault = [&](int line, const std::string& what) {
    result.errors.push_back(where + std::to_string(line) + ": " + what);
  };

  // An editor's byte-order mark is not part of the first key.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);

  int line_no = 0;
  // The "<=" lets a last line without a line feed through. A file that ends in one yields an extra
  // empty line, which is skipped, and start then moves past the size and ends the loop.
  for (std::size_t start = 0; start <= content.size();) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    const std::string_view raw = content.substr(start, end - start);
    start = end + 1;
    ++line_no;

    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    // Splits at the first "=", so the text itself may contain more of them.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      fault(line_no, "no \"=\" in \"" + excerpt(line) + "\" (lines read \"table.index = text\")");
      continue;
    }
    const std::string_view key = trim(line.substr(0, eq));
    const std::size_t dot = key.rfind('.');
    const std::optional<int> table =
        dot == std::string_view::npos ? std::nullopt : table_by_name(key.substr(0, dot));
    const std::optional<int> index =
        dot == std::string_view::npos ? std::nullopt : parse_index(key.substr(dot + 1));
    if (!table || !index) {
      fault(line_no, "\"" + excerpt(key) + "\" is not an entry (lines read \"table.index = text\"" +
                         (dot != std::string_view::npos && !table
                              ? "; there is no table \"" + std::string(key.substr(0, dot)) + "\""
                              : std::string()) +
                         ")");
      continue;
    }
    const text_table t = static_cast<text_table>(*table);
    const std::string name = text_key(t, *index);
    // Must come before the lookup in given, which is sized to the table and would be read out of
    // range.
    if (*index >= text_tables[*table].entries) {
      fault(line_no, name + " is beyond its table (entries 0 to " +
                         std::to_string(text_tables[*table].entries - 1) + ")");
      continue;
    }
    int& first = given[*table][*index];
    if (first != 0) {
      fault(line_no, name + " is given again (first on line " + std::to_string(first) + "); line " +
                         std::to_string(first) + " is kept");
      continue;
    }
    // Noted before the text is checked. An entry with a faulty text is therefore not reported a
    // second time as missing, and a later line for it counts as a repeat.
    first = line_no;

    const std::string_view text = trim(line.substr(eq + 1));
    if (!valid_utf8(text)) {
      fault(line_no, name + " is not valid UTF-8; it shows as its key");
      result.tables[*table][*index] = name;
      continue;
    }
    std::string bad;
    std::optional<std::string> unescaped = unescape(text, bad);
    if (!unescaped) {
      fault(line_no, name + " has \"" + bad +
                         "\" (\"\\n\" is a line break, \"\\\\\" a backslash); it shows as its key");
      result.tables[*table][*index] = name;
      continue;
    }
    result.tables[*table][*index] = std::move(*unescaped);
  }

  int missing = 0;
  for (int t = 0; t < text_table_count; ++t) {
    for (int i = 0; i < text_tables[t].entries; ++i) {
      if (given[t][i] != 0) continue;
      const std::string name = text_key(static_cast<text_table>(t), i);
      result.tables[t][i] = name;
      // Counting goes on past the limit for the closing line: with 23 entries missing, 20 are
      // listed and one line says that 3 more are.
      if (++missing <= missing_entries_listed)
        result.errors.push_back("texts: " + std::string(file_name) + ": missing entry " + name +
                                "; it shows as its key");
    }
  }
  if (missing > missing_entries_listed)
    result.errors.push_back("texts: " + std::string(file_name) + ": " +
                            std::to_string(missing - missing_entries_listed) +
                            " more entries missing; each shows as its key");
  return result;
}

// Language 1 reads the English file and any other number the Japanese one. An empty dir means the
// text folder among the game's assets.
text_file load_text_file(int language, const std::filesystem::path& dir) {
  const std::filesystem::path folder = dir.empty() ? platform::asset_dir() / "text" : dir;
  const std::filesystem::path path = folder / (language == 1 ? "en.txt" : "ja.txt");
  if (std::optional<std::string> content = platform::read_text_file(path))
    return parse_text_file(path.string(), *content);

  // An unreadable file still gives full tables, filled with keys, so code that indexes them works
  // as usual and the log holds one line instead of one for each entry.
  text_file result;
  for (int t = 0; t < text_table_count; ++t)
    for (int i = 0; i < text_tables[t].entries; ++i)
      result.tables[t].push_back(text_key(static_cast<text_table>(t), i));
  result.errors.push_back("texts: cannot read " + path.string() +
                          "; every text of that language shows as its key");
  return result;
}

}  // namespace game
