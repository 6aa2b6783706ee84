// The simulated advertising network: a worker thread finishes loads and videos when they are due
// and hands each outcome to the frame thread.
#include "platform/services/ad_network_sim.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <algorithm>
#include <utility>

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {

// Simulates an ad service with timed jobs. A load or show request, made on the frame thread,
// queues a job; the worker runs it when due, changes the ad's state and posts the outcome back,
// and game handlers run only from that posted call. mutex_ guards the ads, jobs, banners and clock
// shared by both threads, and methods ending in _locked expect it to be held. Real time follows
// the steady clock, while virtual time moves only through advance(), which waits for the worker
// when something is due.
bool machine_has_network() {
#ifdef __EMSCRIPTEN__
  // A page has no interfaces to look at: the browser says whether it is online (node does not).
  // clang-format off
  return EM_ASM_INT({ return (typeof navigator === 'object' && navigator.onLine === false) ? 0 : 1; });
  // clang-format on
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    // An interface may come without an address, so that is tested too. It must be both enabled and
    // running; loopback is up even on an offline machine and doesn't count.
    found = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
#endif
}

namespace {
std::string id_text(ad_id id) {
  return format_decimal(static_cast<std::int64_t>(id));
}
}  // namespace

simulated_ad_network::simulated_ad_network(log_sink& log, time_kind time) : log_(log), time_(time) {
  if (has_worker) worker_ = std::thread([this] { run_worker(); });
}

simulated_ad_network::~simulated_ad_network() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker can't miss it between testing the flag and starting to
    // wait. The join then keeps it from touching members that are being destroyed.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

double simulated_ad_network::now_locked() const {
  if (time_ == time_kind::virtual_) return virtual_now_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

bool simulated_ad_network::reachable_locked() const {
  // This tests whether a value was forced, not the value itself: a forced false wins over a
  // connected machine, and an empty optional goes back to asking the machine.
  return forced_network_ ? *forced_network_ : machine_has_network();
}

void simulated_ad_network::note(std::string line) {
  history_.push_back(std::move(line));
}

void simulated_ad_network::force_network(std::optional<bool> reachable) {
  std::lock_guard lock(mutex_);
  forced_network_ = reachable;
}

void simulated_ad_network::set_fill(bool fill) {
  std::lock_guard lock(mutex_);
  fill_ = fill;
}

void simulated_ad_network::set_latency(double seconds) {
  std::lock_guard lock(mutex_);
  latency_ = std::max(0.0, seconds);
}

double simulated_ad_network::latency() const {
  std::lock_guard lock(mutex_);
  return latency_;
}

void simulated_ad_network::set_video_length(double seconds) {
  std::lock_guard lock(mutex_);
  video_length_ = std::max(0.0, seconds);
}

void simulated_ad_network::restart() {
  std::lock_guard lock(mutex_);
  // next_id_ is not reset, so an ad of the new run can't share an id with an old one. A delivery
  // still queued from before looks up its old id, finds nothing and calls no handler.
  ads_.clear();
  jobs_.clear();
  banners_.clear();
  playing_ = 0;
}

bool simulated_ad_network::network_reachable() const {
  std::lock_guard lock(mutex_);
  return reachable_locked();
}

std::vector<std::string> simulated_ad_network::take_history() {
  std::lock_guard lock(mutex_);
  return std::exchange(history_, {});
}

// ================================================================================================
// Requests (frame thread)
// ================================================================================================

void simulated_ad_network::initialise(std::string_view app_id) {
  std::lock_guard lock(mutex_);
  note("initialise " + std::string(app_id));
  // Repeated calls still add a history line; only the log message is limited to the first.
  if (told_) return;
  told_ = true;
  log_.write("advertising: a simulated network on this machine; its ads are placeholders");
}

ad_id simulated_ad_network::show_top_banner(std::string_view unit) {
  std::lock_guard lock(mutex_);
  // Banners and ads draw ids from one counter. The first id is 1, which leaves 0 free to mean that
  // no video is playing.
  const ad_id id = ++next_id_;
  banners_[id] = {{.id = id, .top = true, .size = {320, 50}, .at = {}}};
  note("top banner " + id_text(id) + " " + std::string(unit));
  return id;
}

ad_id simulated_ad_network::show_banner(std::string_view unit, ad_size size, ad_position at) {
  std::lock_guard lock(mutex_);
  const ad_id id = ++next_id_;
  banners_[id] = {{.id = id, .top = false, .size = size, .at = at}};
  note("banner " + id_text(id) + " " + std::string(unit) + " " + format_decimal(size.width) + "x" +
       format_decimal(size.height) + " at " + format_decimal(at.x) + "," + format_decimal(at.y));
  return id;
}

void simulated_ad_network::destroy_banner(ad_id banner) {
  std::lock_guard lock(mutex_);
  if (banners_.erase(banner)) note("destroy banner " + id_text(banner));
}

ad_id simulated_ad_network::load_interstitial(std::string_view unit) {
  std::lock_guard lock(mutex_);
  const ad_id id = ++next_id_;
  // With empty handlers the outcome calls nothing, but its delivery still sets the flag that
  // is_loaded reads.
  ads_[id] = ad{.kind = ad_kind::interstitial, .handlers = {}, .owner = {}};
  note("load interstitial " + id_text(id) + " " + std::string(unit));
  // The due time is fixed here: with the default latency of 2 seconds, a load asked for at 5 is
  // due at 7, even if the latency changes meanwhile.
  schedule_locked(now_locked() + latency_, job_kind::finish_load, id);
  return id;
}

void simulated_ad_network::show_interstitial(ad_id interstitial) {
  std::lock_guard lock(mutex_);
  note("show interstitial " + id_text(interstitial));
}

ad_id simulated_ad_network::load_rewarded(std::string_view unit, rewarded_ad_handlers handlers,
                                          service_owner owner) {
  std::lock_guard lock(mutex_);
  const ad_id id = ++next_id_;
  ads_[id] = ad{.kind = ad_kind::rewarded, .handlers = std::move(handlers), .owner = owner};
  note("load rewarded " + id_text(id) + " " + std::string(unit));
  schedule_locked(now_locked() + latency_, job_kind::finish_load, id);
  return id;
}

void simulated_ad_network::show_rewarded(ad_id rewarded) {
  std::lock_guard lock(mutex_);
  note("show rewarded " + id_text(rewarded));
  auto it = ads_.find(rewarded);
  if (it == ads_.end() || it->second.kind != ad_kind::rewarded) return;
  ad& a = it->second;
  // The worker may have finished the load while its delivery is still queued. The game has not
  // heard of it yet, so the ad is refused until the frame thread's flag is set as well.
  if (!a.loaded_on_frame_thread || a.state != ad_state::loaded || playing_) {
    const std::string message = playing_ ? "Another ad is showing." : not_ready_message;
    deliver(rewarded, [message](const rewarded_ad_handlers& h) {
      if (h.failed_to_show) h.failed_to_show(message);
    });
    return;
  }
  // A shown video is used up: the game sees it as no longer loaded from now on.
  a.state = ad_state::showing;
  a.loaded_on_frame_thread = false;
  playing_ = rewarded;
  // A 15 second video shown at 10 ends at 25. The same value drives the countdown in screen() and
  // the job that ends the video, so the two agree.
  video_ends_ = now_locked() + video_length_;
  schedule_locked(video_ends_, job_kind::finish_video, rewarded);
  deliver(rewarded, [](const rewarded_ad_handlers& h) {
    if (h.opening) h.opening();
  });
}

bool simulated_ad_network::is_loaded(ad_id id) const {
  std::lock_guard lock(mutex_);
  pump_without_worker();
  auto it = ads_.find(id);
  return it != ads_.end() && it->second.loaded_on_frame_thread;
}

advertising::on_screen simulated_ad_network::screen() const {
  std::lock_guard lock(mutex_);
  pump_without_worker();
  on_screen s;
  for (auto& [id, b] : banners_) s.banners.push_back(b.where);
  s.video = playing_;
  // The end may have passed before the worker gets to its job, hence the floor of 0.
  if (playing_) s.video_seconds_left = std::max(0.0, video_ends_ - now_locked());
  return s;
}

void simulated_ad_network::close_video() {
  std::lock_guard lock(mutex_);
  if (playing_) end_video_locked(false);
}

bool simulated_ad_network::watch_video() {
  std::lock_guard lock(mutex_);
  if (!playing_) return false;
  // The video's own job stays queued; when it comes due it finds another value in playing_ and
  // does nothing.
  end_video_locked(true);
  return true;
}

void simulated_ad_network::end_video_locked(bool watched) {
  const ad_id id = playing_;
  // Cleared before anything is posted, so by the time the closed handler runs the game may show
  // another ad.
  playing_ = 0;
  ads_[id].state = ad_state::used;
  note(std::string(watched ? "watched " : "closed early ") + id_text(id));
  // The reward is posted ahead of the closing, and a video closed early posts the closing alone.
  if (watched)
    deliver(id, [](const rewarded_ad_handlers& h) {
      if (h.earned_reward) h.earned_reward(reward_amount, reward_type);
    });
  deliver(id, [](const rewarded_ad_handlers& h) {
    if (h.closed) h.closed();
  });
}

// ================================================================================================
// The worker
// ================================================================================================

void simulated_ad_network::schedule_locked(double due, job_kind what, ad_id id) {
  jobs_.push_back({due, next_seq_++, what, id});
  // In virtual time a new job needs no wake-up, since advance() wakes the worker once the clock
  // reaches it.
  if (time_ == time_kind::real) wake_.notify_all();
}

void simulated_ad_network::advance(double seconds) {
  if (time_ != time_kind::virtual_) return;
  std::unique_lock lock(mutex_);
  virtual_now_ += std::max(0.0, seconds);
  if (!has_worker) {
    run_due_locked();
    return;
  }
  // Most frames have nothing due: they need no word with the worker.
  const auto next = next_job_locked();
  // With a load due at 2.0, advancing from 0 to 1.5 returns here; a further 0.5 reaches 2.0
  // exactly, which counts as due.
  if (next == jobs_.end() || next->due > virtual_now_) return;
  const std::uint64_t step = ++time_steps_;
  wake_.notify_all();
  // The wait releases the lock, which the worker needs to run the jobs. Testing stopping_ too
  // keeps the caller from waiting on a worker that has ended.
  settled_.wait(lock, [&] { return steps_done_ >= step || stopping_; });
}

std::vector<simulated_ad_network::job>::iterator simulated_ad_network::next_job_locked() {
  return std::min_element(jobs_.begin(), jobs_.end(), [](const job& a, const job& b) {
    // Jobs due at the same moment run in the order they were queued, so outcomes don't depend on
    // their place in the vector.
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
}

void simulated_ad_network::run_due_locked() {
  for (auto next = next_job_locked(); next != jobs_.end() && next->due <= now_locked();
       next = next_job_locked()) {
    // Copied out first, because the erase invalidates the iterator. The next job is then searched
    // for afresh.
    const job j = *next;
    jobs_.erase(next);
    run_job_locked(j);
  }
}

void simulated_ad_network::pump_without_worker() const {
  // Only where no thread can be started: the frame thread's own questions move the network on.
  if (has_worker || time_ != time_kind::real) return;
  const_cast<simulated_ad_network*>(this)->run_due_locked();
}

void simulated_ad_network::run_worker() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    run_due_locked();
    const double now = now_locked();
    const auto next = next_job_locked();
    if (time_ == time_kind::virtual_) {
      // The lock has been held since the due jobs ran, so the steps marked done are exactly those
      // whose jobs have been handled.
      steps_done_ = time_steps_;
      settled_.notify_all();
      wake_.wait(lock, [&] { return stopping_ || time_steps_ != steps_done_; });
    } else if (next != jobs_.end()) {
      // A new job cuts this wait short, as it may be due sooner. Waking early is harmless: the
      // loop looks at the clock and the queue again.
      wake_.wait_for(lock, std::chrono::duration<double>(next->due - now));
    } else {
      wake_.wait(lock);
    }
  }
  settled_.notify_all();
}

void simulated_ad_network::run_job_locked(const job& j) {
  auto it = ads_.find(j.id);
  if (it == ads_.end()) return;
  ad& a = it->second;
  // Handled before the loading test below, which would drop a video job. If the video was closed
  // at 18 and its job comes due at 25, playing_ no longer matches and no reward is given.
  if (j.what == job_kind::finish_video) {
    if (playing_ == j.id) end_video_locked(true);
    return;
  }
  if (a.state != ad_state::loading) return;
  // Conditions are judged when the load comes due, not when it was asked for. The network is
  // tested first, so being offline with no fill reports the network error.
  const char* failure = !reachable_locked() ? no_network_message
                        : !fill_            ? no_fill_message
                                            : nullptr;
  if (failure) {
    a.state = ad_state::failed;
    note("failed to load " + id_text(j.id) + ": " + failure);
    deliver(j.id, [message = std::string(failure)](const rewarded_ad_handlers& h) {
      if (h.failed_to_load) h.failed_to_load(message);
    });
    return;
  }
  a.state = ad_state::loaded;
  note("loaded " + id_text(j.id));
  deliver(
      j.id,
      [](const rewarded_ad_handlers& h) {
        if (h.loaded) h.loaded();
      },
      true);
}

void simulated_ad_network::deliver(ad_id id, handler_call call, bool becomes_loaded) {
  // The caller must hold mutex_ and pass an existing id, since indexing the map with an unknown
  // one would insert an ad.
  const service_owner owner = ads_[id].owner;
  post_to_frame_thread(
      [this, id, call = std::move(call), becomes_loaded] {
        // The handler is game code and may call back in, so it runs with the lock released.
        rewarded_ad_handlers handlers;
        {
          std::lock_guard lock(mutex_);
          auto it = ads_.find(id);
          if (it == ads_.end()) return;
          if (becomes_loaded) it->second.loaded_on_frame_thread = true;
          // Handlers are copied so the call survives the ad: a handler may restart the network,
          // which erases the entry.
          handlers = it->second.handlers;
        }
        call(handlers);
      },
      owner);
}

}  // namespace platform
