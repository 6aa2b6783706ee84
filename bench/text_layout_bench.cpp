// Breaking a 1 MB text entry into lines, English and Japanese: with a measure that costs its
// text's length (as a font's does), and through the game's own font as a label is laid out.
// The time per byte stays flat from 64 kB to 1 MB when the breaking is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/text_layout.h"
#include "platform/display/render.h"

namespace {

std::string entry_of(std::size_t bytes, bool japanese) {
  const std::string unit =
      japanese ? "カワウソが\u200bあそびに\u200bきたよ。\u200b" : "Otters come to play. ";
  std::string s;
  while (s.size() < bytes) s += unit;
  return s;
}

// Counts characters, touching every byte once: the cost of a font's measure without the font.
double characters(std::string_view s) {
  double n = 0;
  for (unsigned char c : s) n += (c & 0xc0) != 0x80;
  return n;
}

// Lines of 24 characters, or one line in a box wider than the whole text (where each break used
// to measure the line again from its start).
void break_lines_entry(benchmark::State& state) {
  const bool japanese = state.range(1) != 0;
  const bool one_line = state.range(2) != 0;
  const std::string text = entry_of(static_cast<std::size_t>(state.range(0)), japanese);
  for (auto _ : state) {
    auto lines = platform::break_lines(text, one_line ? 1e9 : 24, characters);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.SetLabel(std::string(japanese ? "Japanese" : "English") +
                 (one_line ? ", one line" : ", 24 characters a line"));
}
BENCHMARK(break_lines_entry)
    ->ArgsProduct({{64 << 10, 1 << 20}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A label of an entry panel's width, laid out through SDL_ttf with the game's font.
void label_entry(benchmark::State& state) {
  const bool japanese = state.range(1) != 0;
  platform::label l(entry_of(static_cast<std::size_t>(state.range(0)), japanese), 0.22);
  l.width = 4.4;
  l.height = 1e6;  // tall enough for every line: the breaking is measured, not the shrinking
  for (auto _ : state) {
    auto layout = platform::layout_label(l);
    benchmark::DoNotOptimize(layout);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(l.text.size()));
  state.SetLabel(japanese ? "Japanese, game font" : "English, game font");
}
BENCHMARK(label_entry)->ArgsProduct({{64 << 10, 1 << 20}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
