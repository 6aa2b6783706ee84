// Where the menu and encyclopedia behaviours live in the main scene.
#include "scenes/main_book_logic.h"

#include <string>

#include "book/book_pages.h"
#include "book/completion.h"
#include "book/entry_panels.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/ui_manager.h"

namespace scenes {

namespace {

template <class T>
void add_to(platform::scene& s, platform::scene_object& canvas, const std::string& path) {
  if (platform::scene_object* o = canvas.find_child(path)) {
    o->add<T>();
  } else {
    s.engine().programming_error("main scene: Canvas has no " + path + " for its book behaviour");
  }
}

}  // namespace

void attach_book_behaviours(platform::scene& s) {
  platform::scene_object* ui = s.find("UImanager");
  (ui ? *ui : s.add_root("UImanager")).add<game::UImanager>();

  platform::scene_object* canvas = s.find("Canvas");
  if (!canvas) {
    s.engine().programming_error("main scene: no Canvas for the book behaviours");
    return;
  }
  // `comp_UI` (the bare otter figure) is not placed: nothing calls it, and beside `complete_UI` on
  // "Canvas" a control's "complete_check" could never reach it.
  canvas->add<game::complete_UI>();

  using game::book;
  using game::row_of;
  add_to<game::zukan_top>(s, *canvas, row_of(book::otters).page);
  add_to<game::zukan2_top>(s, *canvas, row_of(book::foods).page);
  add_to<game::zukan3_top>(s, *canvas, row_of(book::animals).page);
  add_to<game::zukan4_top>(s, *canvas, row_of(book::letters).page);
  add_to<game::zukan_manager>(s, *canvas, row_of(book::otters).entry_window);
  add_to<game::zukan2_manager>(s, *canvas, row_of(book::foods).entry_window);
  add_to<game::zukan3_manager>(s, *canvas, row_of(book::animals).entry_window);
}

}  // namespace scenes
