// Line breaking in both languages: line breaks kept, English at spaces, Japanese between
// characters with kinsoku, and a word too long for its box cut as a last resort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_layout.h"

namespace {

using lines = std::vector<std::string>;

// One unit per character, whatever its script, so box widths read as character counts.
double characters(std::string_view s) {
  double n = 0;
  for (unsigned char c : s)
    if ((c & 0xc0) != 0x80) ++n;
  return n;
}

TEST(break_lines, breaks_where_each_language_allows) {
  struct row {
    const char* what;
    const char* text;
    double width;
    lines expected;
  };
  const row rows[] = {
      {"fits whole", "Tap to start", 20, {"Tap to start"}},
      {"English at spaces, spaces dropped",
       "Tap the otters to play",
       10,
       {"Tap the", "otters to", "play"}},
      {"exactly the width", "abcde fghij", 5, {"abcde", "fghij"}},
      {"line breaks kept", "one\ntwo three", 20, {"one", "two three"}},
      {"windows line break", "one\r\ntwo", 20, {"one", "two"}},
      {"an empty line stays", "a\n\nb", 20, {"a", "", "b"}},
      {"a final break makes an empty line", "a\n", 20, {"a", ""}},
      {"Japanese at phrase edges, not between kana of one run",
       "おてがみをよむと、カワウソがくるよ",
       10,
       {"おてがみをよむと、", "カワウソがくるよ"}},
      {"a katakana word stays whole", "ほらカワウソ", 4, {"ほら", "カワウソ"}},
      {"a kanji keeps the kana that inflects it",
       "お手紙を読みますか",
       5,
       {"お手紙を", "読みますか"}},
      {"break hints choose the phrases",
       "カワウソが\u200bあそびに\u200bきたよ",
       7,
       {"カワウソが", "あそびにきたよ"}},
      {"with hints, no break between script changes elsewhere",
       "ひと休み\u200bしにきてね",
       5,
       {"ひと休み", "しにきてね"}},
      {"a hint before closing punctuation is not taken", "あそぼ\u200b！ね", 3, {"あそ", "ぼ！ね"}},
      {"no small kana at a line start when cut",
       "ちょっとまって",
       2,
       {"ちょ", "っと", "まっ", "て"}},
      {"no closing punctuation at a line start",
       "えさをあげた。つぎへ",
       6,
       {"えさをあげ", "た。つぎへ"}},
      {"the ideographic comma and full stop stay",
       "あいう、えお。かき",
       3,
       {"あい", "う、", "えお。", "かき"}},
      {"no opening bracket at a line end",
       "ねえ「カワウソ」だよ",
       6,
       {"ねえ", "「カワウソ」", "だよ"}},
      {"a prolonged sound mark keeps its kana", "スーパー", 3, {"スー", "パー"}},
      {"ideographic spaces are text, not breaks to drop", "あ　い", 3, {"あ　い"}},
      {"mixed scripts break at the script change", "あそびばLv.4", 4, {"あそびば", "Lv.4"}},
      {"a particle stays with the Latin word before it",
       "よむとFEVERがくる",
       8,
       {"よむと", "FEVERがくる"}},
      {"no paragraph ends on one character and its full stop",
       "ああ\u200bいい\u200bう。",
       4,
       {"ああ", "いいう。"}},
      {"the rule holds per paragraph",
       "ああ\u200bいい\u200bう。\nえ。",
       4,
       {"ああ", "いいう。", "え。"}},
      {"a word too long for the box is cut", "Encyclopedia", 5, {"Encyc", "loped", "ia"}},
      {"empty text", "", 5, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(platform::break_lines(r.text, r.width, characters), r.expected);
  }
}

TEST(break_lines, every_line_fits_and_no_character_is_lost) {
  const std::string text =
      "はじめての カワウソ「けん」が あそびに きました！ Welcome to the glade.";
  for (double width = 2; width <= 30; ++width) {
    SCOPED_TRACE(width);
    const lines out = platform::break_lines(text, width, characters);
    std::string joined, expected;
    for (const std::string& l : out) {
      EXPECT_LE(characters(l), width) << l;
      for (char c : l)
        if (c != ' ') joined += c;
    }
    for (char c : text)
      if (c != ' ') expected += c;
    EXPECT_EQ(joined, expected);
  }
}

TEST(kinsoku, closing_marks_and_small_kana_start_no_line_and_openings_end_none) {
  for (char32_t c : U"、。）」』ぁっゃゅょァッャー！？")
    if (c) {
      EXPECT_TRUE(platform::no_line_start(c)) << static_cast<unsigned>(c);
    }
  for (char32_t c : U"（「『【")
    if (c) {
      EXPECT_TRUE(platform::no_line_end(c)) << static_cast<unsigned>(c);
    }
  EXPECT_FALSE(platform::no_line_start(U'あ'));
  EXPECT_FALSE(platform::may_break_between(U'あ', U'っ'));
  EXPECT_FALSE(platform::may_break_between(U'「', U'あ'));
  EXPECT_FALSE(platform::may_break_between(U'a', U'b'));  // English breaks only at spaces
}

TEST(phrases, japanese_breaks_where_a_phrase_ends_and_nowhere_inside_a_word) {
  const struct {
    char32_t before, after;
    bool may;
  } cases[] = {
      {U'カ', U'ワ', false},  // inside a katakana word
      {U'ソ', U'ー', false},  // the prolonged mark belongs to its kana
      {U'読', U'み', false},  // kanji and the kana that inflects it
      {U'ソ', U'が', false},  // a particle after a katakana word
      {U'森', U'林', false},  // inside a kanji compound
      {U'あ', U'い', false},  // inside a hiragana run
      {U'を', U'読', true},   // a particle, then a new word
      {U'の', U'カ', true},  {U'紙', U'カ', true},
      {U'、', U'あ', true},  // after punctuation
      {U'。', U'カ', true},  {U'」', U'だ', true},
      {U'ね', U'「', true},  // before an opening bracket
      {U'よ', U'F', true},   {U'E', U'が', false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::may_break_between(c.before, c.after), c.may)
        << static_cast<unsigned>(c.before) << " " << static_cast<unsigned>(c.after);
}

// A measure that costs its text's length, as a font's does: the breaking must stay in step with
// the text, so the calls add up to a small multiple of it.
TEST(break_lines, measures_each_piece_a_bounded_number_of_times) {
  for (const char* unit : {"word ", "カワウソが\u200bあそびにきたよ。", "x"}) {
    std::string text;
    while (text.size() < 200000) text += unit;
    for (double width : {12.0, 1e9}) {
      double measured = 0;
      const platform::text_measure costly = [&](std::string_view s) {
        measured += static_cast<double>(s.size());
        return characters(s);
      };
      const lines out = platform::break_lines(text, width, costly);
      EXPECT_FALSE(out.empty());
      EXPECT_LT(measured, 12.0 * static_cast<double>(text.size())) << unit << " at " << width;
    }
  }
}

}  // namespace
