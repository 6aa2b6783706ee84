// The advertising and sharing services: calls go through to the backend, and a rewarded video's
// events reach their handlers on the frame thread, only while their object lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/advertising.h"
#include "platform/services/advertising_desktop.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/sharing.h"
#include "support/harness.h"

namespace {

using platform::ad_id;

// Advertising and sharing calls are made through the engine and compared with what recording
// backends noted, while events are raised by hand on the advertising backend. An event takes two
// steps: the backend queues it, then frame() delivers it to the handlers, which append a line to
// one shared list. Each rewarded load names an owner object, and a queued event is dropped when
// that owner has gone by the time of the frame. The desktop backend is tried separately, connected
// by hand to the same engine queue.
class services_test : public testing_support::engine_fixture {
 protected:
  services_test() {
    e.strict = true;
    load("test", [](platform::scene& s) { s.add_root("Admob_reward"); });
  }
  // Looks the object up afresh on each call, because destroying it or loading the scene again
  // leaves an earlier reference dangling.
  platform::scene_object& holder() { return *e.current_scene()->find("Admob_reward"); }

  // Handlers that write what they hear, as the game's would.
  platform::rewarded_ad_handlers noting() {
    // The handlers are given by position: loaded, failed to load, opening, failed to show, reward,
    // closed. They capture the fixture, so they may run only while the test object exists.
    return {
        [this] { heard.push_back("loaded"); },
        [this](const std::string& m) { heard.push_back("failed to load: " + m); },
        [this] { heard.push_back("opening"); },
        [this](const std::string& m) { heard.push_back("failed to show: " + m); },
        [this](double amount, const std::string& type) {
          // The cast drops the fraction, so an amount of 1.0 is noted as "1" and not as
          // "1.000000".
          heard.push_back("reward " + std::to_string(static_cast<int>(amount)) + " " + type);
        },
        [this] { heard.push_back("closed"); },
    };
  }

  std::vector<std::string> heard;
};

TEST_F(services_test, the_engine_serves_the_backends_it_was_given) {
  // Addresses are compared, which proves that the engine hands out the very backends it was given
  // and not copies.
  EXPECT_EQ(&e.ads(), &ads);
  EXPECT_EQ(&e.share(), &share);
  e.ads().initialise("ca-app-pub-0000000000000000~0000000000");
  const ad_id top = e.ads().show_top_banner("top-unit");
  const ad_id rect = e.ads().show_banner("rect-unit", {200, 200}, {80, 280});
  e.ads().destroy_banner(rect);
  const ad_id inter = e.ads().load_interstitial("inter-unit");
  e.ads().show_interstitial(inter);
  e.share().share_picture("/data/image.png", "#Polmina", "https://example.org/apps");
  e.share().open_address("https://example.org/intent/tweet?&text=" +
                         platform::escape_query_value(" #カワウソ"));
  EXPECT_EQ(ads.history, (std::vector<std::string>{
                             "initialise ca-app-pub-0000000000000000~0000000000",
                             "top banner " + std::to_string(top) + " top-unit",
                             "banner " + std::to_string(rect) + " rect-unit 200x200 at 80,280",
                             "destroy banner " + std::to_string(rect),
                             "load interstitial " + std::to_string(inter) + " inter-unit",
                             "show interstitial " + std::to_string(inter),
                         }));
  // The space becomes %20 and the hash %23. Each of the four kana is three bytes in UTF-8, so each
  // turns into three escapes.
  EXPECT_EQ(
      share.history,
      (std::vector<std::string>{
          "share /data/image.png | #Polmina | https://example.org/apps",
          "open https://example.org/intent/tweet?&text=%20%23%E3%82%AB%E3%83%AF%E3%82%A6%E3%82%BD",
      }));

  // The empty last member leaves out the advertising and sharing backends, while the clock, store,
  // log and audio are shared with the fixture's engine.
  platform::engine bare(platform::engine_services{clock, *store, log, audio, {}});
  EXPECT_NE(&bare.ads(), &ads) << "with none given, the engine's own recording backends serve";
  EXPECT_NO_THROW(bare.share().open_address("https://example.org"));
}

TEST_F(services_test, a_rewarded_video_tells_its_six_events_in_the_next_frame) {
  const ad_id video = e.ads().load_rewarded("reward-unit", noting(), e.service_owner_of(holder()));
  // True means the backend knows this id as a rewarded video. The event itself is still waiting in
  // the queue.
  ASSERT_TRUE(ads.finish_loading(video));
  EXPECT_FALSE(e.ads().is_loaded(video)) << "not before the frame delivers the event";
  EXPECT_TRUE(heard.empty());
  frame();
  EXPECT_TRUE(e.ads().is_loaded(video));
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));

  // Showing adds no line to the list by itself. The four events after it are raised by hand, and a
  // single frame delivers them all in the order they were raised.
  e.ads().show_rewarded(video);
  ads.open(video);
  ads.reward(video, 1, "letter");
  ads.close(video);
  ads.fail_showing(video, "already shown");
  frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "reward 1 letter", "closed",
                                             "failed to show: already shown"}));
  EXPECT_FALSE(e.ads().is_loaded(video)) << "a watched video is used up";

  // The used video does not become loadable again under its old id, so a second load gives a new
  // id with its own set of handlers.
  const ad_id again = e.ads().load_rewarded("reward-unit", noting(), e.service_owner_of(holder()));
  ads.fail_loading(again, "No fill");
  frame();
  EXPECT_EQ(heard.back(), "failed to load: No fill");
  EXPECT_EQ(ads.last_rewarded(), again);
  EXPECT_FALSE(ads.fail_loading(e.ads().load_interstitial("i"), "x")) << "not a rewarded video";
}

