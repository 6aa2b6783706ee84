// Every text of the main scene (letters, entries, help, windows) as the game's font breaks it, in
// both languages: no line breaks inside a word, and no paragraph ends on a lone character.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/display/render.h"
#include "shell/text_manager.h"
#include "support/scenario.h"

namespace {

using platform::scene_object;
using testing_support::each_label;

std::u32string decoded(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out += c;
    i += n;
  }
  return out;
}

bool katakana(char32_t c) {
  return (c >= 0x30a1 && c <= 0x30ff) || c == U'ー';
}
bool hiragana(char32_t c) {
  return c >= 0x3041 && c <= 0x309f;
}
bool kanji(char32_t c) {
  return (c >= 0x4e00 && c <= 0x9fff) || c == U'々';
}
bool latin_letter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool punctuation(char32_t c) {
  return std::u32string_view(U"、。！？…」』）.,!?:;\"'").find(c) != std::u32string_view::npos;
}

// What is wrong with a break between `a` (ending a line) and `b` (starting the next), or empty.
// `hinted`: the writer marked this place as a break.
std::string bad_break(char32_t a, char32_t b, bool hinted) {
  if (katakana(a) && katakana(b)) return "inside a katakana word";
  if (kanji(a) && hiragana(b)) return "between a kanji and its kana";
  if (kanji(a) && kanji(b) && !hinted) return "inside a kanji compound";
  if (hiragana(a) && hiragana(b) && !hinted) return "inside a run of kana with no break mark";
  if ((katakana(a) || latin_letter(a)) && hiragana(b) && !hinted) return "before a particle";
  if (latin_letter(a) && latin_letter(b) && !hinted) return "inside an English word";
  if (std::u32string_view(U"、。！？」』）ゃゅょっャュョッー").find(b) != std::u32string_view::npos)
    return "before punctuation or a small kana";
  return {};
}

struct finding {
  std::string where, what;
};

// Walks the lines against the text they came from; every break the layout chose is checked.
std::vector<finding> check_lines(const std::string& text, const std::vector<std::string>& lines) {
  std::vector<finding> out;
  const std::u32string src = decoded(text);
  std::size_t at = 0;  // in src
  std::size_t para_lines = 0;
  auto report = [&](const std::string& line, const std::string& what) {
    out.push_back({"\"" + line + "\"", what});
  };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::u32string line = decoded(lines[n]);
    // Skip what a break drops: spaces, the hint, the line break itself.
    bool hard = false, marked = false;  // a space or a hint is the writer's break
    while (at < src.size() &&
           (src[at] == ' ' || src[at] == 0x200b || src[at] == '\n' || src[at] == '\r')) {
      hard = hard || src[at] == '\n';
      marked = marked || src[at] == 0x200b || src[at] == ' ';
      ++at;
    }
    if (n > 0 && !hard && !line.empty()) {
      const std::u32string prev = decoded(lines[n - 1]);
      if (!prev.empty()) {
        const std::string why = bad_break(prev.back(), line.front(), marked);
        if (!why.empty()) report(lines[n - 1] + " / " + lines[n], why);
      }
    }
    if (n > 0 && hard) para_lines = 0;
    ++para_lines;
    for (std::size_t i = 0; i < line.size() && at < src.size(); ++at)
      if (src[at] != 0x200b) ++i;
    // The paragraph's last line: not one character and its punctuation.
    const std::size_t next = src.find_first_not_of(U" \u200b", at);
    const bool last = n + 1 == lines.size() || next == std::u32string::npos || src[next] == '\n';
    if (last && para_lines >= 2) {
      int letters = 0;
      for (char32_t c : line)
        if (c != ' ' && !punctuation(c)) ++letters;
      if (letters <= 1) report(lines[n], "a paragraph ends on one character");
    }
  }
  return out;
}

// The scene's labels with the texts each language writes into them.
std::map<std::string, platform::label> labels_in(testing_support::scenario& sc, int language) {
  scene_object& canvas = *sc.scene().find("Canvas");
  const game::text_file texts = game::load_text_file(language);
  std::map<std::string, std::string> written;
  for (int w = 0; w < game::text_writer_count; ++w)
    for (const game::label_write& lw : game::label_writes(static_cast<game::text_writer>(w)))
      written[lw.path] = texts.tables[static_cast<int>(lw.table)][lw.index];
  std::map<std::string, platform::label> out;
  each_label(canvas, "", [&](scene_object& o, const std::string& path) {
    platform::label l = *o.label;
    if (auto it = written.find(path); it != written.end()) l.text = it->second;
    // The help pages of the other language keep their own texts; judge each page in its own.
    const bool english_page = path.find("_eng/") != std::string::npos;
    if (path.rfind("Help/", 0) == 0 && english_page != (language == 1)) return;
    if (!l.text.empty()) out.emplace(path, l);
  });
  return out;
}

TEST(line_breaks, no_text_breaks_inside_a_word_or_ends_a_paragraph_on_one_character) {
  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nseed 3\nstart main\nframes 2");
  // The desktop window's scale, and a phone page's at twice its pixel density.
  for (double pixels_per_unit : {96.0, 139.0})
    for (int language : {0, 1}) {
      int wrapped = 0;
      for (const auto& [path, l] : labels_in(sc, language)) {
        const platform::label_layout layout = platform::layout_label(l, pixels_per_unit);
        int hard = 0;
        for (char c : l.text) hard += c == '\n';
        if (static_cast<int>(layout.lines.size()) > hard + 1) ++wrapped;
        for (const finding& f : check_lines(l.text, layout.lines))
          ADD_FAILURE() << "Canvas/" << path << " in language " << language << " at "
                        << pixels_per_unit << " pixels a unit: " << f.what << " at " << f.where;
      }
      // The letters, the entries' lines and the help really are broken by the layout.
      EXPECT_GT(wrapped, 40) << "language " << language;
    }
}

TEST(line_breaks, the_check_catches_each_kind_of_bad_break) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
    const char* what;
  } cases[] = {
      {"カワウソがきた", {"カワ", "ウソがきた"}, "inside a katakana word"},
      {"手紙を読みます", {"手紙を読", "みます"}, "between a kanji and its kana"},
      {"ひと休み", {"ひと休", "み"}, "between a kanji and its kana"},
      {"おまつりだよ", {"おまつ", "りだよ"}, "inside a run of kana with no break mark"},
      {"カワウソがきた", {"カワウソ", "がきた"}, "before a particle"},
      {"otters", {"ott", "ers"}, "inside an English word"},
      {"あそぼ\u200bう。", {"あそぼ", "う。"}, "a paragraph ends on one character"},
      {"よむと\u200bきたよ", {"よむと", "きたよ"}, ""},
      {"よむと\nう。", {"よむと", "う。"}, ""},
      {"Tap the otter.", {"Tap the", "otter."}, ""},
  };
  for (const auto& c : cases) {
    const std::vector<finding> found = check_lines(c.text, c.lines);
    if (std::string(c.what).empty()) {
      EXPECT_TRUE(found.empty()) << c.text << ": " << (found.empty() ? "" : found[0].what);
    } else {
      ASSERT_FALSE(found.empty()) << c.text;
      EXPECT_EQ(found[0].what, c.what) << c.text;
    }
  }
}

}  // namespace
