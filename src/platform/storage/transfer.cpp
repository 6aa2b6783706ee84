// Progress files and codes: writing them in one deterministic order, and refusing any that is
// damaged, cut short, foreign or newer before a single key is used.
#include "platform/storage/transfer.h"

#include <charconv>
#include <cstdio>

#include "platform/core/base64url.h"
#include "platform/core/checksum.h"
#include "platform/core/zlib_stream.h"

namespace platform {
namespace {

// Turns a store's values into lines of text and back, and wraps the same bytes as a shorter code.
// Writing builds a header, one line per key and a checksum over everything before it. Reading
// checks in a fixed order: size, format word, version, checksum, then header and entries; the
// first failure ends it with a refusal and a detail text. The code route undoes base64url and
// zlib, then hands the bytes to the file reader. Reading changes no store: replace_store is the
// separate step that does.
constexpr std::string_view magic = "ogsave";
// Ends in its space, so the digits start right after it; `magic` has none because word_after
// checks for the space itself.
constexpr std::string_view check_word = "crc32c ";

// '%' counts as not plain because unescaped takes it as the start of an escape. The unsigned
// parameter makes bytes from 0x80 up fail the upper bound instead of turning negative.
bool plain(unsigned char c) { return c > 0x20 && c < 0x7f && c != '"' && c != '%'; }

// Spaces stay as they are inside a quoted text; a key has none, so its words split plainly.
std::string escaped(std::string_view text, bool keep_spaces = false) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (plain(c) || (keep_spaces && c == ' ')) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // High half first: byte 0xE3 becomes "%E3".
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes escaped, taking hex digits of either case. A bare quote or an incomplete or non-hex
// escape gives nullopt, never a partial text.
std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      if (text[i] == '"') return std::nullopt;
      out.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
    // passes.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hex_digit(text[i + 1]), lo = hex_digit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

// True only when the number uses up the whole text and fits T, so "12x", "+5" and " 5" all fail.
template <typename T>
bool parse_whole(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string hex8(std::uint32_t v) {
  // Eight digits and the closing null; small values are padded, so 0x1f gives "0000001f".
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

progress_error refuse(progress_refusal r, std::string detail) { return {r, std::move(detail)}; }

// Splits off the next line; false at the end of the text.
bool next_line(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const std::size_t nl = rest.find('\n');
  line = rest.substr(0, nl);
  rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
  return true;
}

// Empty means either that the word does not match or that nothing follows it; callers treat both
// as a bad line. "keys 12" with "keys" gives "12".
std::string_view word_after(std::string_view line, std::string_view word) {
  if (line.size() <= word.size() || line.substr(0, word.size()) != word ||
      line[word.size()] != ' ')
    return {};
  return line.substr(word.size() + 1);
}

}  // namespace

std::string write_progress_file(const store_values& values, std::string_view game,
                                utc_time made) {
  std::string out;
  out += std::string(magic) + " " + std::to_string(progress_format_version) + "\n";
  out += "game " + std::string(game) + "\n";
  out += "made " + to_iso8601(made) + "\n";
  out += "keys " + std::to_string(values.size()) + "\n";
  for (const auto& [key, value] : values) {  // a std::map: sorted by key, so always one order
    if (const auto* i = std::get_if<std::int32_t>(&value))
      out += "int " + escaped(key) + " " + std::to_string(*i) + "\n";
    else
      out += "text " + escaped(key) + " \"" + escaped(std::get<std::string>(value), true) + "\"\n";
  }
  // The right side is built before anything is appended, so the checksum covers every earlier line
  // but not its own.
  out += std::string(check_word) + hex8(crc32c(out)) + "\n";
  return out;
}

std::variant<progress_contents, progress_error> read_progress_file(std::string_view bytes,
                                                                   std::string_view game) {
  if (bytes.size() > progress_file_limit)
    return refuse(progress_refusal::too_large,
                  std::to_string(bytes.size()) + " bytes, more than a progress file holds");
  std::string_view rest = bytes, line;
  if (!next_line(rest, line) || word_after(line, magic).empty())
    return refuse(progress_refusal::foreign, "not a progress file of this game");
  int version = 0;
  if (!parse_whole(word_after(line, magic), version) || version < 1)
    return refuse(progress_refusal::damaged, "the format version cannot be read");
  // Tested before the checksum and the other lines, so a later format is reported as newer even if
  // the rest of its layout has changed.
  if (version > progress_format_version)
    return refuse(progress_refusal::newer, "format version " + std::to_string(version) +
                                               " comes from a newer version of the game");

  // The checksum line is the last; anything that does not end in it was cut short.
  const std::size_t at = bytes.rfind(check_word);
  // The word must also start a line, since a quoted text keeps its spaces and may contain "crc32c
  // " itself.
  if (at == std::string_view::npos || bytes.back() != '\n' ||
      (at != 0 && bytes[at - 1] != '\n'))
    return refuse(progress_refusal::cut_short, "the file ends before its checksum");
  // Takes what lies between the word and the final newline: with at = 100 and 116 bytes, 116 - 1 -
  // 100 - 7 = 8 digits. Bytes added after the checksum line make this longer than 8 and are
  // refused.
  const std::string_view stated = bytes.substr(at + check_word.size(),
                                               bytes.size() - 1 - at - check_word.size());
  if (stated.size() != 8 || hex8(crc32c(bytes.substr(0, at))) != stated)
    return refuse(progress_refusal::damaged, "the checksum does not match the contents");

  progress_contents c;
  // Stops before the checksum line, so the entry loop never meets it.
  rest = bytes.substr(0, at);
  next_line(rest, line);  // the format line, read above
  if (!next_line(rest, line) || (c.game = std::string(word_after(line, "game"))).empty())
    return refuse(progress_refusal::damaged, "the game line is missing");
  if (c.game != game)
    return refuse(progress_refusal::foreign, "a progress file of \"" + escaped(c.game) +
                                                 "\", not of this game");
  std::optional<utc_time> made;
  if (!next_line(rest, line) || !(made = parse_iso8601(word_after(line, "made"))))
    return refuse(progress_refusal::damaged, "the time it was made cannot be read");
  c.made = *made;
  std::size_t count = 0;
  if (!next_line(rest, line) || !parse_whole(word_after(line, "keys"), count))
    return refuse(progress_refusal::damaged, "the number of keys cannot be read");
  std::size_t number = 4;
  while (next_line(rest, line)) {
    ++number;
    const auto bad = [&](std::string what) {
      return refuse(progress_refusal::damaged, "line " + std::to_string(number) + ": " + what);
    };
    std::string_view body;
    bool integer = false;
    if (!(body = word_after(line, "int")).empty()) integer = true;
    else if ((body = word_after(line, "text")).empty()) return bad("neither an int nor a text");
    // An escaped key has no space, so the first one ends it and later ones belong to the value:
    // `note "a b"` splits into `note` and `"a b"`.
    const std::size_t space = body.find(' ');
    if (space == std::string_view::npos) return bad("a key without a value");
    const std::optional<std::string> key = unescaped(body.substr(0, space));
    if (!key || key->empty()) return bad("the key cannot be read");
    const std::string_view value = body.substr(space + 1);
    // Compared after unescaping, so "A" and "%41" are the same key. Without this check emplace
    // would silently keep the first value.
    if (c.values.count(*key)) return bad("\"" + escaped(*key) + "\" comes twice");
    if (integer) {
      std::int32_t v = 0;
      // Out-of-range numbers fail here too: 2147483648 is one too many for int32_t.
      if (!parse_whole(value, v)) return bad("\"" + escaped(*key) + "\" is not a 32-bit integer");
      c.values.emplace(*key, v);
    } else {
      std::optional<std::string> text;
      // The size test comes first because a lone quote would pass as both front and back; `""` is
      // a valid empty text.
      if (value.size() < 2 || value.front() != '"' || value.back() != '"' ||
          !(text = unescaped(value.substr(1, value.size() - 2))))
        return bad("the text of \"" + escaped(*key) + "\" cannot be read");
      c.values.emplace(*key, std::move(*text));
    }
  }
  // Repeated keys were refused above, so the map's size equals the number of entry lines.
  if (c.values.size() != count)
    return refuse(progress_refusal::damaged, "it says " + std::to_string(count) + " keys but holds " +
                                                 std::to_string(c.values.size()));
  return c;
}

std::string progress_code(std::string_view file_bytes) {
  return base64url_encode(zlib_compress(file_bytes));
}

std::variant<progress_contents, progress_error> read_progress_code(std::string_view code,
                                                                   std::string_view game) {
  // A code four thirds of the compressed size; the file inside it is held to the file's limit.
  if (code.size() > progress_file_limit)
    return refuse(progress_refusal::too_large, "the code is longer than any progress code");
  const std::optional<std::string> packed = base64url_decode(code);
  if (!packed) return refuse(progress_refusal::damaged, "the code has characters no code has");
  // The limit applies to the unpacked size, which the length of the code does not bound.
  const std::optional<std::string> bytes = zlib_decompress(*packed, progress_file_limit);
  if (!bytes) return refuse(progress_refusal::damaged, "the code is damaged or incomplete");
  return read_progress_file(*bytes, game);
}

bool replace_store(key_value_store& store, const store_values& values) {
  {
    // Lives in its own block so that the batch has ended before state() is read below.
    key_value_store::batch one_commit(store);
    store.delete_all();
    for (const auto& [key, value] : values) {
      if (const auto* i = std::get_if<std::int32_t>(&value)) store.write_int(key, *i);
      else store.write_text(key, std::get<std::string>(value));
    }
    store.save();
  }
  // A store that lives in memory only counts as success as well.
  return store.state() == store_state::saving || store.state() == store_state::memory_only;
}

}  // namespace platform
