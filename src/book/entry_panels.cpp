// Filling an entry panel. Panels only ever move forward: a heart lit once stays lit for the life of
// the scene, whatever the count reads later.
#include "book/entry_panels.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"

namespace game {

namespace {

constexpr platform::color opaque_white{1, 1, 1, 1};

// The letters' table stays empty because that book has no content names; its place is kept so that
// the enum value can serve as the index.
std::array<platform::operation_table, 4> build_tables() {
  std::array<platform::operation_table, 4> tables;
  for (book b : {book::otters, book::foods, book::animals})
    tables[static_cast<int>(b)].add_family(row_of(b).content, &entry_content::fill);
  return tables;
}

// Accepts nullptr, which `part` returns for an object the panel lacks.
void set_shown(platform::scene_object* o, bool shown) {
  if (o) o->set_active(shown);
}

}  // namespace

const platform::operation_table& entry_content::operations() const {
  static const std::array<platform::operation_table, 4> tables = build_tables();
  return tables[static_cast<int>(book_)];
}

// Looks up "panel/name" below the window. A missing part is reported but does not stop the
// filling, so every use of the result needs its own null check.
platform::scene_object* entry_content::part(std::string_view panel, std::string_view name) const {
  std::string path(panel);
  path += '/';
  path += name;
  platform::scene_object* o = object().find_child(path);
  if (!o) engine().programming_error("entry window " + object().name() + " has no " + path);
  return o;
}

void entry_content::fill(int entry) {
  if (entry < 0 || entry >= kinds_per_family) {
    engine().programming_error("entry window " + object().name() + ": no entry " +
                               std::to_string(entry));
    return;
  }
  const book_row& row = row_of(book_);
  const std::int32_t count = store().read_int(row.counter_key[entry], 0);
  // Kept before any part is looked up, so the count is recorded even if the panel is incomplete.
  counts_[entry] = count;

  const std::string& panel = row.panel[entry];
  zukan_count_Text = part(panel, "count_p");
  // Foods leave `hearts_` false and get only the count. Only windows with `placeholders_` have the
  // "b" lines, which give way to the report lines.
  if (hearts_) {
    heartColor1 = part(panel, "heart2");
    heartColor2 = part(panel, "heart3");
    report1 = part(panel, "report2");
    report2 = part(panel, "report3");
    if (placeholders_) {
      report1b = part(panel, "report2b");
      report2b = part(panel, "report3b");
    }
    // Four entries share a tier: entry 6 is in tier 1, so in the animals' window its hearts light
    // at 500 and 1000.
    const int tier = entry / 4;
    // Two independent at-least checks: a count that jumped past both lights both.
    if (count >= heart2_level[tier]) {
      if (heartColor1 && heartColor1->image) heartColor1->image->tint = opaque_white;
      if (placeholders_) set_shown(report1b, false);
      set_shown(report1, true);
    }
    // Nothing is dimmed or hidden again below the level, so a lower count leaves the panel as it
    // is.
    if (count >= heart3_level[tier]) {
      if (heartColor2 && heartColor2->image) heartColor2->image->tint = opaque_white;
      if (placeholders_) set_shown(report2b, false);
      set_shown(report2, true);
    }
  }
  if (zukan_count_Text && zukan_count_Text->label)
    zukan_count_Text->label->text = platform::format_decimal(count);
}

}  // namespace game
