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
#include "platform/storage/web_storage.h"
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

// A browser page that is not the one writer, or has no IndexedDB, saves into memory only: the
// store itself reports no fault, so the page's word is what the player is told.
struct page_case {
  platform::page_storage storage;
  int language;          // stored "KEY_LANGUAGE"
  const char* shown;     // the child of "Canvas/save_notice" shown; empty: the notice is hidden
  const char* text_part;
};

class page_notice_test : public ::testing::TestWithParam<page_case> {
 protected:
  void TearDown() override { platform::pretend_page_storage_reset(); }
};

TEST_P(page_notice_test, tells_the_player_when_this_page_keeps_nothing) {
  const page_case& c = GetParam();
  platform::pretend_page_storage(c.storage, platform::storage_persistence::unknown);
  scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nseed 3\nset KEY_LANGUAGE " + std::to_string(c.language) +
         "\nset KEY_LANGUAGE_SET 1\nset HELP 1\nstart main\nframes 2");
  if (!*c.shown) {
    EXPECT_FALSE(sc.shown("Canvas/save_notice"));
    return;
  }
  ASSERT_TRUE(sc.shown("Canvas/save_notice"));
  for (const char* line : {"cannot_save", "cannot_load", "open_elsewhere", "not_kept"}) {
    const std::string path = std::string("Canvas/save_notice/") + line;
    EXPECT_EQ(sc.shown(path), std::string_view(line) == c.shown) << path;
  }
  const std::string text =
      sc.scene().find_path(std::string("Canvas/save_notice/") + c.shown)->label->text;
  EXPECT_NE(text.find(c.text_part), std::string::npos) << text;
  // The page never recovers on its own: the notice stays while the game runs on.
  sc.frames(120);
  EXPECT_TRUE(sc.shown(std::string("Canvas/save_notice/") + c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    cases, page_notice_test,
    ::testing::Values(
        page_case{platform::page_storage::open_elsewhere, 1, "open_elsewhere",
                  "open in another tab"},
        page_case{platform::page_storage::open_elsewhere, 0, "open_elsewhere", "ほかのタブ"},
        page_case{platform::page_storage::not_kept, 1, "not_kept", "can't keep progress"},
        page_case{platform::page_storage::not_kept, 0, "not_kept", "のこせません"},
        page_case{platform::page_storage::kept, 1, "", ""}));

// The settings window says whether the browser promised to keep the progress, in the language
// shown, and says nothing where nobody asked.
struct persistence_case {
  platform::storage_persistence persistence;
  int language;          // stored "KEY_LANGUAGE"
  const char* text_part;  // empty: the line is hidden
};

class storage_line_test : public ::testing::TestWithParam<persistence_case> {
 protected:
  void TearDown() override { platform::pretend_page_storage_reset(); }
};

TEST_P(storage_line_test, the_settings_window_says_whether_progress_is_kept_for_good) {
  const persistence_case& c = GetParam();
  platform::pretend_page_storage(platform::page_storage::kept, c.persistence);
  scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nseed 3\nset KEY_LANGUAGE " + std::to_string(c.language) +
         "\nset KEY_LANGUAGE_SET 1\nset HELP 1\nstart main\nframes 2\ncall UImanager setting_Wind_OP\nframes 2");
  ASSERT_TRUE(sc.shown("Canvas/setting_wind"));
  if (!*c.text_part) {
    EXPECT_FALSE(sc.shown("Canvas/setting_wind/STORAGE"));
    return;
  }
  ASSERT_TRUE(sc.shown("Canvas/setting_wind/STORAGE"));
  const std::string text = sc.scene().find_path("Canvas/setting_wind/STORAGE")->label->text;
  EXPECT_NE(text.find(c.text_part), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    cases, storage_line_test,
    ::testing::Values(
        persistence_case{platform::storage_persistence::granted, 1, "kept for good"},
        persistence_case{platform::storage_persistence::refused, 1, "may clear it"},
        persistence_case{platform::storage_persistence::granted, 0, "ずっと"},
        persistence_case{platform::storage_persistence::refused, 0, "けすことが"},
        persistence_case{platform::storage_persistence::unknown, 1, ""}));

}  // namespace
