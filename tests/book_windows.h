// Test content: the menu and every window the menu and the encyclopedia open, with the paths the
// game's content uses, for the book tests and the book bench.
#pragma once

#include <string>
#include <string_view>

#include "book/books.h"
#include "platform/scene.h"

namespace book_fixture {

using platform::scene_object;

inline constexpr platform::color dim{0.35, 0.35, 0.35, 1};
inline constexpr platform::color opaque_white{1, 1, 1, 1};

inline scene_object& label(scene_object& parent, std::string name, std::string text = {}) {
  scene_object& o = parent.add_child(std::move(name));
  o.label = platform::label{std::move(text)};
  return o;
}

inline scene_object& control(scene_object& parent, std::string name, std::string target,
                             std::string operation, bool interactable = true) {
  scene_object& o = parent.add_child(std::move(name));
  o.image = platform::image{"", {1, 1, 1, 1}, 1, 0.5};
  o.button = platform::button{interactable, {{std::move(target), std::move(operation)}}};
  return o;
}

inline scene_object& hidden(scene_object& o) {
  o.set_active(false);
  return o;
}

inline void build_book(scene_object& canvas, game::book b) {
  const game::book_row& row = game::row_of(b);
  scene_object& page = canvas.add_child(row.page);
  page.image = platform::image{"", {1, 1, 1, 1}, 5, 8};
  label(page, "title");
  label(page, "comp_Text");
  label(page, "comp_count", "--");
  control(page, "return", "UImanager", "menu_clause");
  // Each page leads to its neighbours.
  const int n = static_cast<int>(b);
  const char* openers[] = {"Zukan_OP", "Zukan2_OP", "Zukan3_OP", "Zukan4_OP"};
  if (n > 0) control(page, "prev", "UImanager", openers[n - 1]);
  if (n < 3) control(page, "next", "UImanager", openers[n + 1]);
  for (int i = 0; i < game::kinds_per_family; ++i) {
    scene_object& tile = control(page, row.page_entry[i], "UImanager", row.entry_opener[i], false);
    tile.image->tint = dim;
    hidden(tile.add_child("new"));
  }
  hidden(page);

  scene_object& window = canvas.add_child(row.entry_window);
  label(window, "title");
  for (int i = 0; i < game::kinds_per_family; ++i) {
    scene_object& panel = window.add_child(row.panel[i]);
    label(panel, "name");
    label(panel, "report1");
    hidden(panel.add_child("new"));
    control(panel, "return", "UImanager", row.entry_closer);
    if (b == game::book::letters) {
      hidden(panel);
      continue;
    }
    label(panel, "count");
    label(panel, "count_p", "--");
    // Food panels carry heart art of their own that the game never tints.
    for (const char* heart : {"heart2", "heart3"}) {
      scene_object& h = panel.add_child(heart);
      h.image = platform::image{"heart", dim};
    }
    if (b != game::book::foods) {
      label(panel, "lave_count");
      hidden(label(panel, "report2"));
      hidden(label(panel, "report3"));
    }
    if (b == game::book::otters) {
      label(panel, "report2b", "?");
      label(panel, "report3b", "?");
    }
    hidden(panel);
  }
  if (b == game::book::letters) hidden(control(window, "clause", "UImanager", "zukan4_clause2"));
  hidden(window);
}

// The menu, the feed and settings windows and the four books; the facility window is the real
// one the progress content builds.
inline void build_windows(platform::scene& s) {
  scene_object& canvas = *s.find("Canvas");
  // As the content builds them: not tappable until the menu's operations are attached.
  control(canvas, "menu1", "UImanager", "Esa_Wind_OP", false);
  control(canvas, "menu2", "UImanager", "Set_Wind_OP", false);
  control(canvas, "menu3", "UImanager", "Zukan_OP", false);

  scene_object& feed = canvas.add_child("esa_wind");
  label(feed, "title");
  for (int n = 0; n < 5; ++n) {
    scene_object& choice = feed.add_child("tabemono" + std::to_string(n + 1));
    control(choice, "Button", "Canvas/timebar", "fish_set" + std::to_string(n));
    label(choice, "performance");
  }
  control(feed, "return", "UImanager", "menu_clause");
  hidden(feed);

  scene_object& settings = canvas.add_child("setting_wind");
  control(settings, "return", "UImanager", "menu_clause");
  hidden(settings);

  for (game::book b : game::all_books) build_book(canvas, b);
}

}  // namespace book_fixture
