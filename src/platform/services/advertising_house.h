// The house advertising backend, for wherever no ad network is configured or reachable: banners
// show the game's own content (given through set_house_content) and the rewarded video is a short
// house show that always loads and pays its reward when it has played to the end.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/advertising.h"

namespace platform {

class log_sink;

class house_advertising final : public advertising {
 public:
  // `now` gives seconds on a steady clock; none: the process's steady clock. Everything happens on
  // the frame thread: outcomes are due when asked about (or on pump()) and delivered in the next
  // service-event step.
  explicit house_advertising(log_sink& log, std::function<double()> now = {});

  void initialise(std::string_view app_id) override;
  ad_id show_top_banner(std::string_view unit) override;
  ad_id show_banner(std::string_view unit, ad_size size, ad_position at) override;
  void destroy_banner(ad_id banner) override;
  ad_id load_interstitial(std::string_view unit) override;
  void show_interstitial(ad_id interstitial) override;
  ad_id load_rewarded(std::string_view unit, rewarded_ad_handlers handlers,
                      service_owner owner) override;
  void show_rewarded(ad_id rewarded) override;
  bool is_loaded(ad_id ad) const override;
  // House content needs no network; the reconnect wait still asks the device.
  bool network_reachable() const override { return true; }
  on_screen screen() const override;
  // Before the close control is offered it does nothing.
  void close_video() override;
  const house_content* house() const override { return &content_; }
  void set_house_content(house_content content) override;

  // Ends the show once it has played its length. Every question above pumps first.
  void pump();
  // The app's process ended: no ad, banner or show of it remains.
  void restart();

  static constexpr double show_length = 12;     // seconds
  static constexpr double close_after = 5;      // seconds into the show
  static constexpr double rotate_every = 20;    // seconds a banner's creative stays
  static constexpr const char* not_ready_message = "The ad is not ready.";
  static constexpr const char* reward_type = "Reward";

 private:
  struct ad {
    bool rewarded = false;
    bool loaded = false;  // as the game sees it, from delivery of its loaded event
    rewarded_ad_handlers handlers;
    service_owner owner;
  };
  struct banner {
    on_screen::banner where;
    double shown_at = 0;
    int first = 0;  // the creative it starts with
  };
  void end_show(bool watched);
  void deliver(ad_id id, std::function<void(const rewarded_ad_handlers&)> call,
               bool becomes_loaded = false);
  int creative_of(const banner& b, double now) const;

  log_sink& log_;
  std::function<double()> now_;
  bool told_ = false;
  ad_id next_id_ = 0;
  std::map<ad_id, ad> ads_;
  std::map<ad_id, banner> banners_;
  house_content content_;
  std::uint64_t revision_ = 1;
  ad_id playing_ = 0;
  double show_started_ = 0;
  int banners_made_ = 0;
};

}  // namespace platform
