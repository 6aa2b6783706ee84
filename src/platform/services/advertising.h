// The advertising service the game shows ads through: banners, an interstitial and rewarded
// videos whose events reach the game on the frame thread. The desktop backend lives in
// advertising_desktop.h; the recording backend here serves tests and headless runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service_events.h"

namespace platform {

// Density-independent units of the service, from the top-left corner of the screen.
struct ad_size {
  int width = 0, height = 0;
};
struct ad_position {
  int x = 0, y = 0;
};

// One banner, interstitial or rewarded video; 0 is none.
using ad_id = std::uint64_t;

// What a house backend shows where no network serves, supplied by the game in the player's
// language: banners that rotate through `banners`, and the short show that stands for a rewarded
// video. Pictures are asset names under art/ ("otter_ken"); texts are drawn as they are.
struct house_content {
  struct banner {
    std::string picture;
    std::string headline;
    std::string line;
    bool operator==(const banner&) const = default;
  };
  std::vector<banner> banners;
  struct show {
    std::vector<std::string> actors;  // the pictures that cross the stage
    std::string title;
    std::string close;  // the caption of the close control
    std::string wait;   // shown until the close control comes, before its seconds
    bool operator==(const show&) const = default;
  } show;
  bool operator==(const house_content&) const = default;
};

// What a rewarded video tells its owner, each on the frame thread.
struct rewarded_ad_handlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failed_to_load;
  std::function<void()> opening;
  std::function<void(const std::string& message)> failed_to_show;
  std::function<void(double amount, const std::string& type)> earned_reward;
  std::function<void()> closed;
};

class advertising : public service_backend {
 public:
  virtual void initialise(std::string_view app_id) = 0;

  // A banner of the service's standard size across the top of the screen.
  virtual ad_id show_top_banner(std::string_view unit) = 0;
  virtual ad_id show_banner(std::string_view unit, ad_size size, ad_position at) = 0;
  // Takes the banner off the screen; an unknown id does nothing.
  virtual void destroy_banner(ad_id banner) = 0;

  // Starts loading; nothing is told of the outcome but is_loaded.
  virtual ad_id load_interstitial(std::string_view unit) = 0;
  virtual void show_interstitial(ad_id interstitial) = 0;

  // Starts loading a rewarded video. Its handlers run on the frame thread, and only while
  // `owner` lives; a handler left empty is not called.
  virtual ad_id load_rewarded(std::string_view unit, rewarded_ad_handlers handlers,
                              service_owner owner) = 0;
  virtual void show_rewarded(ad_id rewarded) = 0;

  // An interstitial or rewarded video ready to show. It turns true on the frame thread in the
  // step that delivers its loaded event.
  virtual bool is_loaded(ad_id ad) const = 0;
  // The device has a network connection of any kind.
  virtual bool network_reachable() const = 0;

  // What the service has on the screen now, for the layer that draws it over the game.
  struct on_screen {
    struct banner {
      ad_id id = 0;
      bool top = false;  // the standard banner across the top; else `size` at `at`
      ad_size size;
      ad_position at;
      // A house banner: which of house()->banners it shows, and the content's revision, which
      // changes only when the content does; -1 for a network's creative.
      int house = -1;
      std::uint64_t revision = 0;
    };
    std::vector<banner> banners;
    ad_id video = 0;                // the rewarded video playing full screen, or 0
    double video_seconds_left = 0;  // of its countdown
    bool house_show = false;        // the video is the house show: drawn from house()->show
    double video_seconds_played = 0;
    bool closable = true;           // its close control is offered
  };
  virtual on_screen screen() const { return {}; }
  // The content house banners and the house show are drawn from; null where there is none.
  virtual const house_content* house() const { return nullptr; }
  // The game's content for house banners and the house show; backends without them ignore it.
  virtual void set_house_content(house_content content) { (void)content; }
  // The player's close control on the playing video: it ends at once, without its reward.
  virtual void close_video() {}
  // A setting that overrides what the device says of its network (true: reachable); nullopt goes
  // back to the device's word. Backends that cannot tell ignore it.
  virtual void force_network(std::optional<bool> reachable) { (void)reachable; }
};

// Shows nothing and remembers what it was asked, one line each: "initialise APP",
// "top banner 1 UNIT", "banner 2 UNIT 200x200 at 80,280", "destroy banner 2",
// "load interstitial 3 UNIT", "show interstitial 3", "load rewarded 4 UNIT", "show rewarded 4".
// Tests and scripts play the network's part: each outcome below is delivered, like a real
// network's, in the next frame's service-event step.
class recording_advertising final : public advertising {
 public:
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
  bool network_reachable() const override { return reachable; }

  // The network's side. Each returns false for an id that is not an ad of that kind.
  bool finish_loading(ad_id ad);  // interstitial or rewarded
  bool fail_loading(ad_id rewarded, std::string message);
  bool open(ad_id rewarded);
  bool fail_showing(ad_id rewarded, std::string message);
  bool reward(ad_id rewarded, double amount, std::string type);
  bool close(ad_id rewarded);  // a shown video is used up: no longer loaded

  // The most recent rewarded video asked for, or 0.
  ad_id last_rewarded() const { return last_rewarded_; }
  std::vector<std::string> history;
  bool reachable = true;

 private:
  struct ad {
    bool rewarded = false;
    bool loaded = false;
    rewarded_ad_handlers handlers;
    service_owner owner;
  };
  ad* rewarded_ad(ad_id id);
  // Posts `event` for the ad: its change of state and its handler run together, on delivery.
  void post(ad_id id, std::function<void(ad&)> event);
  // Posts a call of one of the video's handlers with these values.
  template <class... Params, class... Values>
  bool tell(ad_id id, std::function<void(Params...)> rewarded_ad_handlers::*handler,
            Values... values);

  ad_id next_id_ = 0;
  ad_id last_rewarded_ = 0;
  std::map<ad_id, ad> ads_;
};

}  // namespace platform
