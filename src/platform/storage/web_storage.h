// Progress in a browser page: the data folder lives in memory and is copied to the page's
// IndexedDB after every save and when the page is hidden. Outside a browser page these do nothing.
#pragma once

namespace platform {

// Starts copying the data folder to IndexedDB (asynchronously; a copy asked for while one is
// under way follows it, so the last save always arrives).
void persist_saved_files();

}  // namespace platform
