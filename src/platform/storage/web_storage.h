// Progress in a browser page: the data folder lives in memory and is copied to the page's
// IndexedDB after every save and when the page is hidden. Outside a browser page these do nothing.
#pragma once

namespace platform {

// Starts copying the data folder to IndexedDB (asynchronously; a copy asked for while one is
// under way follows it, so the last save always arrives). A page that is not the one writer, or
// has no IndexedDB, copies nothing.
void persist_saved_files();

// Whether this page's progress lasts, as the page found at its start.
enum class page_storage {
  kept,            // IndexedDB is there and this page is the one writer (always, off the web)
  open_elsewhere,  // another tab or window of the game writes; this one never does
  not_kept,        // no IndexedDB (some private windows): progress lives in memory only
};
page_storage page_storage_state();

// Whether the browser promised not to clear the saved progress when space runs low or the site
// goes unvisited (navigator.storage.persist()).
enum class storage_persistence {
  unknown,  // not asked (off the web, no such API) or no answer yet
  granted,
  refused,
};
storage_persistence storage_persistence_state();

// Tests stand in for a page: the two calls above report these until the reset.
void pretend_page_storage(page_storage storage, storage_persistence persistence);
void pretend_page_storage_reset();

}  // namespace platform
