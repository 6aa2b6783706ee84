// The house advertising backend.
#include "platform/services/advertising_house.h"

#include <chrono>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

namespace {
// Serves banners and a timed rewarded show from the game's own content, reading the time from now_
// instead of setting a timer. load_rewarded posts the loaded event, show_rewarded starts the clock
// for one video at a time, and pump ends the show when it finds the length played. Nothing here
// calls pump by itself: a show ends only when pump, or a method that calls it such as screen or
// is_loaded, runs. Events for the game go through deliver, which posts them to the frame thread.
double steady_seconds() {
  // Fixed at the first call, so times count from about 0 and all backends using this clock share
  // one start.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

house_advertising::house_advertising(log_sink& log, std::function<double()> now)
    : log_(log), now_(now ? std::move(now) : std::function<double()>(steady_seconds)) {}

void house_advertising::initialise(std::string_view) {
  if (told_) return;
  told_ = true;
  log_.write("advertising: no ad network here; house banners and the house show instead");
}

ad_id house_advertising::show_top_banner(std::string_view) {
  const ad_id id = ++next_id_;
  // The running count becomes the banner's first creative, so banners made one after another start
  // on different ones: 0, then 1, and so on.
  banners_[id] = {{.id = id, .top = true, .size = {320, 50}, .at = {}}, now_(), banners_made_++};
  return id;
}

ad_id house_advertising::show_banner(std::string_view, ad_size size, ad_position at) {
  const ad_id id = ++next_id_;
  banners_[id] = {{.id = id, .top = false, .size = size, .at = at}, now_(), banners_made_++};
  return id;
}

void house_advertising::destroy_banner(ad_id banner) {
  banners_.erase(banner);
}

ad_id house_advertising::load_interstitial(std::string_view) {
  // Never shown, so never loaded: a house interstitial would only bring the letter icon back, and
  // the house show already keeps it there.
  const ad_id id = ++next_id_;
  ads_[id] = ad{};
  return id;
}

void house_advertising::show_interstitial(ad_id) {}

ad_id house_advertising::load_rewarded(std::string_view, rewarded_ad_handlers handlers,
                                       service_owner owner) {
  const ad_id id = ++next_id_;
  ads_[id] = ad{true, false, std::move(handlers), owner};
  deliver(
      id,
      [](const rewarded_ad_handlers& h) {
        if (h.loaded) h.loaded();
      },
      true);
  return id;
}

void house_advertising::show_rewarded(ad_id rewarded) {
  // Ends a show that has run its length, so that it does not block this one.
  pump();
  auto it = ads_.find(rewarded);
  if (it == ads_.end() || !it->second.rewarded) return;
  if (!it->second.loaded || playing_) {
    // A show in progress decides the message, so showing the playing video a second time also
    // reports another ad. An unknown id or an interstitial has already returned without any event.
    const std::string message = playing_ ? "Another ad is showing." : not_ready_message;
    deliver(rewarded, [message](const rewarded_ad_handlers& h) {
      if (h.failed_to_show) h.failed_to_show(message);
    });
    return;
  }
  // Cleared at once, not on delivery, so a second call in the same frame is refused.
  it->second.loaded = false;  // a shown video is used up
  playing_ = rewarded;
  show_started_ = now_();
  deliver(rewarded, [](const rewarded_ad_handlers& h) {
    if (h.opening) h.opening();
  });
}

bool house_advertising::is_loaded(ad_id id) const {
  const_cast<house_advertising*>(this)->pump();
  auto it = ads_.find(id);
  return it != ads_.end() && it->second.loaded;
}

// With 3 banners, first 1 and 45 seconds on screen, floor(45 / 20) gives 2 turns and (1 + 2) % 3
// picks creative 0. Empty content returns -1 before the modulo could divide by zero.
int house_advertising::creative_of(const banner& b, double now) const {
  const int n = static_cast<int>(content_.banners.size());
  if (n == 0) return -1;
  const long turns = static_cast<long>(std::floor(std::max(0.0, now - b.shown_at) / rotate_every));
  return static_cast<int>((b.first + turns) % n);
}

advertising::on_screen house_advertising::screen() const {
  const_cast<house_advertising*>(this)->pump();
  const double now = now_();
  on_screen s;
  for (const auto& [id, b] : banners_) {
    on_screen::banner shown = b.where;
    shown.house = creative_of(b, now);
    shown.revision = revision_;
    s.banners.push_back(shown);
  }
  if (playing_) {
    s.video = playing_;
    s.house_show = true;
    // At 7 seconds played, 5 are left and the close control is offered. The clock is read again
    // after pump, so the clamp keeps the time left from going below 0.
    s.video_seconds_played = std::max(0.0, now - show_started_);
    s.video_seconds_left = std::max(0.0, show_length - s.video_seconds_played);
    s.closable = s.video_seconds_played >= close_after;
  }
  return s;
}

void house_advertising::close_video() {
  // A show already past its length ends here as watched and pays its reward, instead of being
  // closed without one.
  pump();
  if (playing_ && now_() - show_started_ >= close_after) end_show(false);
}

void house_advertising::set_house_content(house_content content) {
  // Equal content leaves revision_ alone, so setting the same content again does not look like a
  // change.
  if (content == content_) return;
  content_ = std::move(content);
  ++revision_;
}

void house_advertising::pump() {
  if (playing_ && now_() - show_started_ >= show_length) end_show(true);
}

// next_id_ is kept, so old ids are not reused and events still queued for them find no entry and
// do nothing. The content and its revision stay too.
void house_advertising::restart() {
  ads_.clear();
  banners_.clear();
  playing_ = 0;
}

void house_advertising::end_show(bool watched) {
  const ad_id id = playing_;
  // Cleared before the events are posted, so the handlers can already show another video.
  playing_ = 0;
  if (watched)
    deliver(id, [](const rewarded_ad_handlers& h) {
      if (h.earned_reward) h.earned_reward(1, reward_type);
    });
  deliver(id, [](const rewarded_ad_handlers& h) {
    if (h.closed) h.closed();
  });
}

void house_advertising::deliver(ad_id id, std::function<void(const rewarded_ad_handlers&)> call,
                                bool becomes_loaded) {
  // Indexing would insert a missing entry. Callers pass ids present in ads_, and restart clears
  // playing_ along with the map to keep that true for end_show.
  const service_owner owner = ads_[id].owner;
  post_to_frame_thread(
      [this, id, call = std::move(call), becomes_loaded] {
        auto it = ads_.find(id);
        if (it == ads_.end()) return;
        // Set before the handler runs, so it can show the video straight away.
        if (becomes_loaded) it->second.loaded = true;
        // A copy: the handler may load a new video, and the map may change under it.
        const rewarded_ad_handlers handlers = it->second.handlers;
        call(handlers);
      },
      owner);
}

}  // namespace platform
