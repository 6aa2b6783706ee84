// The desktop advertising backend.
#include "platform/services/advertising_desktop.h"

#include "platform/core/log.h"

namespace platform {

void desktop_advertising::initialise(std::string_view app_id) {
  if (told_) return;
  told_ = true;
  log_.write("advertising: " + std::string(no_network) + " (app " + std::string(app_id) +
             "): no ads are shown");
}

ad_id desktop_advertising::show_top_banner(std::string_view) {
  return ++next_id_;
}

ad_id desktop_advertising::show_banner(std::string_view, ad_size, ad_position) {
  return ++next_id_;
}

void desktop_advertising::destroy_banner(ad_id) {}

ad_id desktop_advertising::load_interstitial(std::string_view) {
  return ++next_id_;
}

void desktop_advertising::show_interstitial(ad_id) {}

ad_id desktop_advertising::load_rewarded(std::string_view, rewarded_ad_handlers handlers,
                                         service_owner owner) {
  if (handlers.failed_to_load)
    post_to_frame_thread([failed = std::move(handlers.failed_to_load)] { failed(no_network); },
                         owner);
  return ++next_id_;
}

void desktop_advertising::show_rewarded(ad_id) {
  // Never loaded, so never shown; a caller that shows anyway hears nothing, as with a network's
  // video that is not ready.
}

}  // namespace platform