TEST_F(services_test, events_for_an_object_that_has_gone_are_dropped) {
  const ad_id video = e.ads().load_rewarded("unit", noting(), e.service_owner_of(holder()));
  ads.finish_loading(video);
  // The order matters here: the event is already queued when its owner is destroyed, so the owner
  // has to be checked at delivery and not only when the event is posted.
  e.current_scene()->destroy(holder());
  frame();
  EXPECT_TRUE(heard.empty());

  // Loading the scene again brings back the object that was just destroyed, so holder() has
  // something to find.
  e.load_scene("test");
  const ad_id next = e.ads().load_rewarded("unit", noting(), e.service_owner_of(holder()));
  ads.finish_loading(next);
  e.load_scene("test");  // the scene goes before the event is delivered
  frame();
  EXPECT_TRUE(heard.empty());
}

TEST_F(services_test, the_desktop_has_no_ad_network_and_says_so_through_the_event) {
  platform::desktop_advertising desktop(log);
  // Without this link the backend has nowhere to post its events, as the last part of the test
  // shows.
  desktop.connect(e.service_event_queue());
  desktop.initialise("app");
  // The second call is there to show that the notice about the missing network is not logged
  // again.
  desktop.initialise("app");
  const ad_id video = desktop.load_rewarded("unit", noting(), e.service_owner_of(holder()));
  // Even a failure known at once goes through the queue, so a handler is not called from inside
  // load_rewarded.
  EXPECT_TRUE(heard.empty());
  frame();
  EXPECT_EQ(heard, (std::vector<std::string>{std::string("failed to load: ") +
                                             platform::desktop_advertising::no_network}));
  EXPECT_FALSE(desktop.is_loaded(video));
  EXPECT_FALSE(desktop.network_reachable());
  const auto lines = log.take_recent();
  // rfind with position 0 tests for a prefix. The count covers both initialise calls and the load,
  // and must still be one.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("advertising:", 0) == 0; }),
            1)
      << "told once";
  // The queue is named by its raw pointer. The load after it is then silent, and the list stays at
  // the one line heard before.
  desktop.disconnect(e.service_event_queue().get());
  desktop.load_rewarded("unit", noting(), e.service_owner_of(holder()));
  frame();
  EXPECT_EQ(heard.size(), 1u) << "no engine connected: nothing is posted";
}

TEST(escape_query_value, keeps_only_unreserved_characters) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {" #カワウソ", "%20%23%E3%82%AB%E3%83%AF%E3%82%A6%E3%82%BD"},
      {"a&b=c?d/e+f%", "a%26b%3Dc%3Fd%2Fe%2Bf%25"},
  };
  // Letters, digits and - . _ ~ pass through unchanged; the rest go byte by byte as % and two
  // capital hex digits, so "a&b" gives "a%26b".
  for (auto [text, escaped] : cases) EXPECT_EQ(platform::escape_query_value(text), escaped) << text;
}

}  // namespace
