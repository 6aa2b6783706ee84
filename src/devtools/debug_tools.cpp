// The developer panel's operations.
#include "devtools/debug_tools.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/bar_manager.h"
#include "state/keys.h"

namespace game {

namespace {

// Each array and the key family it is read from, in the panel's order.
struct array_row {
  // A pointer to member, so the table names an array without naming an object: debug_script and
  // debugLog_script both inherit progress_arrays, and each applies the same rows to itself.
  progress_arrays::row progress_arrays::*slots;
  std::string (*key)(int index);
};
// Slots count from 0 but these keys count from 1: slot 0 is stored under UnlockAnimal(1) and slot
// 15 under UnlockAnimal(16). The other families take the slot index unchanged.
std::string unlock_key(int index) {
  return keys::UnlockAnimal(index + 1);
}
constexpr array_row array_rows[] = {
    {&progress_arrays::OBJcount, keys::KEY_OBJ_CURRNT},
    {&progress_arrays::OBJnewflag, keys::KEY_OBJ_NEWFLAG},
    {&progress_arrays::Itemcount, keys::KEY_Item_CURRNT},
    {&progress_arrays::Itemnewflag, keys::KEY_Item_NEWFLAG},
    {&progress_arrays::Animalcount, keys::KEY_Animal_CURRNT},
    {&progress_arrays::Animalnewflag, keys::KEY_Animal_NEWFLAG},
    {&progress_arrays::Tipscount, keys::KEY_Tips_CURRNT},
    {&progress_arrays::Tipsnewflag, keys::KEY_Tips_NEWFLAG},
    {&progress_arrays::UnlockAnimal, unlock_key},
};

void load_arrays(progress_arrays& a, const platform::key_value_store& store) {
  for (const auto& r : array_rows)
    for (int i = 0; i < kinds_per_family; ++i) (a.*r.slots)[i] = store.read_int(r.key(i), 0);
}

}  // namespace

// ================================================================================================
// debug_script
// ================================================================================================

const platform::operation_table& debug_script::operations() const {
  // Built on the first call and then shared by every instance, since the table binds names to
  // member functions, not to an object.
  static const auto table = [] {
    auto t = platform::operation_table::of<debug_script>({
        {"OBJCOUNT_lord", &debug_script::OBJCOUNT_lord},
        {"OBJCOUNT_save", &debug_script::OBJCOUNT_save},
        {"point_up", &debug_script::point_up},
        {"ALLunlock", &debug_script::ALLunlock},
        {"memoryclear", &debug_script::memoryclear},
    });
    // Adds six names, from kankyouA_levelup to kankyouC_leveldown, all bound to the one empty
    // handler so that the panel's buttons still resolve to an operation.
    for (const char* facility : {"A", "B", "C"})
      for (const char* way : {"levelup", "leveldown"})
        t.add(std::string("kankyou") + facility + "_" + way, &debug_script::kankyou_nothing);
    return t;
  }();
  return table;
}

// Fills the arrays before a button can be pressed; OBJCOUNT_save on arrays still at their initial
// zeros would overwrite the stored progress with them.
void debug_script::on_first_frame() {
  OBJCOUNT_lord();
}

void debug_script::OBJCOUNT_lord() {
  load_arrays(*this, store());
}

// Writes every slot, changed or not, so a value that another writer stored since the last
// OBJCOUNT_lord is replaced by this object's older copy.
void debug_script::OBJCOUNT_save() {
  for (const auto& r : array_rows)
    for (int i = 0; i < kinds_per_family; ++i) store().write_int(r.key(i), (this->*r.slots)[i]);
}

void debug_script::point_up() {
  // Held in 64 bits so that the sum cannot overflow before it is capped: 2147483000 + 100000 is
  // 2147583000, which is then stored as 2147483647.
  const std::int64_t points = store().read_int(keys::KEY_POINT, 0);
  // Points never wrap round to a debt: the gift stops at the largest count the store holds.
  store().write_int(keys::KEY_POINT,
                    static_cast<std::int32_t>(std::min<std::int64_t>(points + 100000, INT32_MAX)));
}

void debug_script::ALLunlock() {
  log().write("アンロック！");
  OBJCOUNT_lord();
  for (int i = 0; i < kinds_per_family; ++i) {
    OBJcount[i] = Itemcount[i] = Animalcount[i] = Tipscount[i] = 10000;
    OBJnewflag[i] = Itemnewflag[i] = Animalnewflag[i] = Tipsnewflag[i] = 2;
    UnlockAnimal[i] = 1;
  }
  OBJCOUNT_save();
  // OBJCOUNT_save leaves the disk to a later save; the unlock asks for that save at once.
  store().save();
}

// Deletes every key in the store, not just those in array_rows. The arrays in memory keep their
// values until OBJCOUNT_lord runs, so an OBJCOUNT_save before that puts them back.
void debug_script::memoryclear() {
  store().delete_all();
  store().save();
  log().write("memoryclear押したよ");
}

// ================================================================================================
// debugLog_script
// ================================================================================================

const platform::operation_table& debugLog_script::operations() const {
  static const auto table = platform::operation_table::of<debugLog_script>({
      {"LogOut", &debugLog_script::LogOut},
      {"OBJCOUNT_lord", &debugLog_script::OBJCOUNT_lord},
  });
  return table;
}

void debugLog_script::OBJCOUNT_lord() {
  load_arrays(*this, store());
  current_kawauso = store().read_int(keys::KEY_OBJCURRNT, 0);
  current_item = store().read_int(keys::KEY_ITEMCURRNT, 0);
  current_fish = store().read_int(keys::KEY_FISHCURRNT, 0);
  current_animal = store().read_int(keys::KEY_ANIMALCURRNT, 0);
}

void debugLog_script::LogOut() {
  // Reads the store again so that the log shows the counts as they stand now, not as an earlier
  // load left them.
  OBJCOUNT_lord();
  start_routine(LogCorou());
}

platform::routine debugLog_script::LogCorou() {
  // The values of the moment LogOut ran: the routine owns its copy.
  const std::int32_t counts[] = {current_kawauso, current_item, current_fish, current_animal};
  const char* labels[] = {"カワウソの内部残数", "Itemの内部残数", "さかなの内部残数",
                          "アニマルの内部残数"};
  // Labels and counts pair up by index. The wait follows each line, the last one too, so bar_debug
  // runs about four seconds after the first line.
  for (int i = 0; i < 4; ++i) {
    log().write(labels[i] + platform::format_decimal(counts[i]));
    co_await platform::wait_seconds{1};
  }
  // Looked up after the waits, so no pointer is held while the routine is suspended and the bar
  // could go away.
  if (auto* bar = require_behaviour<bar_manager>("bar_fish")) bar->bar_debug();
}

}  // namespace game
