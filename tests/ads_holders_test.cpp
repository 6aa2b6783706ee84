// The ad holders on a small scene of their own: the letter icon checks, the waiting routines, the
// fresh loads of pause and resume, the reward opening a letter, and the run-long holders keeping
// their state across scene loads. The recording network plays the network's part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/admob.h"
#include "platform/core/scene.h"
#include "shell/letters.h"
#include "state/keys.h"
#include "support/harness.h"

namespace {

// Stands in for the letter manager: counts the letters it was asked to open.
class letter_counter : public platform::behaviour_of<letter_counter> {
 public:
  int letters = 0;
  const platform::operation_table& operations() const override {
    static const auto t =
        platform::operation_table::of<letter_counter>({{"on_letter", &letter_counter::on_letter}});
    return t;
  }
  void on_letter() { ++letters; }
};

// Builds the same scene for "main" and "other" except for the reward holder, which only "main"
// adds. The icon, the prompt and the letter window start hidden, so a test that finds one active
// knows the holders opened it.
void letter_scene(platform::scene& s, bool with_reward) {
  auto& canvas = s.add_root("Canvas");
  canvas.ui_root = true;
  canvas.add_child("letter_wind").set_active(false);
  canvas.add_child("letter_pop").set_active(false);
  // The letter window, as bare as the letter manager allows.
  auto& letter = canvas.add_child("zukan4");
  // The children are numbered from 1 to 16, while the keys summed in letters() are numbered from 0
  // to 15.
  for (int n = 1; n <= 16; ++n) letter.add_child("Tips" + std::to_string(n)).set_active(false);
  letter.add_child("clause").set_active(false);
  letter.set_active(false);
  s.add_root("letter_manager").add<game::letter_manager>();
  s.add_root("AdMobBanner").add<game::AdMobBanner>();
  s.add_root("AdMobBanner2").add<game::AdMobBanner2>();
  s.add_root("Admob_Interstitial").add<game::Admob_Interstitial>();
  if (with_reward) s.add_root("Admob_reward").add<game::Admob_reward>();
}

// Starts every test in "main" with its holders made and their first loads already asked for, and
// registers "other" so that a test can leave and come back. Tests play the network by calling
// finish_loading, fail_loading, open, reward and close on ads, then run a frame so that the
// handlers are called.
struct holders : testing_support::engine_fixture {
  holders() {
    log.set_echo_to_stderr(false);
    e.register_scene("other", [](platform::scene& s) { letter_scene(s, false); });
    start_scene("main", [](platform::scene& s) { letter_scene(s, true); });
  }
  bool icon() { return s().find_path("Canvas/letter_wind")->active_self(); }
  void hide_icon() { s().find_path("Canvas/letter_wind")->set_active(false); }
  // Letters read, summed over the sixteen counts.
  int letters() {
    // Summing spares the tests from knowing which of the sixteen letters the reward opened.
    int sum = 0;
    for (int i = 0; i < 16; ++i) sum += read(game::keys::KEY_Tips_CURRNT(i));
    return sum;
  }
  // Both lookups are dereferenced unchecked, so call this only with "main" loaded; "other" is
  // built without this holder.
  game::Admob_reward& reward() { return *s().find("Admob_reward")->get<game::Admob_reward>(); }
  // Counts history lines that start with the prefix: rfind with position 0 can match only at the
  // beginning. "load rewarded" thus counts each such load whatever id follows it.
  long count(const std::string& prefix) {
    return std::count_if(ads.history.begin(), ads.history.end(),
                         [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  std::vector<std::string> log_lines() { return log.take_recent(); }
};

TEST_F(holders, a_loaded_video_shows_the_hidden_icon_within_ten_seconds) {
  // The holder asked for this video when the scene started, so the test only has to complete that
  // load.
  ads.finish_loading(ads.last_rewarded());
  frame();
  EXPECT_EQ(log_lines(), std::vector<std::string>{"HandleRewardedAdLoaded event received"});
  // One frame plus 9.8 s stays just short of the 10 s check, and the next 0.3 s carries the time
  // past it. The same pair of steps brackets the second check at about 20 s.
  run(9.8);
  EXPECT_FALSE(icon()) << "the first check falls 10 s after the first frame";
  run(0.3);
  EXPECT_TRUE(icon());
  hide_icon();  // the player tapped it; the prompt is open
  run(9.8);
  EXPECT_FALSE(icon());
  run(0.3);
  EXPECT_TRUE(icon()) << "the check looks only at the icon";
}

TEST_F(holders, the_watched_video_opens_a_letter_at_the_reward_and_reloads_after_closing) {
  ads.finish_loading(ads.last_rewarded());
  frame();
  // Empties the log of the loaded message, so the exact list compared below begins with the
  // opening.
  log_lines();
  reward().UserChoseToWatchAd();
  EXPECT_EQ(ads.history.back(), "show rewarded " + std::to_string(ads.last_rewarded()));
  // Kept in a variable because last_rewarded() moves on to a new id with each load.
  const platform::ad_id shown = ads.last_rewarded();
  ads.open(shown);
  ads.reward(shown, 1, "Reward");
  frame();
  EXPECT_EQ(letters(), 1) << "the letter opens at the reward, before the closing";
  EXPECT_TRUE(s().find_path("Canvas/zukan4")->active_self());
  ads.close(shown);
  frame();
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "HandleRewardedAdOpening event received",
                             "HandleRewardedAdRewarded event received for 1閉じます？ Reward",
                             "HandleRewardedAdClosed event received"}));
  // Counted after the frame that told the closing, so the wait is measured from there: nothing at
  // 29.9 s, one more load by 30.1 s.
  const long loads = count("load rewarded");
  run(29.9);
  EXPECT_EQ(count("load rewarded"), loads);
  run(0.2);
  EXPECT_EQ(count("load rewarded"), loads + 1) << "closing waits 30 s, then loads";
}

TEST_F(holders, a_video_closed_early_opens_no_letter) {
  ads.finish_loading(ads.last_rewarded());
  frame();
  reward().UserChoseToWatchAd();
  // Closed with no reward call before it, so neither the letter count nor the letter window may
  // change.
  ads.close(ads.last_rewarded());
  frame();
  EXPECT_EQ(letters(), 0);
  EXPECT_FALSE(s().find_path("Canvas/zukan4")->active_self());
}

TEST_F(holders, yes_without_a_video_brings_the_prompt_back_and_reloads_once_reachable) {
  // The load asked for at the start has not been finished, so the yes finds no video: the prompt
  // returns and no show reaches the network.
  reward().UserChoseToWatchAd();
  EXPECT_TRUE(s().find_path("Canvas/letter_pop")->active_self());
  EXPECT_EQ(count("show rewarded"), 0);
  ads.reachable = false;
  const long loads = count("load rewarded");
  // Twice the 30 s wait passes with the network off, so a routine that gave up or loaded
  // regardless would be noticed.
  run(60.1);
  EXPECT_EQ(count("load rewarded"), loads) << "no network: the routine keeps waiting";
  ads.reachable = true;
  run(30);
  EXPECT_EQ(count("load rewarded"), loads + 1);
  // Two more waits pass with the network on; the count staying at loads + 1 shows that the routine
  // did not go round again.
  run(60);
  EXPECT_EQ(count("load rewarded"), loads + 1) << "each routine ends with its one load";
}

TEST_F(holders, two_failed_loads_start_two_routines_and_two_loads_follow) {
  const platform::ad_id first = ads.last_rewarded();
  // Called on the holder directly, so a second load starts without pausing the engine. The first
  // id is read beforehand, since last_rewarded() then gives the second.
  reward().on_app_pause();  // a second load in flight
  const platform::ad_id second = ads.last_rewarded();
  ads.fail_loading(first, "Network Error");
  ads.fail_loading(second, "Network Error");
  // Both failures are told in this one frame, including that of the first load, which a newer one
  // has already replaced.
  frame();
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{
                "HandleRewardedAdFailedToLoad event received with message: Network Error",
                "HandleRewardedAdFailedToLoad event received with message: Network Error"}));
  const long loads = count("load rewarded");
  run(30.1);
  // Each failure has its own 30 s wait, and neither cancels the other, hence two loads and not
  // one.
  EXPECT_EQ(count("load rewarded"), loads + 2);
}

