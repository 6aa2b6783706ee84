// The house advertising backend: videos always load, the show pays its reward only when it has
// played to its end, its close control comes after five seconds, and banners show the game's
// content, changing revision only when the content changes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/core/service_events.h"
#include "platform/services/advertising_house.h"

namespace {

using platform::house_advertising;

// Exercises the house advertising backend on a clock that the tests move by hand. The backend's
// events wait in a shared queue, and the handlers installed by load() run only when deliver()
// empties it, adding to `heard` in the order they fire. The usual sequence is load, deliver, show,
// deliver, then play for some seconds. Each test makes its own fixture, so no clock or queue is
// shared.
struct house_fixture {
  platform::log_sink log;
  double now = 0;
  // The lambda reads `now` through this fixture at each call, so changing the field moves the
  // backend's time, and the fixture must stay where it was built. `log` is declared earlier
  // because members are initialised in that order and the backend is given it here.
  house_advertising ads{log, [this] { return now; }};
  std::shared_ptr<platform::service_events> events = std::make_shared<platform::service_events>();
  std::vector<std::string> heard;
  platform::ad_id video = 0;

  house_fixture() {
    log.set_echo_to_stderr(false);
    ads.connect(events);
  }
  void deliver() {
    // Accepts events whoever their owner is, so none is held back on that ground.
    events->deliver([](const platform::service_owner&) { return true; });
  }
  platform::ad_id load() {
    platform::rewarded_ad_handlers h;
    h.loaded = [this] { heard.push_back("loaded"); };
    h.failed_to_load = [this](const std::string& m) { heard.push_back("failed to load " + m); };
    h.opening = [this] { heard.push_back("opening"); };
    h.failed_to_show = [this](const std::string& m) { heard.push_back("failed to show " + m); };
    // Records the reward's type and drops its amount.
    h.earned_reward = [this](double, const std::string& t) { heard.push_back("reward " + t); };
    h.closed = [this] { heard.push_back("closed"); };
    video = ads.load_rewarded("unit", std::move(h), {});
    return video;
  }
  // Frames of `seconds` in all, each pumping the backend and delivering, as the window does.
  void play(double seconds, double step = 0.25) {
    // The small margin keeps rounding in `t` from adding an extra step. Zero seconds runs no step,
    // and a length that is no multiple of `step` is rounded up to the next one.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      now += step;
      // Pumping before delivering lets an event raised in this step be heard in the same step.
      ads.pump();
      deliver();
    }
  }
};

TEST(house_advertising, a_video_loads_without_a_network_in_the_next_event_step) {
  house_fixture f;
  f.load();
  EXPECT_FALSE(f.ads.is_loaded(f.video)) << "loaded only when the event is delivered";
  f.deliver();
  EXPECT_TRUE(f.ads.is_loaded(f.video));
  EXPECT_EQ(f.heard, std::vector<std::string>{"loaded"});
}

TEST(house_advertising, the_show_pays_its_reward_only_when_played_to_its_end) {
  house_fixture f;
  f.load();
  f.deliver();
  f.ads.show_rewarded(f.video);
  f.deliver();
  EXPECT_FALSE(f.ads.is_loaded(f.video)) << "a shown video is used up";
  // Stops half a second short of the end; the further second below then carries the show past it.
  f.play(house_advertising::show_length - 0.5);
  EXPECT_EQ(f.ads.screen().video, f.video);
  EXPECT_EQ(f.heard, (std::vector<std::string>{"loaded", "opening"}));
  f.play(1);
  // An id of 0 means that no video is on screen.
  EXPECT_EQ(f.ads.screen().video, 0u);
  EXPECT_EQ(f.heard, (std::vector<std::string>{"loaded", "opening", "reward Reward", "closed"}));
}

TEST(house_advertising, the_close_control_comes_after_five_seconds_and_closing_pays_nothing) {
  const struct {
    double after;
    // 4.75 is the last quarter-second step before the limit, and 5.0 itself already allows
    // closing. 11.0 has to stay below the show's length, or a reward would be heard too.
    bool closes;
  } cases[] = {{0, false}, {4.75, false}, {5.0, true}, {11.0, true}};
  for (const auto& c : cases) {
    house_fixture f;
    f.load();
    f.deliver();
    f.ads.show_rewarded(f.video);
    f.deliver();
    f.play(c.after);
    EXPECT_EQ(f.ads.screen().closable, c.closes) << c.after;
    // Called even while the control is not available, in which case the video must stay up.
    f.ads.close_video();
    f.deliver();
    EXPECT_EQ(f.ads.screen().video == 0, c.closes) << c.after;
    if (c.closes)
      EXPECT_EQ(f.heard, (std::vector<std::string>{"loaded", "opening", "closed"})) << c.after;
  }
}

TEST(house_advertising, showing_a_video_not_loaded_fails_to_show_and_changes_nothing) {
  house_fixture f;
  f.load();
  // The backend refuses here although the load was requested first. Both outcomes are queued, so
  // one delivery reports the loading and then the failure.
  f.ads.show_rewarded(f.video);  // its loaded event not delivered yet
  f.deliver();
  EXPECT_EQ(f.heard,
            (std::vector<std::string>{"loaded", std::string("failed to show ") +
                                                    house_advertising::not_ready_message}));
  EXPECT_EQ(f.ads.screen().video, 0u);
}

TEST(house_advertising, banners_rotate_through_the_content_and_a_same_content_keeps_its_revision) {
  house_fixture f;
  platform::house_content c;
  c.banners = {{"a", "A", "a"}, {"b", "B", "b"}, {"c", "C", "c"}};
  f.ads.set_house_content(c);
  const platform::ad_id top = f.ads.show_top_banner("unit");
  const auto first = f.ads.screen().banners.at(0);
  EXPECT_EQ(first.id, top);
  EXPECT_TRUE(first.top);
  EXPECT_EQ(first.house, 0);
  f.ads.set_house_content(c);
  EXPECT_EQ(f.ads.screen().banners.at(0).revision, first.revision) << "nothing changed";
  // Moving the clock is enough, with no pump: the banner's creative follows the time. One interval
  // goes from 0 to 1, and two more reach 3, which wraps to 0 among three creatives.
  f.now += house_advertising::rotate_every;
  EXPECT_EQ(f.ads.screen().banners.at(0).house, 1);
  f.now += 2 * house_advertising::rotate_every;
  EXPECT_EQ(f.ads.screen().banners.at(0).house, 0) << "round again";
  // Alters creative 1 while the banner is showing creative 0; the revision must change all the
  // same.
  c.banners[1].headline = "B2";
  f.ads.set_house_content(c);
  EXPECT_NE(f.ads.screen().banners.at(0).revision, first.revision);
  const platform::ad_id rect = f.ads.show_banner("unit", {200, 200}, {80, 280});
  const auto shown = f.ads.screen().banners;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].house, shown[1].house) << "the rectangle starts on another creative";
  f.ads.destroy_banner(rect);
  EXPECT_EQ(f.ads.screen().banners.size(), 1u);
}

TEST(house_advertising, without_content_banners_show_no_creative) {
  house_fixture f;
  f.ads.show_top_banner("unit");
  // The banner is still listed when there is no content, with -1 in place of a creative's index.
  EXPECT_EQ(f.ads.screen().banners.at(0).house, -1);
}

}  // namespace
