// The player is told, in their language, while progress cannot reach the disk, and the notice goes
// once saves land again; progress already saved is shown, never a fresh game over it.
#include <gtest/gtest.h>

#include <memory>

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

using namespace testing_support;
namespace keys = game::keys;

struct notice_case {
  int language;
  disk_fault fault;
  const char* shown;  // the child of "Canvas/save_notice" shown
  const char* text_part;
};

class save_notice_test : public ::testing::TestWithParam<notice_case> {};

TEST_P(save_notice_test, shows_while_saves_fail_and_goes_when_they_land) {
  const notice_case& c = GetParam();
  temp_dir dir;
  platform::log_sink log;
  log.set_echo_to_stderr(false);
  platform::manual_utc_clock clock(platform::parse_iso8601("2026-03-01T09:00:00Z").value());
  platform::store_options options;
  options.vfs = faulty_disk_vfs();
  {
    auto first = platform::key_value_store::open(app::store_file(dir.path()), log, options);
    first->write_int(keys::HELP, 1);
    first->write_int(keys::KEY_LANGUAGE, c.language);
    first->write_int(keys::KEY_POINT, 4321);
    first->save();
  }
  auto fault = std::make_unique<disk_fault_scope>(c.fault);
  auto store = platform::key_value_store::open(app::store_file(dir.path()), log, options);
  platform::recording_audio audio;
  app::game_app game(clock, *store, log, audio, dir.path(), "English");
  game.start("main");
  game.engine().step(1.0 / 60);
  platform::scene& s = *game.engine().current_scene();
  const platform::scene_object& notice = *s.find_path("Canvas/save_notice");

  EXPECT_EQ(store->read_int(keys::KEY_POINT, 0), 4321) << "the saved progress is shown";
  ASSERT_TRUE(notice.active_in_hierarchy());
  const platform::scene_object& line = *notice.find_child(c.shown);
  EXPECT_TRUE(line.active_self());
  EXPECT_NE(line.label->text.find(c.text_part), std::string::npos) << line.label->text;

  // The disk is writable again: the next save lands and the notice goes.
  fault.reset();
  store->write_int(keys::KEY_POINT, 4322);
  store->save();
  game.engine().step(1.0 / 60);
  if (c.fault == disk_fault::read_only_folder) {
    EXPECT_FALSE(notice.active_in_hierarchy());
    EXPECT_EQ(platform::key_value_store::open(app::store_file(dir.path()), log)
                  ->read_int(keys::KEY_POINT, 0),
              4322);
  }
}

INSTANTIATE_TEST_SUITE_P(cases, save_notice_test,
                         ::testing::Values(notice_case{1, disk_fault::read_only_folder,
                                                       "cannot_save", "can't be saved"},
                                           notice_case{0, disk_fault::read_only_folder,
                                                       "cannot_save", "ほぞんできません"}));

TEST(save_notice, hidden_while_saves_reach_the_disk) {
  scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nseed 3\nstart main\nframes 2");
  EXPECT_FALSE(sc.shown("Canvas/save_notice"));
}

}  // namespace
