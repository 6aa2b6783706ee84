// The page's sharing backend. Built for the desktop too, where it only logs, so it stays compiled.
#include "platform/services/sharing_web.h"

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
// clang-format on
#endif

namespace platform {

void web_sharing::share_picture(const std::filesystem::path& picture, std::string_view text,
                                std::string_view link) {
  log_.write("share: " + std::string(text) + " " + std::string(link));
#ifdef __EMSCRIPTEN__
  const auto bytes = read_text_file(picture);
  if (!bytes) {
    log_.write("share: cannot read " + picture.string());
    return;
  }
  const std::string words(text), url(link);
  og_share_picture(bytes->data(), static_cast<int>(bytes->size()), words.c_str(), url.c_str());
#else
  (void)picture;
#endif
}

void web_sharing::open_address(std::string_view address) {
  const std::string url(address);
  if (!is_https_address(url)) {
    log_.write("open: refused an address that is not https");
    return;
  }
#ifdef __EMSCRIPTEN__
  og_open_address(url.c_str());
#endif
}

}  // namespace platform
