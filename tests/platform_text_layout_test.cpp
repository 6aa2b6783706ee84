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
      {"Japanese between characters",
       "カワウソがあそびにきたよ",
       5,
       {"カワウソが", "あそびにき", "たよ"}},
      {"no small kana at a line start", "ちょっとまって", 2, {"ちょ", "っと", "まっ", "て"}},
      {"no closing punctuation at a line start",
       "えさをあげた。つぎへ",
       6,
       {"えさをあげ", "た。つぎへ"}},
      {"the ideographic comma and full stop stay",
       "あいう、えお。かき",
       3,
       {"あい", "う、え", "お。か", "き"}},
      {"no opening bracket at a line end",
       "ねえ「カワウソ」だよ",
       3,
       {"ねえ", "「カワ", "ウソ」", "だよ"}},
      {"a prolonged sound mark keeps its kana", "スーパー", 3, {"スー", "パー"}},
      {"ideographic spaces are text, not breaks to drop", "あ　い", 3, {"あ　い"}},
      {"mixed scripts break at the script change", "Lv.4のたき火", 4, {"Lv.4", "のたき火"}},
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
  EXPECT_TRUE(platform::may_break_between(U'あ', U'い'));
  EXPECT_FALSE(platform::may_break_between(U'あ', U'っ'));
  EXPECT_FALSE(platform::may_break_between(U'「', U'あ'));
  EXPECT_FALSE(platform::may_break_between(U'a', U'b'));  // English breaks only at spaces
}

}  // namespace
