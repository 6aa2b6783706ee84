// The simulated ad network: loads take their time and fail without a network or a fill, outcomes
// reach the game only in the frame's service-event step, and a video pays out only when watched.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ad_network_sim.h"
#include "platform/core/scene.h"
#include "support/harness.h"

namespace {

using platform::simulated_ad_network;

// An engine whose advertising is the simulated network on virtual time.
struct network_fixture : ::testing::Test {
  // Declaration order matters: the log comes first because the network and the store are built on
  // it, and the engine comes last because it refers to all the others. Destruction runs the other
  // way, so the engine goes first.
  platform::log_sink log;
  // On virtual time only net.advance moves the network's clock, so the tests do not sleep.
  simulated_ad_network net{log, simulated_ad_network::time_kind::virtual_};
  platform::manual_utc_clock clock;
  platform::recording_audio audio;
  std::unique_ptr<platform::key_value_store> store = platform::key_value_store::in_memory(log);
  platform::engine e{platform::engine_services{.clock = clock,
                                               .store = *store,
                                               .log = log,
                                               .audio = audio,
                                               .data_dir = {},
                                               .ads = &net,
                                               .share = nullptr}};
  std::vector<std::string> told;  // the handlers' calls, in order

  // Loads a scene so the engine has one to step, and forces the network on so that results do not
  // depend on the machine running the tests.
  network_fixture() {
    log.set_echo_to_stderr(false);
    e.register_scene("s", [](platform::scene& s) { s.add_root("holder"); });
    e.load_scene("s");
    net.force_network(true);
  }
  // Starts a rewarded load whose handlers each append one line to told, and returns its id. The
  // handlers hold this, so they must not run after the fixture is gone. The amount is cut to an
  // integer, which turns 1.0 into "reward 1 Reward".
  platform::ad_id load() {
    platform::rewarded_ad_handlers h;
    h.loaded = [this] { told.push_back("loaded"); };
    h.failed_to_load = [this](const std::string& m) { told.push_back("failed to load: " + m); };
    h.opening = [this] { told.push_back("opening"); };
    h.failed_to_show = [this](const std::string& m) { told.push_back("failed to show: " + m); };
    h.earned_reward = [this](double amount, const std::string& type) {
      told.push_back("reward " + std::to_string(static_cast<int>(amount)) + " " + type);
    };
    h.closed = [this] { told.push_back("closed"); };
    return net.load_rewarded("unit", std::move(h), {});
  }
  // One frame of the host: the network's time moves, then the engine steps.
  void frame(double dt) {
    // The network moves first, so that an outcome falling due in this span is told by the step
    // that follows. In the other order it would wait for the next frame.
    net.advance(dt);
    e.step(dt);
  }
};

TEST_F(network_fixture, a_load_is_told_after_its_latency_and_only_in_a_frame_step) {
  net.set_latency(2);
  const platform::ad_id ad = load();
  frame(1.5);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(net.is_loaded(ad));
  // Makes 2.5 s in all against a latency of 2 s.
  net.advance(1);  // due now, handed over by the worker, but no frame has run
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(net.is_loaded(ad)) << "loaded turns true only in the step that tells it";
  // A step of zero length moves no time, so the delivery alone makes the difference.
  e.step(0);
  EXPECT_EQ(told, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(net.is_loaded(ad));
}

TEST_F(network_fixture, loads_fail_without_a_network_or_a_fill) {
  const struct {
    bool network, fill;
    const char* told;
  } cases[] = {
      {false, true, "failed to load: Network Error"},
      {true, false, "failed to load: No fill."},
      {false, false, "failed to load: Network Error"},
  };
  // With neither network nor fill the network error is the one told, so reachability takes
  // precedence over the fill.
  for (const auto& c : cases) {
    told.clear();
    net.force_network(c.network);
    net.set_fill(c.fill);
    const platform::ad_id ad = load();
    frame(3);
    EXPECT_EQ(told, std::vector<std::string>{c.told});
    EXPECT_FALSE(net.is_loaded(ad));
    EXPECT_EQ(net.network_reachable(), c.network);
  }
}

TEST_F(network_fixture, a_watched_video_pays_then_closes_and_one_closed_early_only_closes) {
  for (bool watched : {true, false}) {
    told.clear();
    const platform::ad_id ad = load();
    frame(3);
    // The video is on screen as soon as this returns, before any frame; only the opening handler
    // waits for the next step.
    net.show_rewarded(ad);
    EXPECT_EQ(net.screen().video, ad);
    EXPECT_FALSE(net.is_loaded(ad)) << "a video being shown is used up";
    frame(1.0 / 60);
    if (watched)
      frame(20);  // the countdown runs out by itself
    else
      net.close_video();
    // Gives the outcome of close_video a step in which to be told. Without it the early closing
    // would still be missing from the list.
    frame(1.0 / 60);
    const std::vector<std::string> expected =
        watched ? std::vector<std::string>{"loaded", "opening", "reward 1 Reward", "closed"}
                : std::vector<std::string>{"loaded", "opening", "closed"};
    EXPECT_EQ(told, expected) << (watched ? "watched" : "closed early");
    // An id of 0 means that no video is on screen.
    EXPECT_EQ(net.screen().video, 0u);
  }
}

TEST_F(network_fixture, showing_a_video_not_loaded_fails_and_changes_nothing) {
  net.set_latency(5);
  const platform::ad_id ad = load();
  // Asked right after the load began, with 5 s of latency ahead, so the video cannot be ready.
  net.show_rewarded(ad);
  frame(1);
  EXPECT_EQ(told, std::vector<std::string>{"failed to show: The ad is not ready."});
  EXPECT_EQ(net.screen().video, 0u);
  // Brings the total to 6 s, past the latency: the refused show neither cancelled the load nor
  // used the video up.
  frame(5);
  EXPECT_TRUE(net.is_loaded(ad)) << "the load still completes";
}

TEST_F(network_fixture, banners_stay_on_screen_until_destroyed) {
  const platform::ad_id top = net.show_top_banner("unit");
  const platform::ad_id box = net.show_banner("unit", {200, 200}, {80, 280});
  ASSERT_EQ(net.screen().banners.size(), 2u);
  // Destroys the later of the two banners by id; the one left must be the top one, untouched.
  net.destroy_banner(box);
  ASSERT_EQ(net.screen().banners.size(), 1u);
  EXPECT_EQ(net.screen().banners[0].id, top);
  EXPECT_TRUE(net.screen().banners[0].top);
}

TEST_F(network_fixture, nothing_of_an_ended_run_reaches_the_next) {
  load();
  // Restarts with a load still in flight. The 5 s that follow are more than the load needs
  // elsewhere in these tests, so silence means it was dropped.
  net.restart();
  frame(5);
  EXPECT_TRUE(told.empty());
}

TEST(machine_network, reachability_follows_the_machine_unless_forced) {
  platform::log_sink log;
  simulated_ad_network net(log, simulated_ad_network::time_kind::virtual_);
  EXPECT_EQ(net.network_reachable(), platform::machine_has_network());
  net.force_network(false);
  EXPECT_FALSE(net.network_reachable());
  // An empty optional lifts the forcing, which is different from forcing either value.
  net.force_network(std::nullopt);
  EXPECT_EQ(net.network_reachable(), platform::machine_has_network());
}

TEST(real_time_network, a_load_arrives_from_the_worker_in_real_time) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  // No time kind is given, so this network runs on real time and its worker delivers without any
  // advance call.
  simulated_ad_network net(log);
  net.force_network(true);
  net.set_latency(0.05);
  // There is no engine here, so the test does the host's part: it connects the event queue itself
  // and calls deliver in place of the frame step.
  auto events = std::make_shared<platform::service_events>();
  net.connect(events);
  platform::rewarded_ad_handlers h;
  bool loaded = false;
  // Captures a local by reference, so the handler must not be called once the test has returned.
  h.loaded = [&] { loaded = true; };
  const platform::ad_id ad = net.load_rewarded("unit", std::move(h), {});
  // Waits in steps of 5 ms and stops at the first success. The limit is 200 steps, at least 1 s,
  // or twenty times the 0.05 s latency, which leaves room for a slow machine.
  for (int i = 0; i < 200 && !loaded; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The predicate accepts every owner, since no scene object stands behind this load.
    events->deliver([](const platform::service_owner&) { return true; });
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(net.is_loaded(ad));
  // Unhooks the queue while both it and the network still exist.
  net.disconnect(events.get());
}

}  // namespace
