// An advertising network simulated on this machine, for builds with no ad SDK: loads take time and
// can fail (no network, no fill), their outcomes arrive from a worker thread through the frame's
// service-event step, and a rewarded video plays full screen with a countdown and a close control.
// Banners show a placeholder creative where a real one would be (drawn by ad_view.h).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/advertising.h"

namespace platform {

class log_sink;

// Whether this machine has a network interface up other than the loopback one.
bool machine_has_network();

class simulated_ad_network final : public advertising {
 public:
  enum class time_kind {
    real,     // loads and videos run on the steady clock
    virtual_  // time moves only by advance(): headless runs are exact
  };
  explicit simulated_ad_network(log_sink& log, time_kind time = time_kind::real);
  ~simulated_ad_network() override;
  simulated_ad_network(const simulated_ad_network&) = delete;
  simulated_ad_network& operator=(const simulated_ad_network&) = delete;

  // Network conditions. Reachability comes from the machine unless forced.
  void force_network(std::optional<bool> reachable) override;
  void set_fill(bool fill);
  void set_latency(double seconds);  // of every load from now on; negative counts as 0
  double latency() const;
  // How long a rewarded video plays before its reward.
  void set_video_length(double seconds);

  // Virtual time only: moves it on and returns once the worker has handed over every load and
  // countdown due by then, so the next frame's service-event step sees them.
  void advance(double seconds);
  // The app's process ended: every ad, load and banner of it is gone (network conditions stay).
  // Nothing of the old run may reach the handlers of the next.
  void restart();
  // The player watches the playing video to its end now (its countdown runs out). False when none
  // plays.
  bool watch_video();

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
  bool network_reachable() const override;
  on_screen screen() const override;
  void close_video() override;

  // What the service was asked, one line each, in the forms recording_advertising writes; taken
  // (and cleared) by the caller.
  std::vector<std::string> take_history();

  static constexpr const char* no_network_message = "Network Error";
  static constexpr const char* no_fill_message = "No fill.";
  static constexpr const char* not_ready_message = "The ad is not ready.";
  static constexpr double reward_amount = 1;
  static constexpr const char* reward_type = "Reward";

 private:
  enum class ad_kind { interstitial, rewarded };
  enum class ad_state { loading, loaded, failed, showing, used };
  struct ad {
    ad_kind kind;
    ad_state state = ad_state::loading;   // as the worker knows it
    bool loaded_on_frame_thread = false;  // as the game sees it, changed on delivery
    rewarded_ad_handlers handlers;
    service_owner owner;
  };
  enum class job_kind { finish_load, finish_video };
  struct job {
    double due;
    std::uint64_t seq;
    job_kind what;
    ad_id id;
  };

  double now_locked() const;
  bool reachable_locked() const;
  void note(std::string line);
  void schedule_locked(double due, job_kind what, ad_id id);
  void run_worker();
  std::vector<job>::iterator next_job_locked();
  void run_due_locked();  // every job due by now
  void pump_without_worker() const;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool has_worker = false;  // a page built without threads
#else
  static constexpr bool has_worker = true;
#endif
  void run_job_locked(const job& j);
  // Hands a call of the ad's handlers to the frame thread; `becomes_loaded` makes the game see it
  // loaded from that moment.
  using handler_call = std::function<void(const rewarded_ad_handlers&)>;
  void deliver(ad_id id, handler_call call, bool becomes_loaded = false);
  void end_video_locked(bool watched);

  log_sink& log_;
  const time_kind time_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the worker: a job, a time step or the end
  std::condition_variable settled_;  // advance(): the worker caught up
  double virtual_now_ = 0;
  std::uint64_t time_steps_ = 0, steps_done_ = 0;
  bool stopping_ = false;
  std::optional<bool> forced_network_;
  bool fill_ = true;
  double latency_ = 2.0;
  double video_length_ = 15.0;
  ad_id next_id_ = 0;
  std::uint64_t next_seq_ = 0;
  std::map<ad_id, ad> ads_;
  std::vector<job> jobs_;
  struct banner_view {
    on_screen::banner where;
  };
  std::map<ad_id, banner_view> banners_;
  ad_id playing_ = 0;
  double video_ends_ = 0;
  std::vector<std::string> history_;
  bool told_ = false;   // the log hears once what kind of network this is
  std::thread worker_;  // last: started once everything above exists
};

}  // namespace platform
