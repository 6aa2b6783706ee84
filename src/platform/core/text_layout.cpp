// Greedy line breaking over break opportunities: spaces in English, phrase edges in Japanese, with
// the kinsoku rules keeping punctuation and small kana where a reader expects them. Each piece
// between two opportunities is measured once, so the work grows with the text, not its square.
#include "platform/core/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr char32_t zero_width_space = 0x200b;

struct code_point {
  char32_t c;
  std::size_t begin, end;    // byte range in the text without its break hints
  bool hint_before = false;  // a zero-width space stood just before it
};

// Decodes UTF-8 into `clean` (the text without its break hints) and its code points; a malformed
// byte stands for itself (U+FFFD), so no text is lost or loops.
std::vector<code_point> decode(std::string_view s, std::string& clean) {
  std::vector<code_point> out;
  clean.clear();
  clean.reserve(s.size());
  bool hint = false;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
    bool ok = n != 0 && i + n <= s.size();
    for (int k = 1; ok && k < n; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb >> 6) != 2) ok = false;
      c = (c << 6) | (cb & 0x3f);
    }
    if (!ok) c = 0xfffd, n = 1;
    if (c == zero_width_space) {
      hint = true;
    } else {
      const std::size_t at = clean.size();
      clean.append(s.substr(i, static_cast<std::size_t>(n)));
      out.push_back({c, at, clean.size(), hint});
      hint = false;
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

bool is_space(char32_t c) {
  return c == ' ' || c == '\t';
}

constexpr std::u32string_view closing =
    U"、。，．・：；？！‼⁇⁈⁉ー―‐゠–〜～)]}）」』】〕〉》］｝〙〗〟’”｠»…‥"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻ヽヾゝゞ"
    U",.:;!?%";
constexpr std::u32string_view opening = U"（「『【〔〈《［｛〘〖〝‘“｟«([{";
// Marks after which a Japanese phrase has ended.
constexpr std::u32string_view phrase_ends = U"、。，．？！‼⁇⁈⁉）」』】〕〉》］｝〙〗〟’”｠…‥";

enum class script { latin, hiragana, katakana, kanji, other_cjk };

script script_of(char32_t c) {
  if (c >= 0x3041 && c <= 0x309f) return script::hiragana;
  if ((c >= 0x30a0 && c <= 0x30ff) || (c >= 0x31f0 && c <= 0x31ff) || (c >= 0xff66 && c <= 0xff9f))
    return script::katakana;
  if ((c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) ||
      (c >= 0xf900 && c <= 0xfaff) || (c >= 0x20000 && c <= 0x3ffff) || c == U'々' || c == U'〆' ||
      c == U'〇')
    return script::kanji;
  return breaks_between_characters(c) ? script::other_cjk : script::latin;
}

bool ends_phrase(char32_t c) {
  return phrase_ends.find(c) != std::u32string_view::npos;
}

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
  if (no_line_start(after) || no_line_end(before)) return false;
  if (ends_phrase(before) || no_line_end(after)) return true;
  const script a = script_of(before), b = script_of(after);
  // A run of one script is one word (a katakana name, a kanji compound), and kana after a
  // kanji, a katakana word or a Latin word is its inflection or its particle.
  if (a == b || b == script::hiragana) return false;
  return true;
}

namespace {
bool may_break_at_hint(char32_t before, char32_t after) {
  return !no_line_start(after) && !no_line_end(before);
}
}  // namespace

