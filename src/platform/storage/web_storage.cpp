// The browser side lives in the page's script (tools/web/pre.js), which mounts the folder, loads it
// before main() runs, takes the one-writer lock, asks for persistent storage and defines
// Module.ogPersist; a run under node has no such page and nothing to do.
#include "platform/storage/web_storage.h"

#include <optional>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, og_persist_saved_files, (), {
  if (typeof Module !== "undefined" && Module.ogPersist) Module.ogPersist();
});
// 0 kept, 1 open elsewhere, 2 not kept.
EM_JS(int, og_page_storage, (), {
  if (typeof Module === "undefined") return 0;
  return Module.ogStorage === "elsewhere" ? 1 : Module.ogStorage === "none" ? 2 : 0;
});
// 0 unknown, 1 granted, 2 refused.
EM_JS(int, og_storage_persistence, (), {
  if (typeof Module === "undefined") return 0;
  return Module.ogPersisted === true ? 1 : Module.ogPersisted === false ? 2 : 0;
});
// clang-format on
#endif

namespace platform {

namespace {

std::optional<std::pair<page_storage, storage_persistence>> pretended;

}  // namespace

void persist_saved_files() {
#ifdef __EMSCRIPTEN__
  og_persist_saved_files();
#endif
}

page_storage page_storage_state() {
  if (pretended) return pretended->first;
#ifdef __EMSCRIPTEN__
  switch (og_page_storage()) {
    case 1:
      return page_storage::open_elsewhere;
    case 2:
      return page_storage::not_kept;
    default:
      break;
  }
#endif
  return page_storage::kept;
}

storage_persistence storage_persistence_state() {
  if (pretended) return pretended->second;
#ifdef __EMSCRIPTEN__
  switch (og_storage_persistence()) {
    case 1:
      return storage_persistence::granted;
    case 2:
      return storage_persistence::refused;
    default:
      break;
  }
#endif
  return storage_persistence::unknown;
}

void pretend_page_storage(page_storage storage, storage_persistence persistence) {
  pretended = std::pair{storage, persistence};
}

void pretend_page_storage_reset() { pretended.reset(); }

}  // namespace platform
