// Loading carried progress: every key held to what a start accepts, the device's own settings kept
// unless asked for, and an undo that brings back what the load replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "platform/storage/transfer.h"
#include "state/keys.h"
#include "state/progress_transfer.h"

namespace {

namespace transfer = game::transfer;
// A fixed time, so that the files and undo copies written here do not depend on when the tests
// run.
const platform::utc_time now = platform::make_utc(2026, 12, 25, 9, 30, 0);

// Builds the input with the real writer, so each check below covers writing and reading the format
// together.
std::string file_of(const platform::store_values& v) {
  return platform::write_progress_file(v, transfer::game_identifier, now);
}

// Values of the right type but outside their range are corrected, not refused: -5 points become 0,
// a level of 9 becomes 4 and a count of 35 becomes 20. Not every number has such a limit, as 99
// for BARICONTYPE and 300 for KEY_OBJ_CURRNT_KEN come through unchanged.
TEST(progress_load, holds_every_key_to_what_a_start_accepts) {
  platform::store_values v;
  v.emplace("KEY_POINT", -5);
  v.emplace("LEVEL_SET1", 9);
  v.emplace("KEY_OBJCURRNT", 35);
  v.emplace("KEY_COUNTTIME", 1234);
  v.emplace("BARICONTYPE", 99);
  v.emplace("KEY_OBJ_CURRNT_KEN", 300);
  v.emplace("KEY_Tips_CURRNT_3", 2);
  v.emplace("UnlockAnimal16", 1);
  // The right type but not a time the check accepts, so it ends as an empty string instead of
  // having the file refused. The digits of BAR_ENDTIME below are kept whole as text; they would
  // not fit a 32-bit integer.
  v.emplace("TIME", std::string("yesterday"));
  v.emplace("BAR_ENDTIME", std::string("5251021304437554591"));
  v.emplace("NOT_A_KEY", 7);
  auto result = transfer::check_file(file_of(v));
  // Must be an ASSERT: std::get on the next line would throw if the file had been refused.
  ASSERT_TRUE(std::holds_alternative<transfer::checked_progress>(result));
  const auto& c = std::get<transfer::checked_progress>(result);
  const auto value = [&](const char* key) { return c.values.at(key); };
  EXPECT_EQ(value("KEY_POINT"), platform::store_value(0));
  EXPECT_EQ(value("LEVEL_SET1"), platform::store_value(4));
  EXPECT_EQ(value("KEY_OBJCURRNT"), platform::store_value(20));
  EXPECT_EQ(value("BARICONTYPE"), platform::store_value(99));
  EXPECT_EQ(value("KEY_OBJ_CURRNT_KEN"), platform::store_value(300));
  EXPECT_EQ(value("TIME"), platform::store_value(std::string()));
  EXPECT_EQ(value("BAR_ENDTIME"), platform::store_value(std::string("5251021304437554591")));
  // These two keys are dropped altogether, not set to a default, so a load would not write them.
  EXPECT_EQ(c.values.count("KEY_COUNTTIME"), 0u);
  EXPECT_EQ(c.values.count("NOT_A_KEY"), 0u);
  EXPECT_EQ(c.friends_met, 1);
  // The stored value was 2 but one letter is counted, so this counts keys and does not add up
  // their values.
  EXPECT_EQ(c.letters_read, 1);
  // Levels are taken after the correction, 4 and not 9, and a level the file lacks counts as 0.
  EXPECT_EQ(c.levels, (std::array<std::int32_t, 3>{0, 4, 0}));
  // Each change is named, so a player's log tells what was not taken as it came.
  for (const char* key : {"KEY_POINT", "LEVEL_SET1", "KEY_OBJCURRNT", "KEY_COUNTTIME", "TIME",
                          "NOT_A_KEY"}) {
    bool named = false;
    // The search includes the quotation marks, otherwise a note about "KEY_COUNTTIME" would also
    // pass for "TIME".
    for (const std::string& n : c.notes) named |= n.find(std::string("\"") + key + "\"") != n.npos;
    EXPECT_TRUE(named) << key;
  }
}

// A wrong type refuses the whole file, where a bad value is only corrected. Nothing is converted:
// the text "4321" is not read as a number, nor 5 as text. The detail must name the key at fault.
TEST(progress_load, refuses_a_key_of_the_wrong_type) {
  for (const auto& [key, value] :
       std::vector<std::pair<std::string, platform::store_value>>{
           {"KEY_POINT", std::string("4321")}, {"TIME", 5}}) {
    platform::store_values v{{key, value}};
    auto result = transfer::check_file(file_of(v));
    ASSERT_TRUE(std::holds_alternative<transfer::refused>(result)) << key;
    EXPECT_EQ(std::get<transfer::refused>(result).why, transfer::refusal::wrong_type);
    EXPECT_NE(std::get<transfer::refused>(result).detail.find(key), std::string::npos);
  }
}

// Gives each test a fresh store in memory and its own folder for the undo file. Members are built
// in the order declared, so log must stay above store, and dir above undo_file.
struct progress_load_store : ::testing::Test {
  platform::log_sink log;
  std::unique_ptr<platform::key_value_store> store = platform::key_value_store::in_memory(log);
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("og_transfer_" + std::to_string(::testing::UnitTest::GetInstance()
                                                                   ->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path undo_file = dir / transfer::undo_file_name;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    // The four keys cover the cases of a load: the points are overwritten, the language is a
    // device setting the file also carries, KEY_BGMFLAG is one it lacks, and the KEN count is
    // progress it lacks.
    store->write_int("KEY_POINT", 10);
    store->write_int("KEY_LANGUAGE", 0);
    store->write_int("KEY_BGMFLAG", 1);
    store->write_int("KEY_OBJ_CURRNT_KEN", 1);
    store->save();
  }
  // Has to remove a whole tree, since one test puts a folder with content where the undo file
  // goes.
  void TearDown() override { std::filesystem::remove_all(dir); }
  transfer::checked_progress carried() {
    platform::store_values v{{"KEY_POINT", 99999}, {"KEY_LANGUAGE", 1}, {"LEVEL_SET0", 3}};
    return std::get<transfer::checked_progress>(transfer::check_file(file_of(v)));
  }
};

TEST_F(progress_load_store, keeps_the_device_settings_unless_asked_and_undoes_once) {
  const platform::store_values before = store->snapshot();
  ASSERT_TRUE(transfer::load(*store, carried(), false, undo_file, now, log));
  EXPECT_EQ(store->read_int("KEY_POINT", 0), 99999);
  EXPECT_EQ(store->read_int("LEVEL_SET0", 0), 3);
  EXPECT_EQ(store->read_int("KEY_LANGUAGE", -1), 0);  // this device's, not the file's
  EXPECT_EQ(store->read_int("KEY_BGMFLAG", -1), 1);
  EXPECT_EQ(store->read_int("KEY_OBJ_CURRNT_KEN", -1), -1);  // replaced, not merged

  ASSERT_TRUE(transfer::undo(*store, undo_file, log));
  // Compares everything stored, so LEVEL_SET0, which only the load brought in, must be gone again
  // as well.
  EXPECT_EQ(store->snapshot(), before);
  EXPECT_FALSE(transfer::undo(*store, undo_file, log));  // once: the next load keeps anew

  ASSERT_TRUE(transfer::load(*store, carried(), true, undo_file, now, log));
  EXPECT_EQ(store->read_int("KEY_LANGUAGE", -1), 1);
  // When the device settings are asked for, they are replaced as a set: the file has no
  // KEY_BGMFLAG, so the stored 1 disappears and the default -1 is read.
  EXPECT_EQ(store->read_int("KEY_BGMFLAG", -1), -1);
}

TEST_F(progress_load_store, loads_nothing_when_the_replaced_progress_cannot_be_kept) {
  const platform::store_values before = store->snapshot();
  std::filesystem::create_directories(undo_file);  // a folder where the undo file must go
  // Something inside the folder keeps it from being deleted or replaced as an empty one could be,
  // so writing the undo file is sure to fail.
  std::filesystem::create_directories(undo_file / "x");
  // The failure comes back as false, not as an exception. The untouched snapshot below shows the
  // rule load must keep: the undo copy is secured before the store changes, or a player could lose
  // progress with no way back.
  EXPECT_FALSE(transfer::load(*store, carried(), false, undo_file, now, log));
  EXPECT_EQ(store->snapshot(), before);
}

}  // namespace
