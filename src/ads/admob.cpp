// The advertising holders.
#include "ads/admob.h"

#include "ads/ad_settings.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "shell/letters.h"
#include "shell/text_manager.h"

namespace game {

namespace {

// What the run-long holders hold, kept by the engine across scene loads.
struct holders_of_run {
  // The `_made` flags are kept apart from the identifiers because 0 is a normal outcome: with no
  // unit configured the creation work is done, yet there is no banner to take over.
  bool banner_made = false;
  platform::ad_id banner = 0;
  bool rectangle_made = false;
  platform::ad_id rectangle = 0;
  bool interstitial_made = false;
  platform::ad_id interstitial = 0;
  bool interstFlag = false;
  double Adtime = 280;
};

// Every holder reaches the same record through the engine, whichever scene its object belongs to.
holders_of_run& run_of(const platform::behaviour& b) {
  return b.engine().run_lasting<holders_of_run>();
}

// With no valid app identifier nothing is initialised. `check_settings` then leaves the units
// empty as well, so the requests that follow return early.
void initialise_service(const platform::behaviour& b) {
  const auto& s = settings_of(b.engine());
  if (!s.app_id.empty()) b.engine().ads().initialise(s.app_id);
}

// The letter icon, looked up afresh under "Canvas". The title scene has none.
void show_letter_icon(const platform::behaviour& b) {
  // A missing canvas or icon is passed over silently, so callers need not know which scene they
  // are in.
  platform::scene_object* canvas = b.find("Canvas");
  if (platform::scene_object* icon = canvas ? canvas->find_child("letter_wind") : nullptr)
    icon->set_active(true);
}

}  // namespace

// ================================================================================================
// AdMobBanner, AdMobBanner2
// ================================================================================================

const platform::operation_table& AdMobBanner::operations() const {
  // Built on the first call and shared by all objects of the class.
  static const auto table =
      platform::operation_table::of<AdMobBanner>({{"RequestBanner", &AdMobBanner::RequestBanner}});
  return table;
}

void AdMobBanner::on_create() {
  auto& run = run_of(*this);
  if (run.banner_made) {
    bannerView = run.banner;
    return;
  }
  // Set before the request, so a run without a banner unit also counts as done and later scenes do
  // not try again.
  run.banner_made = true;
  initialise_service(*this);
  RequestBanner();
}

void AdMobBanner::RequestBanner() {
  const auto& unit = settings_of(engine()).banner_unit;
  if (unit.empty()) return;
  request = ad_request{};
  bannerView = engine().ads().show_top_banner(unit);
  // The run's copy is what the next scene's holder picks up in `on_create`; without it that holder
  // would start with 0.
  run_of(*this).banner = bannerView;
}

const platform::operation_table& AdMobBanner2::operations() const {
  static const auto table = platform::operation_table::of<AdMobBanner2>({
      {"RequestBanner", &AdMobBanner2::RequestBanner},
      {"Banner_clause", &AdMobBanner2::Banner_clause},
  });
  return table;
}

// The first holder of the run only prepares the service; no rectangle is requested until
// `RequestBanner` is called.
void AdMobBanner2::on_create() {
  auto& run = run_of(*this);
  if (run.rectangle_made) {
    bannerView = run.rectangle;
    return;
  }
  run.rectangle_made = true;
  initialise_service(*this);
}

void AdMobBanner2::RequestBanner() {
  const auto& unit = settings_of(engine()).rectangle_unit;
  if (unit.empty()) return;
  // A second request replaces the rectangle rather than stacking another one under it.
  if (bannerView) engine().ads().destroy_banner(bannerView);
  request = ad_request{};
  bannerView = engine().ads().show_banner(unit, size, at);
  // Stored for the run too, so a holder made later can still replace or remove this rectangle.
  run_of(*this).rectangle = bannerView;
}

// Both copies go back to 0. If the run's copy stayed, the next scene's holder would take over the
// identifier of a destroyed banner. A second call finds 0 and destroys nothing.
void AdMobBanner2::Banner_clause() {
  if (bannerView) engine().ads().destroy_banner(bannerView);
  bannerView = 0;
  run_of(*this).rectangle = 0;
}

// ================================================================================================
// Admob_Interstitial
// ================================================================================================

const platform::operation_table& Admob_Interstitial::operations() const {
  static const auto table = platform::operation_table::of<Admob_Interstitial>({
      {"RequestInterstitial", &Admob_Interstitial::RequestInterstitial},
      {"InterstitialShow", &Admob_Interstitial::InterstitialShow},
      {"onAdLoaded", &Admob_Interstitial::onAdLoaded},
  });
  return table;
}

// The first holder starts from its own defaults and writes them to the run through
// `RequestInterstitial`; later ones read them back, so the timer carries on across scene loads.
void Admob_Interstitial::on_create() {
  auto& run = run_of(*this);
  if (run.interstitial_made) {
    _interstitial = run.interstitial;
    interstFlag = run.interstFlag;
    Adtime = run.Adtime;
    return;
  }
  run.interstitial_made = true;
  RequestInterstitial();
}

// Copies in one direction only, from holder to run. Any method that changes one of these three
// fields has to end with it, or the next scene resumes from old values.
void Admob_Interstitial::keep() {
  auto& run = run_of(*this);
  run.interstitial = _interstitial;
  run.interstFlag = interstFlag;
  run.Adtime = Adtime;
}

void Admob_Interstitial::RequestInterstitial() {
  const auto& unit = settings_of(engine()).interstitial_unit;
  if (!unit.empty()) _interstitial = engine().ads().load_interstitial(unit);
  // Runs even without a unit, so the run's record is filled in either way.
  keep();
}

void Admob_Interstitial::InterstitialShow() {
  // 0 means no interstitial was ever requested.
  if (_interstitial) engine().ads().show_interstitial(_interstitial);
}

void Admob_Interstitial::onAdLoaded() {
  InterstitialShow();
}

void Admob_Interstitial::on_update(double seconds) {
  Adtime += seconds;
  // `Adtime` starts at 280, so the first look comes just over 20 s into the run and later ones
  // just over 300 s apart. The timer restarts even when nothing is loaded, so a miss waits for a
  // whole new interval.
  if (Adtime > check_interval) {
    if (engine().ads().is_loaded(_interstitial)) interstFlag = true;
    Adtime = 0;
  }
  show_icon_if_flagged();
  keep();
}

void Admob_Interstitial::on_app_resume() {
  // Coming back to the app looks at once instead of waiting for the timer. The timer restarts only
  // if the interstitial is loaded; otherwise the running interval continues.
  if (engine().ads().is_loaded(_interstitial)) {
    interstFlag = true;
    Adtime = 0;
  }
  show_icon_if_flagged();
  keep();
}

// The flag stands for one attempt at showing the icon: it is cleared afterwards even in a scene
// that has no icon.
void Admob_Interstitial::show_icon_if_flagged() {
  if (!interstFlag) return;
  show_letter_icon(*this);
  interstFlag = false;
}

// ================================================================================================
// Admob_reward
// ================================================================================================

const platform::operation_table& Admob_reward::operations() const {
  static const auto table = platform::operation_table::of<Admob_reward>({
      {"RequestRewardAd", &Admob_reward::RequestRewardAd},
      {"UserChoseToWatchAd", &Admob_reward::UserChoseToWatchAd},
      {"ShowRewardResult", &Admob_reward::ShowRewardResult},
      {"CreateAndLoadRewardedAd", &Admob_reward::CreateAndLoadRewardedAd},
      {"no_letter_OFF", &Admob_reward::no_letter_OFF},
  });
  return table;
}

void Admob_reward::on_first_frame() {
  // The service takes the app's identifier; handing it the rewarded unit's would be refused by a
  // real network.
  initialise_service(*this);
  // Has to follow the initialisation above, as the request goes to that same service.
  RequestRewardAd();
  CANVAS = find("Canvas");
}

void Admob_reward::RequestRewardAd() {
  load(true);
}

// Loads with only the loaded, earned and closed handlers. A failure to load is then not reported
// here, so it does not start the wait for a retry.
void Admob_reward::CreateAndLoadRewardedAd() {
  load(false);
}

// Both kinds of request end here and replace `rewardedAd`, so the readiness checks elsewhere ask
// about the newest video. Without a unit the previous identifier stays.
void Admob_reward::load(bool all_handlers) {
  const auto& unit = settings_of(engine()).rewarded_unit;
  if (unit.empty()) return;
  platform::rewarded_ad_handlers h;
  // The handlers capture this object, so they may run only while it exists; the owner of its scene
  // object is passed to the service with them.
  h.loaded = [this] { HandleRewardedAdLoaded(); };
  if (all_handlers) {
    h.failed_to_load = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    h.opening = [this] { HandleRewardedAdOpening(); };
    h.failed_to_show = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
  }
  h.earned_reward = [this](double amount, const std::string& type) {
    HandleUserEarnedReward(amount, type);
  };
  h.closed = [this] { HandleRewardedAdClosed(); };
  // The previous video is dropped: its events no longer reach anyone but its own handlers.
  rewardedAd =
      engine().ads().load_rewarded(unit, std::move(h), engine().service_owner_of(object()));
}

void Admob_reward::UserChoseToWatchAd() {
  // A ready video plays at once. Otherwise the prompt is put back and a new load is scheduled, so
  // a later tap can succeed.
  if (engine().ads().is_loaded(rewardedAd)) {
    engine().ads().show_rewarded(rewardedAd);
    return;
  }
  // The canvas may not have been found on the first frame, so it is looked up again here.
  if (!CANVAS) CANVAS = find("Canvas");
  if (platform::scene_object* pop = CANVAS ? CANVAS->find_child("letter_pop") : nullptr)
    pop->set_active(true);
  // The prompt comes back with the message that the video is not ready over it, where the scene
  // has one.
  if (platform::scene_object* info = CANVAS ? CANVAS->find_child("letter_pop_inf") : nullptr)
    info->set_active(true);
  start_routine(_waitConnectReward());
}

void Admob_reward::ShowRewardResult() {
  ++count;
  // The count goes up even when there is no label to show it.
  if (messageText && messageText->label) messageText->label->text = platform::format_decimal(count);
}

void Admob_reward::on_update(double seconds) {
  set_time += seconds;
  if (set_time < re_FEVER_INF_time) return;
  // Reset before the checks, so a video that is not ready is looked at again only after another
  // full `re_FEVER_INF_time`, 10 s by default.
  set_time = 0;
  if (!engine().ads().is_loaded(rewardedAd) || !CANVAS) return;
  if (platform::scene_object* icon = CANVAS->find_child("letter_wind");
      icon && !icon->active_self())
    icon->set_active(true);
}

void Admob_reward::on_app_pause() {
  fresh_load();
}

void Admob_reward::on_app_resume() {
  fresh_load();
}

// The request replaces `rewardedAd`, so the check asks about the new video, not the previous one.
// If it is not loaded yet, the regular look in `on_update` brings the icon up later.
void Admob_reward::fresh_load() {
  RequestRewardAd();
  if (engine().ads().is_loaded(rewardedAd)) show_letter_icon(*this);
}

platform::routine Admob_reward::_waitConnectReward() {
  for (;;) {
    // The wait comes before the test, so even with a network the load starts 30 s later. If the
    // network is still away at 30 s, the next test is at 60 s. One request ends the routine.
    co_await platform::wait_seconds{reconnect_wait};
    if (engine().ads().network_reachable()) {
      RequestRewardAd();
      co_return;
    }
  }
}

void Admob_reward::HandleRewardedAdLoaded() {
  // Only logged: the icon appears through the polling in `on_update`, not through this event.
  log().write("HandleRewardedAdLoaded event received");
}

void Admob_reward::HandleRewardedAdFailedToLoad(const std::string& message) {
  log().write("HandleRewardedAdFailedToLoad event received with message: " + message);
  // Together with the routine's own request this forms a retry loop: each failed load waits at
  // least 30 s, then loads again with all handlers.
  start_routine(_waitConnectReward());
}

void Admob_reward::HandleRewardedAdOpening() {
  log().write("HandleRewardedAdOpening event received");
  // Each video starts unpaid, so a reward from an earlier one cannot hide the notice when this one
  // is closed early.
  earned_ = false;
}

void Admob_reward::HandleRewardedAdFailedToShow(const std::string& message) {
  log().write("HandleRewardedAdFailedToShow event received with message: " + message);
}

void Admob_reward::HandleUserEarnedReward(double amount, const std::string& type) {
  log().write("HandleRewardedAdRewarded event received for " + platform::format_real(amount) +
              "閉じます？ " + type);
  // Read by `HandleRewardedAdClosed` to tell a paid video from one that was cut short. The amount
  // is only logged; one event makes one `on_letter` call whatever its size.
  earned_ = true;
  if (auto* letters = require_behaviour<letter_manager>("letter_manager")) letters->on_letter();
}

void Admob_reward::HandleRewardedAdClosed() {
  log().write("HandleRewardedAdClosed event received");
  // Scheduled before the early return below, so the next video is loaded whether or not this one
  // paid.
  start_routine(_waitConnectReward());
  // Closed before its reward: the player is told, in their language, why no letter opened.
  if (earned_) return;
  platform::scene_object* canvas = find("Canvas");
  platform::scene_object* notice = canvas ? canvas->find_child("no_letter") : nullptr;
  // Without the notice there is nothing to show or hide. A missing label or text manager is
  // milder: the notice still appears, with whatever text it already has.
  if (!notice) return;
  if (platform::scene_object* text = notice->find_child("Text"); text && text->label)
    if (auto* texts = find_behaviour<TEXT_manager>("TEXT_manager"))
      text->label->text = texts->entry(text_table::HOUSE_menu_text, 11);
  notice->set_active(true);
  // The name must match the entry in `operations()`, so renaming one means renaming the other.
  invoke("no_letter_OFF", no_letter_seconds);
}

void Admob_reward::no_letter_OFF() {
  // Looked up again because 4 s have passed since the notice was shown and it may no longer be
  // there.
  platform::scene_object* canvas = find("Canvas");
  if (platform::scene_object* notice = canvas ? canvas->find_child("no_letter") : nullptr)
    notice->set_active(false);
}

}  // namespace game