std::vector<std::string> break_lines(std::string_view text, double max_width,
                                     const text_measure& width_of) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string clean;
  const std::vector<code_point> cps = decode(text, clean);
  if (cps.empty()) return lines;

  auto bytes = [&](std::size_t from, std::size_t to) {  // cps[from, to) as text
    if (from >= to) return std::string_view{};
    return std::string_view(clean).substr(cps[from].begin, cps[to - 1].end - cps[from].begin);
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

  std::vector<std::size_t> breaks;  // where a line may start, ascending; the last is the end
  std::vector<double> full, tight;  // each piece's width before a break, with and without
                                    // its trailing spaces
  std::vector<std::pair<std::size_t, std::size_t>> para_lines;
  std::size_t para_begin = 0;  // index into cps
  while (para_begin <= cps.size()) {
    std::size_t para_end = para_begin;
    bool hinted = false;
    while (para_end < cps.size() && cps[para_end].c != '\n') {
      hinted = hinted || (para_end > para_begin && cps[para_end].hint_before);
      ++para_end;
    }
    std::size_t stop = para_end;  // a "\r" before "\n" is part of the break
    if (stop > para_begin && cps[stop - 1].c == '\r') --stop;

    // Break opportunities in (para_begin, stop). Where the writer has marked breaks in a
    // paragraph, Japanese breaks only at those marks and after punctuation.
    breaks.clear();
    for (std::size_t i = para_begin + 1; i < stop; ++i) {
      const char32_t a = cps[i - 1].c, b = cps[i].c;
      if (is_space(b)) continue;  // spaces stay with the line before the break
      bool may = is_space(a);
      if (!may && cps[i].hint_before) may = may_break_at_hint(a, b);
      if (!may && may_break_between(a, b)) may = !hinted || ends_phrase(a) || no_line_end(b);
      if (may) breaks.push_back(i);
    }
    breaks.push_back(stop);
    full.clear();
    tight.clear();
    for (std::size_t k = 0, from = para_begin; k < breaks.size(); from = breaks[k++]) {
      full.push_back(width_of(bytes(from, breaks[k])));
      tight.push_back(width_of(trimmed(from, breaks[k])));
    }

    para_lines.clear();
    std::size_t line_begin = para_begin;
    std::size_t k = 0;   // the first break after line_begin
    double cut_off = 0;  // how much of piece k the cuts before this line took
    while (line_begin < stop) {
      while (breaks[k] <= line_begin) ++k, cut_off = 0;
      // The pieces' widths added up pick the line's end; the line itself is then measured, since
      // a face's kerning and shaping make a line a little wider or narrower than its pieces.
      const bool partial = k > 0 ? breaks[k - 1] != line_begin : line_begin != para_begin;
      double sum = 0;
      std::size_t end_k = k;
      bool any = false;
      for (std::size_t j = k; j < breaks.size(); ++j) {
        const double cut = j == k && partial ? cut_off : 0;
        if (sum + tight[j] - cut > max_width) break;
        end_k = j;
        any = true;
        sum += full[j] - cut;
      }
      if (any) {
        while (end_k + 1 < breaks.size() && fits(line_begin, breaks[end_k + 1])) ++end_k;
        while (!fits(line_begin, breaks[end_k]) && end_k > k) --end_k;
        if (fits(line_begin, breaks[end_k])) {
          para_lines.emplace_back(line_begin, breaks[end_k]);
          line_begin = breaks[end_k];
          continue;
        }
      }
      // One unbreakable piece wider than the box: cut it between characters as a last resort,
      // keeping at least one character on each line and kinsoku where it can.
      const std::size_t piece_end = breaks[k];
      std::size_t cut = line_begin + 1;
      double run = width_of(bytes(line_begin, cut));
      while (cut < piece_end) {
        const double next = width_of(bytes(cut, cut + 1));
        if (run + next > max_width) break;
        run += next;
        ++cut;
      }
      while (cut < piece_end && fits(line_begin, cut + 1)) ++cut;
      while (cut > line_begin + 1 && !fits(line_begin, cut)) --cut;
      for (std::size_t back = cut; back > line_begin + 1; --back)
        if (back == piece_end || (!no_line_start(cps[back].c) && !no_line_end(cps[back - 1].c))) {
          cut = back;
          break;
        }
      para_lines.emplace_back(line_begin, cut);
      cut_off += width_of(bytes(line_begin, cut));
      line_begin = cut;
    }

    // A paragraph does not end on a line of one character and its punctuation ("う。"): the
    // previous line gives up its last piece when the last line then still fits.
    if (para_lines.size() >= 2) {
      auto& last = para_lines.back();
      auto& before = para_lines[para_lines.size() - 2];
      int letters = 0;
      for (std::size_t i = last.first; i < last.second; ++i)
        if (!is_space(cps[i].c) && !no_line_start(cps[i].c)) ++letters;
      if (letters <= 1) {
        auto it = std::lower_bound(breaks.begin(), breaks.end(), before.second);
        if (it != breaks.begin() && *std::prev(it) > before.first) {
          const std::size_t b = *std::prev(it);
          if (fits(b, last.second)) {
            before.second = b;
            last.first = b;
          }
        }
      }
    }
    for (const auto& [from, to] : para_lines) lines.emplace_back(trimmed(from, to));
    if (para_lines.empty()) lines.emplace_back();
    if (para_end >= cps.size()) break;
    para_begin = para_end + 1;
  }
  return lines;
}

}  // namespace platform
