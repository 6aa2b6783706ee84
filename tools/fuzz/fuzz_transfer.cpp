// Fuzz target: progress files and codes as a damaged download, a bad paste or a hostile file could
// bring them. Nothing may crash; what is accepted must write back to the same keys and load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "state/progress_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (auto result : {game::transfer::check_file(input), game::transfer::check_code(input)}) {
    if (auto* r = std::get_if<game::transfer::refused>(&result)) {
      if (r->detail.empty()) std::abort();  // a refusal always says what was wrong
      continue;
    }
    const auto& c = std::get<game::transfer::checked_progress>(result);
    const std::string again = platform::write_progress_file(c.values, game::transfer::game_identifier, c.made);
    auto reread = game::transfer::check_file(again);
    if (!std::holds_alternative<game::transfer::checked_progress>(reread) ||
        std::get<game::transfer::checked_progress>(reread).values != c.values)
      std::abort();
    platform::log_sink log;
    auto store = platform::key_value_store::in_memory(log);
    if (!platform::replace_store(*store, c.values) || store->snapshot() != c.values) std::abort();
  }
  return 0;
}
