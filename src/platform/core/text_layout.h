// Line breaking for labels, in English and Japanese: where a text may break and the lines it makes
// in a box of a given width. Pure: the width of a piece of text is asked of the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The width of a piece of UTF-8 text, in any unit (pixels in the renderer, letters in tests).
using text_measure = std::function<double(std::string_view)>;

// The text broken into lines no wider than `max_width`:
//  - always at a line break ("\n", or "\r\n");
//  - otherwise after a space (the spaces at a break are dropped), or where a Japanese phrase
//    ends (`may_break_between`), but never so that closing punctuation, a small kana or a
//    prolonged sound mark starts a line, nor an opening bracket ends one (kinsoku);
//  - at a zero-width space (U+200B), the writer's break hint, which is never drawn. In a
//    paragraph that has hints, Japanese breaks only at the hints and after punctuation;
//  - a word wider than the box on its own is broken between characters, as a last resort;
//  - a paragraph never ends on a line of one character and its punctuation ("う。") when the
//    line before can give it company.
// Empty text gives no lines; an empty line between two breaks stays, as an empty string. Each
// piece between two break opportunities is measured once, and each line a few times: the work
// grows in step with the text.
std::vector<std::string> break_lines(std::string_view utf8, double max_width,
                                     const text_measure& width_of);

// Whether a line may break between these two characters when no space stands between them:
// after Japanese punctuation, before an opening bracket, and where one script gives way to
// another, except into hiragana (the kana that inflects a kanji, a particle after a word), and
// never inside a run of one script (a katakana word, a kanji compound, a hiragana run).
bool may_break_between(char32_t before, char32_t after);

// Kinsoku: characters that may not start a line, and those that may not end one.
bool no_line_start(char32_t c);
bool no_line_end(char32_t c);
// Japanese or Chinese script, or full-width forms: text that breaks between characters.
bool breaks_between_characters(char32_t c);

}  // namespace platform
