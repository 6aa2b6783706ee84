// The recording advertising backend.
#include "platform/services/advertising.h"

#include "platform/core/format.h"

namespace platform {

namespace {
// Numbers ads from one counter, writes each request to history, and turns calls that play the
// network into events for the game. The load methods put an entry in ads_, and finish_loading,
// fail_loading, open, fail_showing, reward and close act on that entry. These check the id at once
// and report the result, but the change of state and the handler wait in post for the frame
// thread. They enforce no order among themselves: reward is accepted for a video that was never
// opened.
std::string id_text(ad_id id) {
  return format_decimal(static_cast<std::int64_t>(id));
}
}  // namespace

void recording_advertising::initialise(std::string_view app_id) {
  history.push_back("initialise " + std::string(app_id));
}

ad_id recording_advertising::show_top_banner(std::string_view unit) {
  // Incremented before use, so the first id is 1 and 0 stays free to mean none. Banners get no
  // entry in ads_, so is_loaded and finish_loading answer false for their ids.
  const ad_id id = ++next_id_;
  history.push_back("top banner " + id_text(id) + " " + std::string(unit));
  return id;
}

ad_id recording_advertising::show_banner(std::string_view unit, ad_size size, ad_position at) {
  const ad_id id = ++next_id_;
  history.push_back("banner " + id_text(id) + " " + std::string(unit) + " " +
                    format_decimal(size.width) + "x" + format_decimal(size.height) + " at " +
                    format_decimal(at.x) + "," + format_decimal(at.y));
  return id;
}

void recording_advertising::destroy_banner(ad_id banner) {
  history.push_back("destroy banner " + id_text(banner));
}

ad_id recording_advertising::load_interstitial(std::string_view unit) {
  const ad_id id = ++next_id_;
  // The entry is what lets finish_loading accept this id; with rewarded left false, tell and close
  // refuse it.
  ads_[id] = ad{};
  history.push_back("load interstitial " + id_text(id) + " " + std::string(unit));
  return id;
}

void recording_advertising::show_interstitial(ad_id interstitial) {
  history.push_back("show interstitial " + id_text(interstitial));
}

ad_id recording_advertising::load_rewarded(std::string_view unit, rewarded_ad_handlers handlers,
                                           service_owner owner) {
  const ad_id id = ++next_id_;
  ads_[id] = ad{true, false, std::move(handlers), owner};
  last_rewarded_ = id;
  history.push_back("load rewarded " + id_text(id) + " " + std::string(unit));
  return id;
}

void recording_advertising::show_rewarded(ad_id rewarded) {
  history.push_back("show rewarded " + id_text(rewarded));
}

bool recording_advertising::is_loaded(ad_id id) const {
  auto it = ads_.find(id);
  return it != ads_.end() && it->second.loaded;
}

recording_advertising::ad* recording_advertising::rewarded_ad(ad_id id) {
  auto it = ads_.find(id);
  return it != ads_.end() && it->second.rewarded ? &it->second : nullptr;
}

void recording_advertising::post(ad_id id, std::function<void(ad&)> event) {
  // The ad is looked up again on delivery: the map may have grown in between.
  const service_owner owner = ads_[id].owner;
  post_to_frame_thread(
      [this, id, event = std::move(event)] {
        auto it = ads_.find(id);
        if (it != ads_.end()) event(it->second);
      },
      owner);
}

bool recording_advertising::finish_loading(ad_id id) {
  if (!ads_.count(id)) return false;
  post(id, [](ad& a) {
    // Set before the handler runs, so a handler that asks is_loaded already gets true. An
    // interstitial has no handlers and only changes this flag.
    a.loaded = true;
    if (a.handlers.loaded) a.handlers.loaded();
  });
  return true;
}

// Params come from the handler's signature and Values from the arguments, deduced apart because
// they differ: reward passes a std::string where the handler takes a const std::string&. The
// closure keeps its own copies of the values, since the call happens after tell has returned.
template <class... Params, class... Values>
bool recording_advertising::tell(ad_id id,
                                 std::function<void(Params...)> rewarded_ad_handlers::*handler,
                                 Values... values) {
  if (!rewarded_ad(id)) return false;
  post(id, [handler, values...](ad& a) {
    if (a.handlers.*handler) (a.handlers.*handler)(values...);
  });
  return true;
}

bool recording_advertising::fail_loading(ad_id id, std::string message) {
  return tell(id, &rewarded_ad_handlers::failed_to_load, std::move(message));
}

bool recording_advertising::open(ad_id id) {
  return tell(id, &rewarded_ad_handlers::opening);
}

bool recording_advertising::fail_showing(ad_id id, std::string message) {
  return tell(id, &rewarded_ad_handlers::failed_to_show, std::move(message));
}

bool recording_advertising::reward(ad_id id, double amount, std::string type) {
  return tell(id, &rewarded_ad_handlers::earned_reward, amount, std::move(type));
}

// Does not go through tell, because loaded must be cleared in the same delivery, just before the
// handler. The entry stays, so the id remains known.
bool recording_advertising::close(ad_id id) {
  if (!rewarded_ad(id)) return false;
  post(id, [](ad& a) {
    a.loaded = false;
    if (a.handlers.closed) a.handlers.closed();
  });
  return true;
}

}  // namespace platform
