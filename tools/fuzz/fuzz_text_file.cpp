// Fuzz target: language files as a translator's editor (or a broken download) could leave them.
// Every table must come back whole, and every fault must name the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/text_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const game::text_file parsed = game::parse_text_file("fuzz.txt", content);
  for (int t = 0; t < game::text_table_count; ++t) {
    if (static_cast<int>(parsed.tables[t].size()) != game::text_tables[t].entries) std::abort();
  }
  for (const auto& error : parsed.errors) {
    if (error.find("fuzz.txt") == std::string_view::npos) std::abort();
  }
  return 0;
}
