// Counting met kinds and writing the rates.
#include "book/completion.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"

namespace game {

namespace {

// One sixteenth, exact in single precision, so n x 1/16 is exactly n / 16.
constexpr float share_of_one_kind = 0.0625f;

// Counts kinds, not plays: a counter of 1 and one of 300 each add one, while zero and negative
// values add nothing.
int met_kinds(const std::array<std::int32_t, kinds_per_family>& counts) {
  int met = 0;
  for (std::int32_t c : counts)
    if (c > 0) ++met;
  return met;
}

// Overwrites all sixteen places, so nothing of an earlier reading remains; a counter that is not
// stored reads as 0.
void read_counts(const platform::key_value_store& store, book b,
                 std::array<std::int32_t, kinds_per_family>& counts) {
  const book_row& row = row_of(b);
  for (int i = 0; i < kinds_per_family; ++i) counts[i] = store.read_int(row.counter_key[i], 0);
}

// The path is looked up below the component's own object, for instance "wind/comp_count". If the
// object or its label is absent, the error is reported and nullptr returned, which callers must
// check.
platform::scene_object* rate_label(const platform::behaviour& self, book b) {
  const std::string path = row_of(b).page + "/comp_count";
  platform::scene_object* o = self.object().find_child(path);
  if (!o || !o->label) {
    self.engine().programming_error(self.object().name() + " has no label " + path);
    return nullptr;
  }
  return o;
}

}  // namespace

// Adding half of sixteen before the division rounds to the nearest whole: 3 met gives 308 / 16 =
// 19, and all 16 give 1608 / 16 = 100. This holds for counts from zero up.
std::int32_t whole_percent_of_met(int met) {
  return (met * 100 + kinds_per_family / 2) / kinds_per_family;
}

// ================================================================================================
// complete_UI
// ================================================================================================

const platform::operation_table& complete_UI::operations() const {
  static const auto table = platform::operation_table::of<complete_UI>({
      {"complete_check", &complete_UI::complete_check},
      {"getLoad", &complete_UI::getLoad},
  });
  return table;
}

void complete_UI::getLoad() {
  read_counts(store(), book::otters, OBJcount);
  read_counts(store(), book::foods, Itemcount);
  read_counts(store(), book::animals, Animalcount);
  read_counts(store(), book::letters, Tipscount);
}

void complete_UI::complete_check() {
  // The counters are read again first, so the rates follow the store and not the values of an
  // earlier call.
  getLoad();
  // Fractions from 0 to 1 in the order otters, foods, animals, letters. The labels below are
  // listed in the same order, since the two arrays are paired by index.
  const std::array<float, 4> rates{
      static_cast<float>(met_kinds(OBJcount)) * share_of_one_kind,
      static_cast<float>(met_kinds(Itemcount)) * share_of_one_kind,
      static_cast<float>(met_kinds(Animalcount)) * share_of_one_kind,
      static_cast<float>(met_kinds(Tipscount)) * share_of_one_kind,
  };
  for (float rate : rates) log().write("complete" + platform::format_real(rate));

  comp_text = rate_label(*this, book::otters);
  comp_text2 = rate_label(*this, book::foods);
  comp_text3 = rate_label(*this, book::animals);
  comp_text4 = rate_label(*this, book::letters);
  const std::array<platform::scene_object*, 4> labels{comp_text, comp_text2, comp_text3,
                                                      comp_text4};
  // A label that was not found is skipped, and the other books still get their rates.
  for (int b = 0; b < 4; ++b)
    if (labels[b]) labels[b]->label->text = platform::format_percent(rates[b]);
}

// ================================================================================================
// comp_UI
// ================================================================================================

const platform::operation_table& comp_UI::operations() const {
  static const auto table = platform::operation_table::of<comp_UI>({
      {"complete_check", &comp_UI::complete_check},
  });
  return table;
}

void comp_UI::complete_check() {
  read_counts(store(), book::otters, OBJcount);
  // Without this reset a second call would add to the first one's count and the percentage could
  // pass 100.
  compcount_check = 0;
  for (std::int32_t c : OBJcount)
    if (c > 0) {
      log().write("コンプ加算");
      ++compcount_check;
    }
  // Rounded as the page's own rate is, so the one label never reads 18 after showing 19%.
  complete = whole_percent_of_met(compcount_check);
  // Same path as the otter label of `complete_UI`, but written as a bare number: 3 kinds met show
  // 19.
  comp_text = rate_label(*this, book::otters);
  if (comp_text) comp_text->label->text = platform::format_decimal(complete);
}

}  // namespace game