TEST_F(holders, pause_and_resume_each_start_a_fresh_load_that_drops_the_loaded_video) {
  ads.finish_loading(ads.last_rewarded());
  frame();
  const long loads = count("load rewarded");
  e.pause_app();
  EXPECT_EQ(count("load rewarded"), loads + 1);
  e.resume_app();
  EXPECT_EQ(count("load rewarded"), loads + 2);
  // Long enough for an icon check to fall due. The first video had finished loading, so the icon
  // would show here if the holder still counted it.
  run(10.1);
  EXPECT_FALSE(icon()) << "the loaded video was dropped; the fresh one is not loaded yet";
  ads.finish_loading(ads.last_rewarded());
  run(10.1);
  EXPECT_TRUE(icon());
}

TEST_F(holders, a_loaded_interstitial_shows_the_icon_20_s_after_start_and_every_300_s) {
  // Reads the id out of the first history line of this kind: for "load interstitial 3" the 18
  // characters of the prefix are cut and 3 is parsed. This relies on the holder having asked for
  // its load at the start, because the search result is used unchecked.
  const auto interstitial = std::stoull(
      ads.history[static_cast<std::size_t>(std::find_if(ads.history.begin(), ads.history.end(),
                                                        [](const std::string& l) {
                                                          return l.rfind("load interstitial", 0) ==
                                                                 0;
                                                        }) -
                                           ads.history.begin())]
          .substr(std::string("load interstitial ").size()));
  ads.finish_loading(interstitial);
  // No rewarded video ever loads: only the interstitial check brings the icon.
  run(19.9);
  EXPECT_FALSE(icon());
  run(0.2);
  EXPECT_TRUE(icon()) << "20 s after the holder was made";
  hide_icon();
  // The icon came at 20 s and the clock now stands at about 20.1 s, so 299.8 s leads to 319.9 s,
  // just before the next showing at 320 s, and 0.3 s more passes it.
  run(299.8);
  EXPECT_FALSE(icon());
  run(0.3);
  EXPECT_TRUE(icon()) << "and every 300 s after";
  hide_icon();
  e.pause_app();
  EXPECT_FALSE(icon());
  e.resume_app();
  EXPECT_TRUE(icon()) << "on resume, at once";
  hide_icon();
  // Time is counted from the resume here: nothing after 299.8 s, the icon by 300.1 s.
  run(299.8);
  EXPECT_FALSE(icon()) << "the resume restarted the 300 s";
  run(0.3);
  EXPECT_TRUE(icon());
}

