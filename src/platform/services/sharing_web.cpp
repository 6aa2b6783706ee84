// The page's sharing backend. Built for the desktop too, where it only logs, so it stays compiled.
#include "platform/services/sharing_web.h"

#include <cstdlib>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, og_share_picture, (const char* bytes, int size, const char* text, const char* link), {
  const data = HEAPU8.slice(bytes, bytes + size);
  const words = UTF8ToString(text), url = UTF8ToString(link);
  const file = new File([data], "image.png", {type: "image/png"});
  const offer = {text: words, files: [file]};
  if (url) offer.url = url;
  if (navigator.canShare && navigator.canShare(offer)) {
    // The promise also rejects when the player closes the share sheet; the empty handler keeps
    // that from surfacing as an unhandled rejection.
    navigator.share(offer).catch(function() {});
    return;
  }
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([data], {type: "image/png"}));
  a.download = "image.png";
  a.click();
  setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
  if (navigator.clipboard) navigator.clipboard.writeText(url ? words + " " + url : words).catch(function() {});
});
EM_JS(void, og_open_address, (const char* address), {
  window.open(UTF8ToString(address), "_blank", "noopener");
});
// HEAPU8.slice copies the bytes out of the program's memory, so the caller may free its buffer as
// soon as this returns. The object URL outlives the click by ten seconds, because the browser may
// still be reading from it after click() comes back.
EM_JS(void, og_download, (const char* bytes, int size, const char* name), {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)],
                                        {type: "application/octet-stream"}));
  a.download = UTF8ToString(name);
  a.click();
  setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
});
EM_JS(void, og_copy_text, (const char* text), {
  if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
});
// Returns 0 when the prompt is cancelled. Otherwise the answer sits in a _malloc block that the
// caller must free. The extra byte holds the terminating zero: "é" takes 2 bytes of UTF-8, so 3
// are allocated.
EM_JS(char*, og_prompt_code, (const char* question), {
  const answer = window.prompt(UTF8ToString(question), "");
  if (answer === null) return 0;
  const size = lengthBytesUTF8(answer) + 1;
  const out = _malloc(size);
  stringToUTF8(answer, out, size);
  return out;
});
// The chosen file is written into the page's file system, then handed over by name.
EM_JS(void, og_choose_file, (), {
  const input = document.createElement("input");
  input.type = "file";
  input.accept = ".ogsave,text/plain";
  input.onchange = function() {
    const file = input.files && input.files[0];
    if (!file) return;
    file.arrayBuffer().then(function(buffer) {
      // The write must come before the ccall, since og_file_chosen reads this path at once. A
      // later choice overwrites the same file.
      FS.writeFile("/tmp/og_chosen_file", new Uint8Array(buffer));
      Module.ccall("og_file_chosen", null, [], []);
    });
  };
  input.click();
});
// clang-format on

namespace {
platform::web_sharing* page_sharing = nullptr;
}

// Called from JavaScript by name: extern "C" keeps the name unmangled, and EMSCRIPTEN_KEEPALIVE
// stops the linker from dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void og_file_chosen() {
  // The player can answer the chooser long after it opened, when the sharing object may already be
  // gone.
  if (!page_sharing) return;
  if (auto bytes = platform::read_text_file("/tmp/og_chosen_file"))
    page_sharing->deliver_chosen_file(std::move(*bytes));
}
#endif

namespace platform {

web_sharing::web_sharing(log_sink& log) : log_(log) {
#ifdef __EMSCRIPTEN__
  // The JavaScript callback carries no object, so the one built last receives the chosen file.
  page_sharing = this;
#endif
}

web_sharing::~web_sharing() {
#ifdef __EMSCRIPTEN__
  // Clears the pointer only if it is still ours; destroying an older object must not unhook a
  // newer one.
  if (page_sharing == this) page_sharing = nullptr;
#endif
}

void web_sharing::share_picture(const std::filesystem::path& picture, std::string_view text,
                                std::string_view link) {
  log_.write("share: " + std::string(text) + " " + std::string(link));
#ifdef __EMSCRIPTEN__
  const auto bytes = read_text_file(picture);
  if (!bytes) {
    log_.write("share: cannot read " + picture.string());
    return;
  }
  // A string_view need not end in a zero byte, but UTF8ToString reads up to one, hence the copies.
  // They and the picture's bytes need to live only for the call, as the script copies them before
  // it returns.
  const std::string words(text), url(link);
  og_share_picture(bytes->data(), static_cast<int>(bytes->size()), words.c_str(), url.c_str());
#else
  (void)picture;
#endif
}

// A page always has a browser; a "noopener" tab gives no handle back to tell a blocked one by.
bool web_sharing::open_address(std::string_view address) {
  const std::string url(address);
  if (!is_https_address(url)) {
    log_.write("open: refused an address that is not https");
    return false;
  }
#ifdef __EMSCRIPTEN__
  og_open_address(url.c_str());
#endif
  // True means the address was accepted, not that a tab appeared; builds without a browser return
  // it too.
  return true;
}

void web_sharing::offer_file(const std::filesystem::path& file) {
  log_.write("transfer: progress offered as " + file.filename().string());
#ifdef __EMSCRIPTEN__
  const auto bytes = read_text_file(file);
  if (!bytes) {
    log_.write("transfer: cannot read " + file.string());
    return;
  }
  og_download(bytes->data(), static_cast<int>(bytes->size()), file.filename().string().c_str());
#endif
}

void web_sharing::copy_text(std::string_view text) {
#ifdef __EMSCRIPTEN__
  og_copy_text(std::string(text).c_str());
#else
  (void)text;
#endif
}

std::optional<std::string> web_sharing::paste_text() {
#ifdef __EMSCRIPTEN__
  char* answer = og_prompt_code("Paste the progress code / コードをはりつけてください");
  // Cancel gives nullopt, while confirming an empty prompt gives an empty string.
  if (!answer) return std::nullopt;
  std::string out = answer;
  std::free(answer);
  return out;
#else
  return std::nullopt;
#endif
}

// Returns before anything is chosen. The bytes arrive later through og_file_chosen and
// deliver_chosen_file, and a dismissed chooser delivers nothing.
void web_sharing::choose_file() {
#ifdef __EMSCRIPTEN__
  og_choose_file();
#endif
}

}  // namespace platform
