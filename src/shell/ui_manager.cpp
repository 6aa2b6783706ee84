// Menu, windows and the encyclopedia's operations. Windows are never created at run time: opening
// shows one, closing hides it.
#include "shell/ui_manager.h"

#include <string>

#include "book/book_pages.h"
#include "book/completion.h"
#include "book/entry_panels.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/store.h"
#include "sim/fever_manager.h"
#include "sim/level_manager.h"

namespace game {

namespace {

// Every window the menu's closing operation hides, in order.
constexpr std::array<std::string_view, 7> main_windows{
    "wind", "wind2", "wind3", "wind4", "esa_wind", "kan_wind", "setting_wind"};

// Joins two path parts with a single slash and checks neither for being empty. Calls nest to go
// deeper: the inner call gives page/entry, the outer one page/entry/badge.
std::string child_path(std::string_view parent, std::string_view child) {
  std::string path(parent);
  path += '/';
  path += child;
  return path;
}

}  // namespace

// The table is a function-local static, so the lambda runs on the first call only and each
// instance shares the result. It holds member pointers, not objects, which is what makes the
// sharing possible.
const platform::operation_table& UImanager::operations() const {
  static const platform::operation_table table = [] {
    auto t = platform::operation_table::of<UImanager>({
        {"Esa_Wind_OP", &UImanager::Esa_Wind_OP},
        {"Set_Wind_OP", &UImanager::Set_Wind_OP},
        {"menu_clause", &UImanager::menu_clause},
        {"Zukan_OP", &UImanager::Zukan_OP},
        {"Zukan2_OP", &UImanager::Zukan2_OP},
        {"Zukan3_OP", &UImanager::Zukan3_OP},
        {"Zukan4_OP", &UImanager::Zukan4_OP},
        {"zukan1_clause", &UImanager::zukan1_clause},
        {"zukan2_clause", &UImanager::zukan2_clause},
        {"zukan3_clause", &UImanager::zukan3_clause},
        {"zukan4_clause", &UImanager::zukan4_clause},
        {"kawauso_wind_clause", &UImanager::kawauso_wind_clause},
        {"Item_wind_clause", &UImanager::Item_wind_clause},
        {"Animal_wind_clause", &UImanager::Animal_wind_clause},
        {"Tips_wind_clause", &UImanager::Tips_wind_clause},
        {"zukan4_clause2", &UImanager::zukan4_clause2},
    });
    // One handler serves a whole family of numbered openers and receives the entry's index. The
    // name comes from the book's row, so a renamed opener is changed there. The range check is
    // left to open_entry.
    t.add_family(row_of(book::otters).entry_opener, &UImanager::Zukan_OBJ);
    t.add_family(row_of(book::foods).entry_opener, &UImanager::Zukan_Item);
    t.add_family(row_of(book::animals).entry_opener, &UImanager::Zukan_Animal);
    t.add_family(row_of(book::letters).entry_opener, &UImanager::Zukan_Tips);
    add_settings_operations(t);
    return t;
  }();
  return table;
}

// Returns the member array itself, not a copy: what open_book writes through the reference stays
// in the object. Letters leave the switch by break, so the final return covers them and no path
// ends without a value.
std::array<std::int32_t, kinds_per_family>& UImanager::counts(book b) {
  switch (b) {
    case book::otters:
      return OBJcount;
    case book::foods:
      return Itemcount;
    case book::animals:
      return Animalcount;
    case book::letters:
      break;
  }
  return Tipscount;
}

// Pairs with counts() and must map each book the same way. open_entry raises a flag in place
// through this reference.
std::array<std::int32_t, kinds_per_family>& UImanager::newflags(book b) {
  switch (b) {
    case book::otters:
      return OBJnewflag;
    case book::foods:
      return Itemnewflag;
    case book::animals:
      return Animalnewflag;
    case book::letters:
      break;
  }
  return Tipsnewflag;
}

// ================================================================================================
// Lookups
// ================================================================================================

platform::scene_object* UImanager::look_up_canvas() {
  // Overwrites the kept pointer even when the search fails, so a later kept_canvas() searches
  // again instead of using an old result.
  CANVAS = find("Canvas");
  if (!CANVAS) engine().programming_error("UImanager: the scene has no Canvas");
  return CANVAS;
}

platform::scene_object* UImanager::kept_canvas() {
  // An entry opened by a script before any book was opened would otherwise have nothing to work
  // through.
  return CANVAS ? CANVAS : look_up_canvas();
}

platform::scene_object* UImanager::under(platform::scene_object* canvas,
                                         std::string_view path) const {
  // A null canvas gives null without a report: look_up_canvas has already reported it, and one
  // missing Canvas would otherwise be reported again for each path.
  if (!canvas) return nullptr;
  platform::scene_object* o = canvas->find_child(path);
  if (!o) engine().programming_error("UImanager: Canvas has no " + std::string(path));
  return o;
}

void UImanager::set_shown(platform::scene_object* canvas, std::string_view path, bool shown) const {
  // A missing object is reported by under() and then skipped, so the remaining steps of an opening
  // or closing still run.
  if (platform::scene_object* o = under(canvas, path)) o->set_active(shown);
}

// ================================================================================================
// Menu and windows
// ================================================================================================

void UImanager::Esa_Wind_OP() {
  set_shown(look_up_canvas(), "esa_wind", true);
}

void UImanager::Set_Wind_OP() {
  platform::scene_object* canvas = look_up_canvas();
  set_shown(canvas, "kan_wind", true);
  // The rows are refreshed on every opening: a level may have changed behind the window's back.
  if (auto* levels = require_behaviour<Level_manager>("Canvas")) {
    levels->levelcheck0();
    levels->levelcheck1();
    levels->levelcheck2();
  }
}

void UImanager::menu_clause() {
  // Uses find() directly, so closing leaves the kept CANVAS as it was, and a scene without a
  // Canvas makes this a quiet no-op.
  for (std::string_view window : main_windows) set_shown(find("Canvas"), window, false);
}

// ================================================================================================
// Books
// ================================================================================================

void UImanager::open_book(book b) {
  const book_row& row = row_of(b);
  platform::scene_object* canvas = look_up_canvas();
  set_shown(canvas, row.page, true);
  for (const std::string& neighbour : row.neighbours) set_shown(canvas, neighbour, false);

  // References into the members: the loop below refreshes the copies that open_entry later decides
  // by.
  auto& count = counts(b);
  auto& flag = newflags(b);
  for (int i = 0; i < kinds_per_family; ++i) {
    // A key absent from the store reads as 0, which the lighting loop below treats as not met yet.
    count[i] = store().read_int(row.counter_key[i], 0);
    flag[i] = store().read_int(row.flag_key[i], 0);
  }

  // Before any entry is lit.
  if (row.refreshes_rates)
    if (auto* rates = require_behaviour<complete_UI>("Canvas")) rates->complete_check();

  platform::scene_object* page = under(canvas, row.page);
  book_page_top* top = page ? page->get<book_page_top>() : nullptr;
  // Reports only a page that exists without its component; a missing page was already reported by
  // under(). Either way top is null and the badges are still updated.
  if (page && !top) engine().programming_error("book page " + row.page + " has no page component");
  for (int i = 0; i < kinds_per_family; ++i) {
    // An unmet entry keeps whatever look it has: nothing returns a lit entry to dim.
    if (count[i] <= 0) continue;
    if (top) top->light(i);
    const std::string badge_path = child_path(child_path(row.page, row.page_entry[i]), badge);
    // Two separate tests rather than an else: a flag that is neither new nor seen leaves the badge
    // as it stands.
    if (flag[i] == flag_new) set_shown(canvas, badge_path, true);
    if (flag[i] == flag_seen) set_shown(canvas, badge_path, false);
  }
}

void UImanager::open_entry(book b, int entry) {
  // The index goes straight into the row's panel and key arrays and the flag array, so anything
  // outside 0 to kinds_per_family - 1 must stop here.
  if (entry < 0 || entry >= kinds_per_family) {
    engine().programming_error("UImanager: no entry " + std::to_string(entry));
    return;
  }
  const book_row& row = row_of(b);
  platform::scene_object* canvas = kept_canvas();
  set_shown(canvas, row.page, false);
  set_shown(canvas, row.entry_window, true);
  // Only this entry's panel is shown and no other is hidden here. The closers must have hidden the
  // previous one through hide_panels, or two panels would show together.
  const std::string panel = child_path(row.entry_window, row.panel[entry]);
  set_shown(canvas, panel, true);

  // Letter panels are static. A fever control left shown inside a letter window closed through
  // its return stays shown with the next letter opened from the book: only zukan4_clause2 hides it.
  if (b != book::letters) {
    if (platform::scene_object* window = under(canvas, row.entry_window)) {
      if (auto* content = window->get<entry_content>()) {
        content->fill(entry);
      } else {
        engine().programming_error("entry window " + row.entry_window +
                                   " has no content component");
      }
    }
  }

  // The flag copy of the last book opening decides; the developer panel's other values are left.
  std::int32_t& flag = newflags(b)[entry];
  // This is the badge inside the entry window. The one on the book page is a separate object,
  // which open_book updates when it next reads the flags.
  const std::string badge_path = child_path(panel, badge);
  if (flag == flag_seen) {
    set_shown(canvas, badge_path, false);
  } else if (flag == flag_new) {
    set_shown(canvas, badge_path, true);
    // The badge stays visible for this reading; the raised flag counts from the next one. Because
    // flag is a reference, the member copy and the stored value move together, and reopening the
    // entry without reopening the book sees the new value.
    flag += 1;
    store().write_int(row.flag_key[entry], flag);
    log().write("図鑑開いた！" + platform::format_decimal(flag));
    store().save();
  }
}

void UImanager::hide_panels(book b) {
  const book_row& row = row_of(b);
  platform::scene_object* canvas = kept_canvas();
  // Hides each panel of the book instead of tracking which one is open, so it works whatever was
  // shown before. The entry window itself is left alone.
  for (const std::string& panel : row.panel)
    set_shown(canvas, child_path(row.entry_window, panel), false);
}

void UImanager::Tips_wind_clause() {
  // Called for its side effect: it renews CANVAS, which hide_panels then picks up through
  // kept_canvas(). The other three panel closers work with the pointer already kept.
  look_up_canvas();
  hide_panels(book::letters);
}

void UImanager::close_entry_window(book b) {
  const book_row& row = row_of(b);
  // Hiding the window does not reset the panels inside it, so they are hidden one by one below
  // before another entry can open.
  set_shown(find("Canvas"), row.entry_window, false);
  if (b == book::letters) {
    Tips_wind_clause();
  } else {
    hide_panels(b);
  }
  // Comes last: it shows the page that open_entry hid and reads the store again, so a flag raised
  // while the entry was open reaches the page's badge.
  open_book(b);
}

void UImanager::zukan4_clause2() {
  platform::scene_object* canvas = find("Canvas");
  // The control is hidden on its own as well as with its window; otherwise it would reappear with
  // the next letter opened from the book.
  set_shown(canvas, letter_close_control, false);
  set_shown(canvas, row_of(book::letters).entry_window, false);
  Tips_wind_clause();
  // Runs once the letter is off the screen. Unlike zukan4_clause, this path does not reopen the
  // book.
  if (auto* fever = require_behaviour<fever_manager>("fever_manager")) fever->fever_clear();
}

}  // namespace game
