// The advertising holders: the top banner, the 200x200 rectangle, the interstitial that brings the
// letter icon back, and the rewarded video that pays out a letter.
//
// The banner, rectangle and interstitial holders live for the whole run of the app. Every scene
// carries one object of each; the first one made in a run does the holder's creation work, and the
// ones of later scenes take over its state (the banner on screen, the interstitial and its timer),
// which the engine keeps for the run. So a scene load neither repeats a request nor restarts a
// timer. `Admob_reward` lives with "main".
#pragma once

#include "platform/services/advertising.h"
#include "platform/core/behaviour.h"

namespace game {

// A plain ad request: no targeting, no extras.
struct ad_request {};

class AdMobBanner : public platform::behaviour_of<AdMobBanner> {
 public:
  platform::ad_id bannerView = 0;
  ad_request request;

  void on_create() override;
  // RequestBanner.
  const platform::operation_table& operations() const override;
  void RequestBanner();
};

// Shows nothing by itself: the controls of the windows that carry the rectangle call it.
class AdMobBanner2 : public platform::behaviour_of<AdMobBanner2> {
 public:
  platform::ad_id bannerView = 0;
  ad_request request;

  void on_create() override;
  // RequestBanner, Banner_clause.
  const platform::operation_table& operations() const override;
  void RequestBanner();
  void Banner_clause();

  static constexpr platform::ad_size size{200, 200};
  static constexpr platform::ad_position at{80, 280};
};

class Admob_Interstitial : public platform::behaviour_of<Admob_Interstitial> {
 public:
  platform::ad_id _interstitial = 0;
  bool interstFlag = false;
  double Adtime = 280;

  void on_create() override;
  void on_update(double seconds) override;
  void on_app_resume() override;
  // RequestInterstitial, InterstitialShow, onAdLoaded.
  const platform::operation_table& operations() const override;
  void RequestInterstitial();
  void InterstitialShow();
  void onAdLoaded();

  static constexpr double check_interval = 300;

 private:
  void show_icon_if_flagged();
  void keep();  // the run's copy of the fields follows this holder's
};

// On "Admob_reward".
class Admob_reward : public platform::behaviour_of<Admob_reward> {
 public:
  platform::ad_id rewardedAd = 0;
  platform::scene_object* CANVAS = nullptr;
  double set_time = 0;
  double re_FEVER_INF_time = 10;
  platform::scene_object* messageText = nullptr;
  int count = 0;

  void on_first_frame() override;
  void on_update(double seconds) override;
  void on_app_pause() override;
  void on_app_resume() override;
  // RequestRewardAd, UserChoseToWatchAd, ShowRewardResult, CreateAndLoadRewardedAd, and
  // no_letter_OFF, which hides the word that a video closed early brought no letter.
  const platform::operation_table& operations() const override;

  void RequestRewardAd();
  void UserChoseToWatchAd();
  void ShowRewardResult();
  void CreateAndLoadRewardedAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(double amount, const std::string& type);
  void HandleRewardedAdClosed();
  void no_letter_OFF();

  static constexpr double reconnect_wait = 30;
  // How long "Canvas/no_letter" stays after a video closed before its reward.
  static constexpr double no_letter_seconds = 4;

 private:
  // Waits 30 s and loads once the network is reachable; each start runs on its own.
  platform::routine _waitConnectReward();
  void load(bool all_handlers);
  void fresh_load();  // pause and resume
  bool earned_ = false;  // the playing video has paid its reward
};

}  // namespace game
