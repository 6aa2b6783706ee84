// The spawner: catch-up of whole intervals on the wall clock, arrivals through the choosers, and
// the eight spawner keys.
#include "sim/realtime_manager.h"

#include <algorithm>
#include <limits>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/choosers.h"

namespace game {

namespace {

// Subtracting from the smallest 32-bit value would be signed overflow, which is undefined, so that
// value stays as it is. A count of 0 does become -1 here; SaveGameData clamps it back to 0.
std::int32_t minus_one(std::int32_t v) {
  return v == std::numeric_limits<std::int32_t>::min() ? v : v - 1;
}

}  // namespace

// ================================================================================================
// Start of the scene
// ================================================================================================

void realtime_manager::on_create() {
  const std::int32_t help = store().read_int(keys::HELP, 0);
  const std::string time = store().read_text(KEY_TIME, "");
  // The first run: the feed bar's creation step has already opened the gate.
  if (help == 0 && time.empty()) {
    // CreateNewOBJ does nothing while bar_flag is false, so it depends on the gate being open by
    // now. CreateNewfish has no such condition, and its save writes KEY_TIME, so the text is no
    // longer empty at the next start.
    CreateNewOBJ();
    CreateNewfish();
  }
}

void realtime_manager::on_first_frame() {
  const std::int32_t level = store().read_int(keys::LEVEL_SET2, 0);
  log().write("カワウソ出現レベル" + platform::format_decimal(level));
  // Level 1 gives 80 seconds and level 4 gives 50. At level 0, or with a value outside the range,
  // the member keeps its initial 150 seconds.
  if (level >= 1 && level <= 4) RESPAWN_TIME = 90 - 10 * level;

  const platform::utc_time now = clock().now();
  // An unreadable text is logged by the decoder and taken as no timestamp at all.
  const platform::decoded_timestamp time =
      platform::decode_timestamp(store().read_text(KEY_TIME, ""), &log());
  // Starting from now means that without a valid timestamp no arrivals are caught up; the first
  // one comes a full interval later.
  lastDateTime = time.kind == platform::timestamp_text::valid ? time.time : now;

  // The other three keys only choose between now and the otter instant.
  const auto from_key = [&](std::string_view key) {
    return store().read_text(key, "").empty() ? now : lastDateTime;
  };
  lastitemDateTime = from_key(ITEM_KEY_TIME);
  lastfishDateTime = from_key(FISH_KEY_TIME);
  lastanimalDateTime = from_key(ANIMAL_KEY_TIME);
  // The otter instant comes from a stored text and may have been passed on to the other timers, so
  // all four are checked before on_update measures from them.
  timers_not_in_future();

  re_corrent();
}

void realtime_manager::re_corrent() {
  current_kawauso = store().read_int(keys::KEY_OBJCURRNT, 0);
  current_item = store().read_int(keys::KEY_ITEMCURRNT, 0);
  current_fish = store().read_int(keys::KEY_FISHCURRNT, 0);
  current_animal = store().read_int(keys::KEY_ANIMALCURRNT, 0);

  // The game only ever stores counts within range. Anything else was put there by hand: it is
  // brought into range here rather than trusted (a count of a million would place a million
  // otters, a negative one would let the clearing overfill).
  const auto bring_into_range = [&](std::string_view key, std::int32_t& count, std::int32_t max) {
    // For otters -3 becomes 0 and 1000000 becomes 20. Only the member is corrected here; the store
    // gets the new value with the next SaveGameData.
    const std::int32_t clamped = std::clamp(count, 0, max);
    if (clamped != count) {
      log().write(std::string(key) + " holds " + platform::format_decimal(count) + ", outside 0.." +
                  platform::format_decimal(max) + ": counted as " +
                  platform::format_decimal(clamped));
      count = clamped;
    }
  };
  bring_into_range(keys::KEY_OBJCURRNT, current_kawauso, MAX_KAWAUSO);
  bring_into_range(keys::KEY_ITEMCURRNT, current_item, MAX_ITEM);
  bring_into_range(keys::KEY_FISHCURRNT, current_fish, MAX_FISH);
  bring_into_range(keys::KEY_ANIMALCURRNT, current_animal, MAX_ANIMAL);

  // These loops call the placing methods, not the CreateNew ones: the objects are already counted,
  // and an arrival attempt would raise the count again and reset the timer.
  for (std::int32_t i = 0; i < current_kawauso; ++i) CreateOBJ();
  for (std::int32_t i = 0; i < current_item; ++i) CreateITEM();
  for (std::int32_t i = 0; i < current_fish; ++i) CreateFish();
  // The animal is placed after a drawn delay and called by name, so the text must match the entry
  // in operations(). It is already in current_animal while it waits, so catch_up sees the category
  // as full and brings no second one.
  for (std::int32_t i = 0; i < current_animal; ++i) invoke("Createanimal", random().range(2, 10));
}

// ================================================================================================
// Every frame
// ================================================================================================

std::int64_t realtime_manager::whole_intervals(platform::utc_time from, platform::utc_time to,
                                               std::int32_t interval_seconds) {
  // Also keeps the division below from dividing by zero.
  if (interval_seconds <= 0) return 0;
  const std::int64_t elapsed = to.ticks - from.ticks;
  if (elapsed <= 0) return 0;
  // The division drops the unfinished interval: 239 seconds at an interval of 80 give 2. The cast
  // keeps the multiplication in 64 bits.
  return elapsed / (static_cast<std::int64_t>(interval_seconds) * platform::ticks_per_second);
}

void realtime_manager::not_in_future(platform::utc_time& last, std::string_view key) {
  const platform::utc_time now = clock().now();
  // An instant equal to now is left alone. Only the member is changed below, so the store keeps
  // the old text until the next save; the key serves just to name the timer in the log.
  if (last <= now) return;
  // The clock was set ahead and then corrected, or a damaged text decoded to a far year: waiting
  // for that instant would freeze every arrival for as long.
  log().write("arrival timer " + std::string(key) + " lies in the future (" +
              platform::to_iso8601(last) + ", now " + platform::to_iso8601(now) +
              "): counted from now");
  last = now;
}

void realtime_manager::timers_not_in_future() {
  not_in_future(lastDateTime, KEY_TIME);
  not_in_future(lastitemDateTime, ITEM_KEY_TIME);
  not_in_future(lastfishDateTime, FISH_KEY_TIME);
  not_in_future(lastanimalDateTime, ANIMAL_KEY_TIME);
}

void realtime_manager::catch_up(std::int32_t& count, std::int32_t max, platform::utc_time last,
                                std::int32_t interval, bool gated,
                                void (realtime_manager::*attempt)()) {
  // The timer is not moved while the category is full, so the waiting time keeps adding up. If
  // fish have been full for ten minutes and one leaves, the next frame finds 20 intervals due and
  // fills the place at once.
  if (count >= max) return;
  // With the gate closed every attempt returns at once: a year of them changes nothing.
  if (gated && !bar_flag) return;
  // Worked out once, from the copy of the instant passed in, because the first attempt sets the
  // member to now. 200 seconds at an interval of 80 allow two attempts, and the remaining 40
  // seconds are dropped.
  const std::int64_t attempts = whole_intervals(last, clock().now(), interval);
  // count refers to the member that the attempt raises, so the loop notices when the category
  // becomes full. An attempt that adds nothing, such as an animal draw without a kind, still uses
  // up one interval.
  for (std::int64_t i = 0; i < attempts && count < max; ++i) (this->*attempt)();
}

void realtime_manager::on_update(double) {
  // Each category has its own instant and interval. Fish alone pass false for the gate and so
  // arrive whether or not it is open. In a frame with no interval due nothing is placed or saved.
  catch_up(current_kawauso, MAX_KAWAUSO, lastDateTime, RESPAWN_TIME, true,
           &realtime_manager::CreateNewOBJ);
  catch_up(current_item, MAX_ITEM, lastitemDateTime, RESPAWN_item_TIME, true,
           &realtime_manager::CreateNewitem);
  catch_up(current_fish, MAX_FISH, lastfishDateTime, RESPAWN_fish_TIME, false,
           &realtime_manager::CreateNewfish);
  catch_up(current_animal, MAX_ANIMAL, lastanimalDateTime, RESPAWN_Animal_TIME, true,
           &realtime_manager::CreateNewanimal);
}

// ================================================================================================
// Arrival attempts and placing
// ================================================================================================

void realtime_manager::CreateNewOBJ() {
  // Leaving before the timestamp is set keeps the old instant, so time spent with the gate closed
  // still counts once it opens.
  if (!bar_flag) return;
  // Set even when the category is full, which can happen when this runs as a named operation,
  // since catch_up does not call it then.
  lastDateTime = clock().now();
  if (current_kawauso < MAX_KAWAUSO) {
    CreateOBJ();
    ++current_kawauso;
    // Saved after both the instant and the count have changed, so the stored pair belongs
    // together.
    SaveGameData();
  }
}

void realtime_manager::CreateNewitem() {
  if (!bar_flag) return;
  lastitemDateTime = clock().now();
  if (current_item < MAX_ITEM) {
    CreateITEM();
    ++current_item;
    SaveGameData();
  }
}

void realtime_manager::CreateNewfish() {
  // There is no gate test here, which matches the false that on_update passes for fish.
  lastfishDateTime = clock().now();
  if (current_fish < MAX_FISH) {
    CreateFish();
    ++current_fish;
    SaveGameData();
  }
}

void realtime_manager::CreateNewanimal() {
  if (!bar_flag) return;
  // Set before the draw, so an attempt without a result also restarts the interval. In that case
  // nothing is saved, and the new instant stays in memory until the next save.
  lastanimalDateTime = clock().now();
  if (current_animal < MAX_ANIMAL) {
    // A draw that yields no kind at all ends the attempt without counting a visit.
    if (!place_animal()) return;
    ++current_animal;
    SaveGameData();
  }
}

platform::vec3 realtime_manager::edge_position() {
  // Arrivals start at x -5 or 5, with y drawn between -2 and 1. Otters and animals share this;
  // food and fish are placed without a position.
  const double x = random().range(0, 2) == 0 ? -5.0 : 5.0;
  const double y = random().range(-2.0, 1.0);
  return {x, y, -1};
}

void realtime_manager::CreateOBJ() {
  const platform::vec3 at = edge_position();
  auto* chooser = find_behaviour<RandomWithWeight>("RandomWithWeight");
  if (!chooser) return;
  const std::string kind = chooser->GetDropItem();
  log().write(kind);
  // A kind without a template places nothing, though it has already been logged.
  if (const platform::scene_object* t = scene().find_template(names::otter_template_name(kind)))
    instantiate(*t, at);
}

void realtime_manager::CreateITEM() {
  auto* chooser = find_behaviour<RandomWithWeight_item>("RandomWithWeight_item");
  if (!chooser) return;
  const std::string kind = chooser->GetDropItem();
  if (const platform::scene_object* t = scene().find_template(names::food_template_name(kind)))
    instantiate(*t);
}

void realtime_manager::CreateFish() {
  log().write("fish出現2");
  auto* chooser = find_behaviour<RandomWithWeight_Fish>("RandomWithWeight_Fish");
  if (!chooser) return;
  const std::string kind = chooser->GetDropItem();
  // Fish go through the same template naming as the food items; only the chooser differs.
  if (const platform::scene_object* t = scene().find_template(names::food_template_name(kind)))
    instantiate(*t);
}

void realtime_manager::Createanimal() {
  // The result is dropped on purpose of the counting rule: whoever uses this has counted the
  // animal already, or does not want it counted.
  place_animal();
}

bool realtime_manager::place_animal() {
  const platform::vec3 at = edge_position();
  auto* chooser = find_behaviour<RandomWithWeight_animal>("RandomWithWeight_animal");
  if (!chooser) return false;
  const std::string kind = chooser->GetDropItem();
  // False tells CreateNewanimal not to count a visit. It is the answer for a missing chooser and
  // for an empty draw, but not for a kind that merely lacks a template.
  if (kind.empty()) return false;
  // "Null" has no template: the visit counts, but nobody comes.
  if (const platform::scene_object* t = scene().find_template(names::animal_template_name(kind)))
    instantiate(*t, at);
  log().write("アニマル召喚！" + kind);
  return true;
}

// ================================================================================================
// Departures, the gate and saving
// ================================================================================================

void realtime_manager::BAR_COUNTER_FLAG_TRUE() {
  // Opening the gate leaves the timers alone, so the next on_update can bring several arrivals at
  // once for the time it was closed.
  bar_flag = true;
  log().write("barflagの確認true");
}

void realtime_manager::BAR_COUNTER_FLAG_FALSE() {
  bar_flag = false;
  log().write("barflagの確認false");
}

void realtime_manager::CreateOBJ_decrement() {
  // The arrival instant is not touched by a departure, so the next arrival is still measured from
  // the last one. The save that follows also clamps the count.
  current_kawauso = minus_one(current_kawauso);
  SaveGameData();
}

void realtime_manager::Createitem_decrement() {
  current_item = minus_one(current_item);
  SaveGameData();
}

void realtime_manager::Createfish_decrement() {
  current_fish = minus_one(current_fish);
  SaveGameData();
}

void realtime_manager::Createanimal_decrement() {
  // Logs the count as it was before this departure.
  log().write("animarldelete" + platform::format_decimal(current_animal));
  current_animal = minus_one(current_animal);
  SaveGameData();
}

std::string realtime_manager::encode_instant(platform::utc_time t) {
  // The text "0" is not empty, so a saved never-set time still counts as a present key in
  // on_create and on_first_frame.
  return t.ticks == 0 ? std::string("0") : platform::encode_timestamp(t);
}

void realtime_manager::SaveGameData() {
  auto& s = store();
  // The clamped value goes back into the member, so the running game and the store agree. All four
  // counts and instants are written whichever category changed, and the single save() at the end
  // covers them all.
  current_kawauso = std::clamp(current_kawauso, 0, MAX_KAWAUSO);
  s.write_int(keys::KEY_OBJCURRNT, current_kawauso);
  s.write_text(KEY_TIME, encode_instant(lastDateTime));
  current_item = std::clamp(current_item, 0, MAX_ITEM);
  s.write_int(keys::KEY_ITEMCURRNT, current_item);
  s.write_text(ITEM_KEY_TIME, encode_instant(lastitemDateTime));
  current_fish = std::clamp(current_fish, 0, MAX_FISH);
  s.write_int(keys::KEY_FISHCURRNT, current_fish);
  s.write_text(FISH_KEY_TIME, encode_instant(lastfishDateTime));
  current_animal = std::clamp(current_animal, 0, MAX_ANIMAL);
  s.write_int(keys::KEY_ANIMALCURRNT, current_animal);
  s.write_text(ANIMAL_KEY_TIME, encode_instant(lastanimalDateTime));
  s.save();
}

void realtime_manager::on_app_pause() {
  log().write("<color=red>バックグラウンド行った</color>");
  // The system may end an app in the background without another call, so the state is stored on
  // the way out.
  SaveGameData();
}

void realtime_manager::on_app_resume() {
  log().write("<color=red>復帰2</color>");
  // Only corrects the timers. Arrivals due for the time away come from the next on_update, which
  // measures from the unchanged instants.
  timers_not_in_future();
}

void realtime_manager::on_wall_clock_step() {
  timers_not_in_future();
}

const platform::operation_table& realtime_manager::operations() const {
  // Built once and shared. The names are the texts other objects and invoke() use, so renaming a
  // method must leave its text as it is.
  static const auto table = platform::operation_table::of<realtime_manager>({
      {"BAR_COUNTER_FLAG_TRUE", &realtime_manager::BAR_COUNTER_FLAG_TRUE},
      {"BAR_COUNTER_FLAG_FALSE", &realtime_manager::BAR_COUNTER_FLAG_FALSE},
      {"CreateOBJ_decrement", &realtime_manager::CreateOBJ_decrement},
      {"Createitem_decrement", &realtime_manager::Createitem_decrement},
      {"Createfish_decrement", &realtime_manager::Createfish_decrement},
      {"Createanimal_decrement", &realtime_manager::Createanimal_decrement},
      {"SaveGameData", &realtime_manager::SaveGameData},
      {"CreateNewOBJ", &realtime_manager::CreateNewOBJ},
      {"CreateNewitem", &realtime_manager::CreateNewitem},
      {"CreateNewfish", &realtime_manager::CreateNewfish},
      {"CreateNewanimal", &realtime_manager::CreateNewanimal},
      {"CreateOBJ", &realtime_manager::CreateOBJ},
      {"CreateITEM", &realtime_manager::CreateITEM},
      {"CreateFish", &realtime_manager::CreateFish},
      {"Createanimal", &realtime_manager::Createanimal},
      {"re_corrent", &realtime_manager::re_corrent},
  });
  return table;
}

}  // namespace game
