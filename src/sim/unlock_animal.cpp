// Animal unlock flags: written as 1 and saved at every call, read by the animal chooser.
#include "sim/unlock_animal.h"

#include <array>
#include <string>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/storage/store.h"
#include "state/keys.h"
#include "state/names.h"

namespace game {

namespace {

constexpr int flag_count = 16;

// The keys are built once, on first use. Slot n - 1 holds the key of flag n, so the order here is
// the flag order.
const std::array<std::string, flag_count>& flag_keys() {
  static const auto k = [] {
    std::array<std::string, flag_count> a;
    for (int n = 1; n <= flag_count; ++n) a[n - 1] = keys::UnlockAnimal(n);
    return a;
  }();
  return k;
}

}  // namespace

const platform::operation_table& UnlockAnimal::operations() const {
  static const platform::operation_table table = [] {
    platform::operation_table t;
    t.add_family(names::unlock_operations(), &UnlockAnimal::unlock_index);
    t.add<UnlockAnimal>("unlockdebagLog", &UnlockAnimal::unlockdebagLog);
    return t;
  }();
  return table;
}

void UnlockAnimal::UnlockAnimalFLAG(int n) {
  // Protects the lookup below: 0 would index before the array and 17 past its end. A refused
  // number is logged and nothing is stored.
  if (n < 1 || n > flag_count) {
    log().write("UnlockAnimalFLAG" + platform::format_decimal(n) +
                ": no such animal flag (1 to 16)");
    return;
  }
  // No check for an already set flag is needed, as writing 1 again changes nothing. Index 12 from
  // a named operation arrives as flag 13 and uses slot 12.
  store().write_int(flag_keys()[n - 1], 1);
  store().save();
}

void UnlockAnimal::unlockdebagLog() {
  // A flag that was never stored is logged as 0.
  for (const std::string& key : flag_keys())
    log().write("アニマルフラグ" + platform::format_decimal(store().read_int(key, 0)));
}

}  // namespace game
