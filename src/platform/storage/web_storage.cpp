// The browser side lives in the page's script (tools/web/pre.js), which mounts the folder, loads it
// before main() and defines Module.ogPersist; a run under node has no such page and nothing to do.
#include "platform/storage/web_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, og_persist_saved_files, (), {
  if (typeof Module !== "undefined" && Module.ogPersist) Module.ogPersist();
});
// clang-format on
#endif

namespace platform {

void persist_saved_files() {
#ifdef __EMSCRIPTEN__
  og_persist_saved_files();
#endif
}

}  // namespace platform
