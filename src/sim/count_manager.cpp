// Play counters: every finished play is counted, stored and saved, and may unlock animals.
#include "sim/count_manager.h"

#include <limits>
#include <string>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "sim/unlock_animal.h"
#include "state/keys.h"
#include "state/kinds.h"
#include "state/names.h"

namespace game {

namespace {

// The key of every count, built once: a play writes one of them.
struct count_keys {
  std::array<std::string, 16> otter, otter_new, item, animal, tips;
  count_keys() {
    // These key functions take the index from 0, as the count arrays do.
    for (int i = 0; i < kinds_per_family; ++i) {
      otter[i] = keys::KEY_OBJ_CURRNT(i);
      otter_new[i] = keys::KEY_OBJ_NEWFLAG(i);
      item[i] = keys::KEY_Item_CURRNT(i);
      animal[i] = keys::KEY_Animal_CURRNT(i);
      tips[i] = keys::KEY_Tips_CURRNT(i);
    }
  }
};
// Built at the first call and constant afterwards, so callers may hold the reference.
const count_keys& key_of() {
  static const count_keys k;
  return k;
}

// The unlock flags that hang on one otter kind's count: reached at friendship level 2 (100
// plays), then at level 3 (300 plays); 0 for none.
struct otter_unlock {
  int at_heart2 = 0;
  int at_heart3 = 0;
};
// The row is the otter's index. Row 7, {3, 8}, asks for flag 3 at 100 plays and flag 8 at 300.
constexpr std::array<otter_unlock, 16> otter_unlocks{{
    {},       // ken
    {},       // maegami
    {2, 0},   // fuziko
    {},       // futoshi
    {},       // hakase
    {5, 0},   // tarako
    {0, 7},   // ginji
    {3, 8},   // tarou
    {},       // kinniku
    {0, 6},   // gurasan
    {},       // tatsuya
    {0, 10},  // rika
    {},       // arisa
    {},       // afuro
    {0, 14},  // tosizou
    {0, 15},  // youkai
}};

constexpr std::int32_t otter_total_for_rat = 1000;
constexpr int kinds_met_for_mom = 12;
constexpr int flag_rat = 4, flag_mom = 11, flag_tuti2 = 16;
// Kinds count from 0 and flags from 1, so kind 15 goes with flag 16.
constexpr int tuti2 = 15;

}  // namespace

const platform::operation_table& count_manager::operations() const {
  static const platform::operation_table table = [] {
    platform::operation_table t;
    t.add_family(names::otter_count_operations(), &count_manager::OBJcount_kind);
    t.add_family(names::food_count_operations(), &count_manager::Itemcount_kind);
    t.add_family(names::animal_count_operations(), &count_manager::Animalcount_kind);
    t.add_family(names::letter_count_operations(), &count_manager::Tipscount_kind);
    t.add<count_manager>("kawausocount_total", &count_manager::kawausocount_total);
    t.add<count_manager>("Animalcount_total", &count_manager::Animalcount_total);
    return t;
  }();
  return table;
}

// Must come before the first counted play: a play adds to the count in memory and writes the
// result over the stored one.
void count_manager::on_first_frame() {
  const count_keys& k = key_of();
  for (int i = 0; i < kinds_per_family; ++i) OBJcount[i] = store().read_int(k.otter[i], 0);
  for (int i = 0; i < kinds_per_family; ++i) Itemcount[i] = store().read_int(k.item[i], 0);
  for (int i = 0; i < kinds_per_family; ++i) Animalcount[i] = store().read_int(k.animal[i], 0);
  for (int i = 0; i < kinds_per_family; ++i) Tipscount[i] = store().read_int(k.tips[i], 0);
}

// Changes the caller's array entry and returns the new value for storing. The pop-up hangs on the
// step from 0 to 1; as counts are loaded at start, a kind met in an earlier session does not show
// it again.
std::int32_t count_manager::add_play(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
  if (count == 1)
    if (const platform::scene_object* pop = scene().find_template("NEW_POP")) instantiate(*pop);
  return count;
}

void count_manager::unlock(int flag) {
  if (auto* u = find_behaviour<UnlockAnimal>("UnlockAnimal")) u->UnlockAnimalFLAG(flag);
}

void count_manager::OBJcount_kind(int otter) {
  const count_keys& k = key_of();
  const int group = otter / 4;
  const std::int32_t count = add_play(OBJcount[otter]);
  // Reaching a friendship level brings the entry's "new" badge back.
  if (count == heart2_level[group]) store().write_int(k.otter_new[otter], 0);
  // Equality clears the flag on the one play that reaches the threshold. With >= the badge would
  // come back after every later play.
  if (count == heart3_level[group]) store().write_int(k.otter_new[otter], 0);
  store().write_int(k.otter[otter], count);
  // One save covers both the badge flag and the count, so it stands after both writes.
  store().save();
  const otter_unlock& u = otter_unlocks[otter];
  // Unlike the badge, the unlock is asked for again on each play past the threshold, so one that
  // found no UnlockAnimal object is made up later. Otter 7 asks for flag 3 from play 100 and for
  // flags 3 and 8 from play 300.
  if (u.at_heart2 && count >= heart2_level[group]) unlock(u.at_heart2);
  if (u.at_heart3 && count >= heart3_level[group]) unlock(u.at_heart3);
  kawausocount_total();
}

void count_manager::kawausocount_total() {
  // Sixteen counts can pass the 32-bit range together.
  std::int64_t sum = 0;
  int met = 0;
  for (std::int32_t c : OBJcount) {
    sum += c;
    // Counts kinds with at least one play, however many plays each has.
    if (c > 0) ++met;
    log().write(platform::format_decimal(sum));
  }
  // The two conditions are independent: 1000 plays of a single kind meet the first, and twelve
  // kinds played once each meet the second.
  if (sum >= otter_total_for_rat) unlock(flag_rat);
  if (met >= kinds_met_for_mom) unlock(flag_mom);
}

void count_manager::Itemcount_kind(int food) {
  // add_play runs while the arguments are formed, so memory and store hold the same new count.
  store().write_int(key_of().item[food], add_play(Itemcount[food]));
  store().save();
}

void count_manager::Animalcount_kind(int animal) {
  store().write_int(key_of().animal[animal], add_play(Animalcount[animal]));
  store().save();
  // The last animal is the reward for the other fifteen, so its own plays cannot complete the set
  // and need no check.
  if (animal != tuti2) Animalcount_total();
}

// One unmet animal among the first fifteen ends the check. Once all are met, each further play of
// one of them asks for the flag again.
void count_manager::Animalcount_total() {
  for (int i = 0; i < tuti2; ++i)
    if (Animalcount[i] <= 0) return;
  unlock(flag_tuti2);
  log().write("アニマルフラグ16");
}

void count_manager::Tipscount_kind(int letter_index) {
  store().write_int(key_of().tips[letter_index], add_play(Tipscount[letter_index]));
  store().save();
}

}  // namespace game
