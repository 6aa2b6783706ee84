// Greedy line breaking over break opportunities: spaces in English, between characters in
// Japanese, with the kinsoku rules keeping punctuation and small kana where a reader expects them.
#include "platform/core/text_layout.h"

#include <cstdint>

namespace platform {
namespace {

struct code_point {
  char32_t c;
  std::size_t begin, end;  // byte range in the text
};

// Decodes UTF-8; a malformed byte stands for itself (U+FFFD), so no text is lost or loops.
std::vector<code_point> decode(std::string_view s) {
  std::vector<code_point> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
    if (n == 0 || i + n > s.size()) {
      out.push_back({0xfffd, i, i + 1});
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb >> 6) != 2) ok = false;
      c = (c << 6) | (cb & 0x3f);
    }
    if (!ok) {
      out.push_back({0xfffd, i, i + 1});
      ++i;
      continue;
    }
    out.push_back({c, i, i + n});
    i += n;
  }
  return out;
}

bool is_space(char32_t c) {
  return c == ' ' || c == '\t';
}

constexpr std::u32string_view closing =
    U"、。，．・：；？！‼⁇⁈⁉ー―‐゠–〜～)]}）」』】〕〉》］｝〙〗〟’”｠»"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻ヽヾゝゞ"
    U",.:;!?%";
constexpr std::u32string_view opening = U"（「『【〔〈《［｛〘〖〝‘“｟«([{";

}  // namespace

bool no_line_start(char32_t c) {
  return closing.find(c) != std::u32string_view::npos;
}

bool no_line_end(char32_t c) {
  return opening.find(c) != std::u32string_view::npos;
}

bool breaks_between_characters(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) ||  // radicals, CJK symbols, kana, ideographs
         (c >= 0xf900 && c <= 0xfaff) ||  // compatibility ideographs
         (c >= 0xff00 && c <= 0xffef) ||  // full-width and half-width forms
         (c >= 0x20000 && c <= 0x3ffff);  // rarer ideographs
}

bool may_break_between(char32_t before, char32_t after) {
  if (!breaks_between_characters(before) && !breaks_between_characters(after)) return false;
  return !no_line_start(after) && !no_line_end(before);
}

std::vector<std::string> break_lines(std::string_view text, double max_width,
                                     const text_measure& width_of) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  const std::vector<code_point> cps = decode(text);

  std::size_t para_begin = 0;  // index into cps
  while (para_begin <= cps.size()) {
    std::size_t para_end = para_begin;
    while (para_end < cps.size() && cps[para_end].c != '\n') ++para_end;
    std::size_t stop = para_end;  // a "\r" before "\n" is part of the break
    if (stop > para_begin && cps[stop - 1].c == '\r') --stop;

    auto bytes = [&](std::size_t from, std::size_t to) {  // cps[from, to) as text
      if (from >= to) return std::string_view{};
      return text.substr(cps[from].begin, cps[to - 1].end - cps[from].begin);
    };
    // [from, to) without the spaces at either end.
    auto trimmed = [&](std::size_t from, std::size_t to) {
      while (from < to && is_space(cps[from].c)) ++from;
      while (to > from && is_space(cps[to - 1].c)) --to;
      return bytes(from, to);
    };
    auto fits = [&](std::size_t from, std::size_t to) {
      return width_of(trimmed(from, to)) <= max_width;
    };

    // Break opportunities: indices i where a line may start, in (para_begin, stop).
    std::vector<std::size_t> breaks;
    for (std::size_t i = para_begin + 1; i < stop; ++i) {
      const char32_t a = cps[i - 1].c, b = cps[i].c;
      if (is_space(b)) continue;  // spaces stay with the line before the break
      if (is_space(a) || may_break_between(a, b)) breaks.push_back(i);
    }
    breaks.push_back(stop);

    std::size_t line_begin = para_begin;
    std::size_t last_fit = para_begin;  // the furthest break the current line reaches
    for (std::size_t k = 0; k < breaks.size(); ++k) {
      const std::size_t end = breaks[k];
      if (fits(line_begin, end)) {
        last_fit = end;
        continue;
      }
      if (last_fit > line_begin) {
        lines.emplace_back(trimmed(line_begin, last_fit));
        line_begin = last_fit;
        --k;  // the same break again, on the new line
        continue;
      }
      // One unbreakable piece wider than the box: cut it between characters, keeping at least
      // one character on each line.
      std::size_t cut = line_begin + 1;
      while (cut < end && fits(line_begin, cut + 1)) ++cut;
      lines.emplace_back(trimmed(line_begin, cut));
      line_begin = last_fit = cut;
      --k;
    }
    if (line_begin < stop || stop == para_begin) lines.emplace_back(trimmed(line_begin, stop));
    if (para_end >= cps.size()) break;
    para_begin = para_end + 1;
  }
  return lines;
}

}  // namespace platform