TEST_F(holders, the_run_long_holders_keep_their_state_across_scene_loads) {
  EXPECT_EQ(count("top banner"), 1);
  EXPECT_EQ(count("load interstitial"), 1);
  s().find("AdMobBanner2")->call("RequestBanner");
  run(100);
  // Copied as a number before the loads. After 100 s it is far from a fresh timer, so a holder
  // made anew would fail the comparison at the end.
  const double adtime = s().find("Admob_Interstitial")->get<game::Admob_Interstitial>()->Adtime;
  e.load_scene("other");
  frame();
  e.load_scene("main");
  frame();
  EXPECT_EQ(count("top banner"), 1) << "no second banner";
  EXPECT_EQ(count("load interstitial"), 1) << "no second interstitial";
  EXPECT_EQ(count("destroy banner"), 0) << "the rectangle stays up";
  auto* rect = s().find("AdMobBanner2")->get<game::AdMobBanner2>();
  EXPECT_NE(rect->bannerView, 0u);
  // Destroying through the kept bannerView raises the count from 0 to 1, so the handle still names
  // the live rectangle.
  rect->Banner_clause();
  EXPECT_EQ(count("destroy banner"), 1);
  // One frame was run after each of the two loads, so the timer must have grown by just those two
  // frames; loading a scene adds no time of its own.
  EXPECT_NEAR(s().find("Admob_Interstitial")->get<game::Admob_Interstitial>()->Adtime,
              adtime + 2 * frame_seconds, 1e-9)
      << "the 300 s timer goes on across loads";
}

}  // namespace
