// The advertising backend of desktop builds. A desktop has no advertising network: banners are
// noted in the log and shown nowhere, and every video fails to load (and to show) with a message,
// delivered on the frame thread like a network's answer, so the game takes its no-network path.
#pragma once

#include <set>

#include "platform/services/advertising.h"

namespace platform {

class log_sink;

class desktop_advertising final : public advertising {
 public:
  explicit desktop_advertising(log_sink& log) : log_(log) {}

  void initialise(std::string_view app_id) override;
  ad_id show_top_banner(std::string_view unit) override;
  ad_id show_banner(std::string_view unit, ad_size size, ad_position at) override;
  void destroy_banner(ad_id banner) override;
  ad_id load_interstitial(std::string_view unit) override;
  void show_interstitial(ad_id interstitial) override;
  ad_id load_rewarded(std::string_view unit, rewarded_ad_handlers handlers,
                      service_owner owner) override;
  void show_rewarded(ad_id rewarded) override;
  bool is_loaded(ad_id) const override { return false; }
  bool network_reachable() const override { return false; }

  static constexpr const char* no_network = "no advertising network on this device";

 private:
  log_sink& log_;
  bool told_ = false;  // the log hears once that ads are not shown here
  ad_id next_id_ = 0;
};

}  // namespace platform
