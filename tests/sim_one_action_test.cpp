// A paid feed purchase saves the feed and then the points: the two reach the disk in one commit, so
// a kill or a failing disk between them can never leave feed bought and not paid.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "game_app.h"
#include "platform/audio/audio.h"
#include "platform/core/datetime.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "scenario_runner.h"
#include "state/keys.h"
#include "support/faulty_disk.h"
#include "support/scenario.h"

namespace {

namespace keys = game::keys;
using platform::key_value_store;
using platform::store_values;

constexpr std::string_view setup =
    "clock 2026-03-01T09:00:00Z\nseed 1\nset HELP 1\nset BARICONTYPE 0\nset KEY_POINT 100\n"
    "start main\nframes 2";
constexpr std::string_view buy_30_minutes = "press Canvas/esa_wind/tabemono2/Button";

store_values on_disk(const std::filesystem::path& dir) {
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  return key_value_store::open(app::store_file(dir), log)->snapshot();
}

platform::store_value value_of(const store_values& v, std::string_view key) {
  const auto it = v.find(key);
  return it == v.end() ? platform::store_value(std::string("(absent)")) : it->second;
}

bool paid_and_fed(const store_values& v, const store_values& before) {
  return value_of(v, keys::KEY_POINT) == platform::store_value(70) &&
         value_of(v, keys::BAR_TIME) != value_of(before, keys::BAR_TIME) &&
         value_of(v, keys::BARICONTYPE) == platform::store_value(1);
}

bool unchanged(const store_values& v, const store_values& before) {
  return value_of(v, keys::KEY_POINT) == platform::store_value(100) &&
         value_of(v, keys::BAR_TIME) == value_of(before, keys::BAR_TIME) &&
         value_of(v, keys::BARICONTYPE) == platform::store_value(0);
}

void open_feed_window(app::scenario_runner& r) {
  r.engine()->current_scene()->find_path("Canvas/esa_wind")->set_active(true);
}

// Kills the game at each moment around the purchase's commits. The file must then hold the state
// from before the purchase or the whole purchase, never the feed without its price.
TEST(one_action_one_commit, a_kill_during_a_paid_feed_purchase_leaves_all_of_it_or_none) {
  struct moment {
    const char* name;
    int commit;      // the purchase's nth commit (1 = first)
    bool committed;  // before it reaches the disk (false) or just after (true)
  };
  for (const moment m :
       {moment{"before the first commit", 1, false}, moment{"after the first commit", 1, true},
        moment{"before a second commit", 2, false}}) {
    SCOPED_TRACE(m.name);
    testing_support::temp_dir dir;
    {
      std::ostream discard(nullptr);
      app::scenario_runner r(dir.path(), discard, discard);
      std::istringstream in{std::string(setup)};
      ASSERT_EQ(r.run(in), 0);
    }
    const store_values before = on_disk(dir.path());
    ASSERT_TRUE(unchanged(before, before));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostream discard(nullptr);
      app::scenario_runner r(dir.path(), discard, discard);
      std::istringstream in{std::string(setup)};
      if (r.run(in) != 0) _exit(3);
      open_feed_window(r);
      int commits = 0;
      r.store().set_commit_listener([&](const store_values&, bool committed) {
        if (!committed) ++commits;
        if (commits == m.commit && committed == m.committed) ::kill(::getpid(), SIGKILL);
      });
      r.execute(std::string(buy_30_minutes));
      r.execute("frames 30");
      _exit(0);  // the moment never came: fewer commits than it names
    }
    int status = 0;
    waitpid(child, &status, 0);
    const store_values after = on_disk(dir.path());
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_TRUE(paid_and_fed(after, before));
      continue;
    }
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(unchanged(after, before) || paid_and_fed(after, before))
        << "feed option " << std::get<std::int32_t>(value_of(after, keys::BARICONTYPE))
        << ", points " << std::get<std::int32_t>(value_of(after, keys::KEY_POINT));
  }
}

// The disk fills up just as the purchase saves: neither the feed nor the price is on disk, both are
// kept, and they land together with the next save once the disk has room.
TEST(one_action_one_commit, a_paid_feed_purchase_on_a_full_disk_saves_neither_then_both) {
  using namespace testing_support;
  temp_dir dir;
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::manual_utc_clock clock(platform::parse_iso8601("2026-03-01T09:00:00Z").value());
  platform::store_options options;
  options.vfs = faulty_disk_vfs();
  auto store = key_value_store::open(app::store_file(dir.path()), log, options);
  store->write_int(keys::HELP, 1);
  store->write_int(keys::BARICONTYPE, 0);
  store->write_int(keys::KEY_POINT, 100);
  store->save();
  platform::recording_audio audio;
  app::game_app game(clock, *store, log, audio, dir.path(), "English");
  game.start("main");
  game.engine().step(1.0 / 60);
  platform::scene& s = *game.engine().current_scene();
  s.find_path("Canvas/esa_wind")->set_active(true);
  const store_values before = on_disk(dir.path());

  int attempts = 0;
  store->set_commit_listener([&](const store_values&, bool committed) {
    if (!committed) ++attempts;
  });
  {
    disk_fault_scope full(disk_fault::full);
    ASSERT_TRUE(game.engine().press(*s.find_path("Canvas/esa_wind/tabemono2/Button")));
    EXPECT_EQ(attempts, 1) << "the feed and its price were committed apart";
    EXPECT_EQ(store->state(), platform::store_state::save_failing);
    EXPECT_TRUE(unchanged(on_disk(dir.path()), before));
  }
  EXPECT_EQ(store->read_int(keys::KEY_POINT, 0), 70);  // kept in memory, shown to the player
  game.engine().step(1.0 / 60);
  store->save();
  EXPECT_TRUE(paid_and_fed(on_disk(dir.path()), before));
}

}  // namespace
