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
//  - otherwise after a space (the spaces at a break are dropped), or between two characters of
//    which one is Japanese or Chinese, but never so that closing punctuation, a small kana or a
//    prolonged sound mark starts a line, nor an opening bracket ends one (kinsoku);
//  - a word wider than the box on its own is broken between characters, as a last resort.
// Empty text gives no lines; an empty line between two breaks stays, as an empty string.
std::vector<std::string> break_lines(std::string_view utf8, double max_width,
                                     const text_measure& width_of);

// Whether a line may break between these two characters when no space stands between them.
bool may_break_between(char32_t before, char32_t after);

// Kinsoku: characters that may not start a line, and those that may not end one.
bool no_line_start(char32_t c);
bool no_line_end(char32_t c);
// Japanese or Chinese script, or full-width forms: text that breaks between characters.
bool breaks_between_characters(char32_t c);

}  // namespace platform
